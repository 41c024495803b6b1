#!/usr/bin/env bash
# The real program with a hostile help file beside it, whose page names an endless device, a named pipe and a
# readable local file: F1 opens the help window, the game still answers a click on its menu bar, its memory
# stays put, and neither the pipe nor the file is opened. Usage: tests/e2e/aide.sh [build folder, default
# build]. Screenshots go to <build>/e2e-artefacts/aide. Exits 77 (skipped) only when no virtual display can
# be started.
set -euo pipefail
TEST=aide
source "$(dirname "$0")/lib-partie.sh"
# Growth of the game's resident memory allowed across F1; reading the endless device grows it by hundreds of
# megabytes a second.
CROISSANCE_MAX_KO=$((100 * 1024))
# Seconds the menu bar may take to answer after F1 on a loaded machine; a reader opening the named pipe on the
# game's thread holds it for good.
RETENUE_MAX=20

# The game takes its help file from its own folder: the program, its help reader and the database are
# copied into a folder of their own, beside a help file compiled there, and the local files it names.
programme_hostile() {
  programme="$(mktemp -d)"
  cp "$build/parolix" "$build/parolix-aide" "$build/kvr.mdb" "$programme/"
  mkfifo "$programme/tube"
  echo "SECRET" >"$programme/lisible.txt"
  local source="$programme/source"
  mkdir "$source"
  printf '%s\n' '[OPTIONS]' 'Compiled file=aide.chm' 'Default topic=page.htm' 'Language=0x40c French' \
    'Title=Aide hostile' '' '[FILES]' 'page.htm' '' '[ALIAS]' 'IDH_JEU=page.htm' '' '[MAP]' '#define IDH_JEU 10' \
    >"$source/aide.hhp"
  cat >"$source/page.htm" <<EOF
<html><head><title>Hostile</title><link rel="stylesheet" href="file://$programme/lisible.txt"></head>
<body><p>Page hostile</p><img src="file:///dev/zero"><img src="file://$programme/tube">
<img src="file://$programme/lisible.txt"><img src="$programme/tube"></body></html>
EOF
  (cd "$source" && chmcmd --no-html-scan --verbosity 0 aide.hhp >/dev/null) && [ -s "$source/aide.chm" ] ||
    echec "chmcmd could not compile the hostile help file"
  mv "$source/aide.chm" "$programme/aide.chm"
}

fin_aide() {
  fin_de_test
  rm -rf "${programme:-}"
}

resident_ko() { awk '/^VmRSS:/ {print $2}' "/proc/$XV_PID/status"; }

# The file's last access is set far back: a read brings it forward, as a control file read here shows.
date_acces_surveillee() {
  touch -a -d @946684800 "$programme/lisible.txt" "$programme/source/page.htm"
  cat "$programme/source/page.htm" >/dev/null
  [ "$(stat -c %X "$programme/source/page.htm")" != 946684800 ] ||
    echec "this file system does not record reads, so a read of the local file could not be seen"
}

# The help window may lie over the game's menu bar: the game window is raised above it, which the window
# manager does even for a held program.
devant_le_jeu() { xdotool windowraise "$jeu"; }

# The menu bar still opens a menu: the game's thread is not held.
repond() {
  local start=$SECONDS
  devant_le_jeu
  vers_jeu
  xv_menu 1 || echec "the menu bar could not be reached"
  until xv_popup >/dev/null; do
    kill -0 "$XV_PID" 2>/dev/null || echec "the program ended after F1"
    xv_before "$start" "$RETENUE_MAX" ||
      echec "a click on the menu bar opened no menu within $RETENUE_MAX s of F1: the game is held"
    sleep 0.1
  done
  phase "menu opened beside the help window" menu
  xdotool key Escape
}

if [ "${XV_INSIDE:-0}" = 1 ]; then
  debut=$SECONDS
  command -v chmcmd >/dev/null || echec "chmcmd is missing; scripts/install-deps.sh installs it"
  programme_hostile
  build="$programme"
  demarre
  trap fin_aide EXIT
  date_acces_surveillee
  avant="$(resident_ko)"
  xv_keys_to "$jeu" F1
  aide="$(xv_wait_window '^Aide de PAR-OLIX$' "$XV_PATIENCE")" || echec "F1 opened no help window"
  repond
  sleep 2
  xdotool windowactivate "$aide" 2>/dev/null || true
  phase "help window after 2 s" aide
  apres="$(resident_ko)"
  [ $((apres - avant)) -le "$CROISSANCE_MAX_KO" ] ||
    echec "the game grew from $avant kB to $apres kB after F1: it read the endless device"
  rc=0
  timeout 1 sh -c ': >"$1"' sh "$programme/tube" || rc=$?
  [ "$rc" = 124 ] || echec "the named pipe was open for reading: the game opened it"
  [ "$(stat -c %X "$programme/lisible.txt")" = 946684800 ] || echec "the readable local file was read"
  devant_le_jeu
  quitte clavier
  echo "e2e $TEST: passed in $((SECONDS - debut)) s (memory $avant kB, then $apres kB); screenshots in $artefacts"
  exit 0
fi

prepare
joue
