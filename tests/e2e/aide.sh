#!/usr/bin/env bash
# The real program with hostile help files beside it, each put in place of "aide.chm" in turn and opened by F1: a
# page that names an endless device, a named pipe and a readable local file, shown, then searched for from the
# "Recherche" tab; a page of five thousand nested tables; a page naming two large pictures forty times each. The
# game still answers a click on its menu bar each time, stays alive, its memory stays bounded, and neither the
# pipe nor the file is opened. Usage: tests/e2e/aide.sh [build folder, default build]. Screenshots go to
# <build>/e2e-artefacts/aide. Exits 77 (skipped) only when no virtual display can be started.
set -euo pipefail
TEST=aide
source "$(dirname "$0")/lib-partie.sh"
# Growth of the game's resident memory allowed across the whole run; reading the endless device grows it by
# hundreds of megabytes a second, and decoding the large picture forty times by gigabytes.
CROISSANCE_MAX_KO=$((100 * 1024))
# Seconds the menu bar may take to answer after F1 or the search on a loaded machine; a reader opening the
# named pipe on the game's thread holds it for good.
RETENUE_MAX=20
# The word searched for: on the hostile page only.
MOT=zorglub

# One help file compiled in the source folder from the files given; F1 in the game window (context 10) opens
# the first.
compile() {
  local nom="$1" premiere="$2"
  shift 2
  printf '%s\n' '[OPTIONS]' "Compiled file=$nom.chm" "Default topic=$premiere" 'Language=0x40c French' \
    'Title=Aide hostile' '' '[FILES]' "$premiere" "$@" '' '[ALIAS]' "IDH_JEU=$premiere" '' '[MAP]' \
    '#define IDH_JEU 10' >"$sources/$nom.hhp"
  (cd "$sources" && chmcmd --no-html-scan --verbosity 0 "$nom.hhp" >/dev/null) && [ -s "$sources/$nom.chm" ] ||
    echec "chmcmd could not compile $nom.chm"
}

# The text given, as many times as said.
repete() { printf "$1%.0s" $(seq "$2"); }

