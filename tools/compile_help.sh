#!/usr/bin/env bash
# Compiles the help folder into aide.chm with chmcmd, seen from a private root so the context map stays relative.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 CHMCMD HELP_FOLDER WORK_FOLDER OUTPUT.chm" >&2; exit 2; }
chmcmd="$(readlink -f "$1")" help="$2" work="$3" out="$4"

rm -rf "$work"
mkdir -p "$work"
cp "$help"/* "$work"/

# The file declares French (0x40c), whose code page is Windows-1252: its readers take every title and sitemap in it.
# The sources are UTF-8; their copies are written in Windows-1252 and say so.
for source in "$help"/*.htm "$help"/*.hhc "$help"/*.hhk; do
  name="$(basename "$source")"
  iconv -f UTF-8 -t WINDOWS-1252 "$source" | sed 's/charset=utf-8/charset=Windows-1252/I' >"$work/$name" ||
    { echo "compile_help.sh: $name is not UTF-8 text that Windows-1252 can hold" >&2; exit 1; }
done
# chmcmd writes the index keywords in UTF-16, converted from the locale's character set: a Windows-1252 locale of
# our own (from the package locales) reads them as they are written.
mkdir -p "$work/locale"
localedef --quiet -i fr_FR -f CP1252 "$work/locale/fr_FR.CP1252" ||
  { echo "compile_help.sh: cannot build a Windows-1252 locale (localedef, package locales)" >&2; exit 1; }
locale="LC_ALL=fr_FR.CP1252"

# chmcmd 3.2 names each context topic by the project folder's absolute path plus the page, so a reader
# finds the page only while that folder exists. With the project folder as "/", the name is "/dico.htm",
# the page's own path in the file. A private mount namespace gives chmcmd that root and the system's
# libraries; its mounts vanish with it.
binds=""
for dir in /usr /lib /lib64; do
  [ -d "$dir" ] || continue
  mkdir -p "$work$dir"
  binds="$binds mount --bind $dir $work$dir &&"
done
if ! unshare --mount --map-root-user sh -c \
    "$binds chroot '$work' env LOCPATH=/locale $locale '$chmcmd' --no-html-scan --verbosity 0 aide.hhp" \
    2>/dev/null || [ ! -s "$work/aide.chm" ]; then
  # Without namespaces the file still serves the game, whose viewer finds context pages by their names;
  # other readers then open them only while this folder exists.
  echo "compile_help.sh: warning: no private root here (unshare, chroot); the context map names $work" >&2
  (cd "$work" && env LOCPATH="$work/locale" $locale "$chmcmd" --no-html-scan --verbosity 0 aide.hhp)
fi
cp "$work/aide.chm" "$out"
