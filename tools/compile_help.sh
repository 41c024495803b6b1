#!/usr/bin/env bash
# Compiles the help folder into aide.chm with chmcmd, seen from a private root so the context map stays relative.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 CHMCMD HELP_FOLDER WORK_FOLDER OUTPUT.chm" >&2; exit 2; }
chmcmd="$(readlink -f "$1")" help="$2" work="$3" out="$4"

# chmcmd 3.2 names each context topic by the project folder's absolute path plus the page, so a reader
# finds the page only while that folder exists. With the project folder as "/", the name is "/dico.htm",
# the page's own path in the file. A private mount namespace gives chmcmd that root and the system's
# libraries; its mounts vanish with it.
rm -rf "$work"
mkdir -p "$work"
cp "$help"/* "$work"/
binds=""
for dir in /usr /lib /lib64; do
  [ -d "$dir" ] || continue
  mkdir -p "$work$dir"
  binds="$binds mount --bind $dir $work$dir &&"
done
if ! unshare --mount --map-root-user sh -c "$binds chroot '$work' '$chmcmd' --no-html-scan --verbosity 0 aide.hhp" \
    2>/dev/null || [ ! -s "$work/aide.chm" ]; then
  # Without namespaces the file still serves the game, whose viewer finds context pages by their names;
  # other readers then open them only while this folder exists.
  echo "compile_help.sh: warning: no private root here (unshare, chroot); the context map names $work" >&2
  (cd "$work" && "$chmcmd" --no-html-scan --verbosity 0 aide.hhp)
fi
cp "$work/aide.chm" "$out"