# The game takes its help file from its own folder: the program, its help reader and the database are
# copied into a folder of their own, beside the local files the hostile page names; the help files are
# compiled beside them.
programme_hostile() {
  programme="$(mktemp -d)"
  cp "$build/parolix" "$build/parolix-aide" "$build/kvr.mdb" "$programme/"
  mkfifo "$programme/tube"
  echo "SECRET" >"$programme/lisible.txt"
  sources="$programme/source"
  mkdir "$sources"
  local p="$programme"
  cat >"$sources/page.htm" <<EOF
<html><head><title>Hostile</title><link rel="stylesheet" type="text/css" href="file://$p/lisible.txt">
<style>@import url(file:///dev/zero); @import url(file://$p/tube); @import url($p/lisible.txt);</style></head>
<body background="file://$p/lisible.txt"><p style="background-image: url(file://$p/tube)">Page hostile, $MOT</p>
<img src="file:///dev/zero"><img src="file://$p/tube"><img src="file://$p/lisible.txt"><img src="$p/tube"></body></html>
EOF
  {
    printf '<html><body><p>Tables</p>'
    repete '<table><tr><td>' 5000
    repete '</td></tr></table>' 5000
    printf '</body></html>'
  } >"$sources/tables.htm"
  convert -size 5600x5600 xc:navy "PNG24:$sources/immense.png"
  convert -size 1500x1500 xc:navy "PNG24:$sources/grande.png"
  {
    printf '<html><body><p>Images</p>'
    for i in $(seq 40); do printf '<img src="immense.png?%d" width="9"><img src="grande.png?%d" width="9">' "$i" "$i"; done
    printf '</body></html>'
  } >"$sources/images.htm"
  compile aide page.htm
  compile tables tables.htm
  compile images images.htm immense.png grande.png
  cp "$sources/aide.chm" "$programme/aide.chm"
}

fin_aide() {
  fin_de_test
  rm -rf "${programme:-}"
}

resident_ko() { awk '/^VmRSS:/ {print $2}' "/proc/$XV_PID/status"; }

# The file's last access is set far back: a read brings it forward, as a control file read here shows.
date_acces_surveillee() {
  touch -a -d @946684800 "$programme/lisible.txt" "$sources/page.htm"
  cat "$sources/page.htm" >/dev/null
  [ "$(stat -c %X "$sources/page.htm")" != 946684800 ] ||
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
    kill -0 "$XV_PID" 2>/dev/null || echec "the program ended after $1"
    xv_before "$start" "$RETENUE_MAX" ||
      echec "a click on the menu bar opened no menu within $RETENUE_MAX s of $1: the game is held"
    sleep 0.1
  done
  phase "menu opened beside the help window after $1" menu
  xdotool key Escape
}

# The help window in front, shot, once the game has had a few seconds more to fall over.
montre_aide() {
  sleep "$2"
  kill -0 "$XV_PID" 2>/dev/null || echec "the program ended after $1"
  xdotool windowactivate "$aide" 2>/dev/null || true
  sleep 0.5
  phase "help window after $1" "$3"
}

# The game's memory has grown less than allowed since the start (under AddressSanitizer, which keeps what is
# freed for a while, it is only reported), and the pipe and the file are untouched.
intact() {
  local apres
  apres="$(resident_ko)" || echec "the program ended after $1"
  [ $((apres - avant)) -le "$CROISSANCE_MAX_KO" ] || [ -n "${ASAN_OPTIONS:-}" ] ||
    echec "the game grew from $avant kB to $apres kB after $1: it read without end or decoded without bound"
  local rc=0
  timeout 1 sh -c ': >"$1"' sh "$programme/tube" || rc=$?
  [ "$rc" = 124 ] || echec "the named pipe was open for reading after $1: the game opened it"
  [ "$(stat -c %X "$programme/lisible.txt")" = 946684800 ] || echec "the readable local file was read by $1"
  echo "e2e $TEST: after $1 the game holds $apres kB (at the start $avant kB)"
}

# F1 with another help file put in place of the one the game read: it reads the new one.
f1_avec() {
  cp "$sources/$1.chm" "$programme/nouvelle.chm"
  mv "$programme/nouvelle.chm" "$programme/aide.chm"
  devant_le_jeu
  xv_keys_to "$jeu" F1
  aide="$(xv_wait_window '^Aide de PAR-OLIX$' "$XV_PATIENCE")" || echec "F1 opened no help window"
}

# "Recherche" chosen from the tab bar by the keyboard (after a click on the first tab), the word typed in the
# search field and the button pressed; the left pane then changes, as the list of what was found fills.
cherche() {
  local volet avant_liste start=$SECONDS
  xdotool windowactivate --sync "$aide" 2>/dev/null || true
  xv_origin "$aide" || echec "the help window is gone"
  volet="250x440+$((XV_X + 14))+$((XV_Y + 60))"
  avant_liste="$(xv_region_sum "$volet")"
  xv_click_at $((XV_X + 50)) $((XV_Y + 24))
  xdotool key Right Right Tab
  xdotool type --delay 30 "$1"
  xdotool key Tab space
  until [ "$(xv_region_sum "$volet")" != "$avant_liste" ]; do
    kill -0 "$XV_PID" 2>/dev/null || echec "the program ended during the search"
    xv_before "$start" "$RETENUE_MAX" || echec "the search listed nothing within $RETENUE_MAX s"
    sleep 0.2
  done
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
  repond "F1"
  montre_aide "F1" 2 aide
  intact "F1 on the hostile page"
  cherche "$MOT"
  repond "the search"
  montre_aide "the search" 1 recherche
  intact "the search of the hostile page"
  f1_avec tables
  repond "F1 on the nested tables"
  montre_aide "F1 on the nested tables" 5 tables
  repond "F1 on the nested tables, 5 s later"
  intact "F1 on the nested tables"
  f1_avec images
  repond "F1 on the large pictures"
  montre_aide "F1 on the large pictures" 3 images
  intact "F1 on the large pictures"
  devant_le_jeu
  quitte clavier
  echo "e2e $TEST: passed in $((SECONDS - debut)) s; screenshots in $artefacts"
  exit 0
fi

prepare
joue
