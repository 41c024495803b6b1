#!/usr/bin/env bash
# One round on the real program under Xvfb with real clicks, an unknown word vouched for, then the files checked.
# Usage: tests/e2e/round.sh [build folder, default build]. Screenshots go to <build>/e2e-artefacts.
# Exits 77 (skipped) when its tools are missing or no virtual display can be started.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
artefacts="$build/e2e-artefacts"
source "$here/scripts/lib-xvfb.sh"
SKIPPED=77
# The word-list file and the database as shipped: the run's copies are compared with them.
LISTE9="$here/resources/data/dico9.TXT"
BASE="$build/kvr.mdb"
# Tiles of the letter board, left edges in the board; the board itself sits at (270, 1400) in the window.
TUILES=(390 1410 2130 3210 4020 4920 5910 6810 7710)

echec() {
  echo "e2e round: $*" >&2
  xv_shoot "$artefacts/echec.png" 2>/dev/null || true
  echo "e2e round: windows on screen:" >&2
  xv_windows >&2
  kill "${XV_PID:-}" 2>/dev/null || true
  echo "e2e round: the program's output:" >&2
  cat "$artefacts/parolix.log" >&2 || true
  exit 1
}

phase() { echo "e2e round: $1"; xv_shoot "$artefacts/$2.png"; }

demarre() {
  work="$(xv_workdir "$here" "$build")"
  trap 'rm -rf "$work"' EXIT
  xv_start_game "$build" "$work" "$artefacts/parolix.log"
  jeu="$(xv_wait_window 'niveau' 60)" || echec "no game window within 60 s"
  local titre
  titre="$(xdotool getwindowname "$jeu")"
  [[ "$titre" == *"niveau Expert"* ]] || echec "the window title '$titre' does not name the level Expert"
  xv_origin "$jeu" 6870
  phase "game window: $titre" 01-fenetre
}

# Jeu > Chronomètre, the scroll bar's left arrow down to 10 s, OK.
reflexion_courte() {
  xv_open_first_menu
  xdotool key Down Down Return
  local dlg i
  dlg="$(xv_wait_window '^Temps de r' 10)" || echec "the menu Chronomètre opened no reflection-time dialog"
  xv_origin "$dlg"
  for ((i = 0; i < 20; i++)); do xv_click 570 2647 0.05; done
  phase "reflection time set to 10 s" 02-reglage
  xv_click 907 3667
  xv_wait_gone '^Temps de r' 10 || echec "OK left the reflection-time dialog open"
  xv_origin "$jeu" 6870
}

# "Distribution", then the player's letters in turn until a claim dialog opens; clicks while the computer
# draws or thinks are dropped by the game, and a slow turn is drawn by the game's own watchdog.
tirage() {
  xv_click 1560 5890 1.5
  local i
  for ((i = 0; i < 40; i++)); do
    [ -n "$(xv_find '^COMBIEN|^Veuillez')" ] && return 0
    kill -0 "$XV_PID" 2>/dev/null || echec "the program ended during the draw"
    [ "$i" -eq 8 ] && phase "letters drawn" 03-tirage
    if ((i % 2)); then xv_click 1695 4640 1.2; else xv_click 1740 5225 1.2; fi
  done
  echec "no claim dialog within 50 s of the deal"
}

# Claims nine letters, the one count the computer can never beat, so the player spells.
annonce() {
  local dlg
  dlg="$(xv_wait_window '^COMBIEN|^Veuillez' 5)" || echec "the claim dialog went away"
  phase "claim dialog: $(xdotool getwindowname "$dlg")" 04-annonce
  if xdotool getwindowname "$dlg" | grep -q '^Veuillez'; then
    xv_origin "$dlg"
    xv_click 1372 1207
    dlg="$(xv_wait_window '^COMBIEN' 5)" || echec "OUI opened no count dialog"
  fi
  xv_origin "$dlg"
  xv_click 5767 1372
  xv_wait_gone '^COMBIEN' 5 || echec "the count 9 left the count dialog open"
}

# The nine tiles in order: the drawn letters as they came, almost never a word the database knows.
epelle() {
  xv_origin "$jeu" 6870
  sleep 1.5
  local gauche
  for gauche in "${TUILES[@]}"; do xv_click $((270 + gauche + 120)) $((1400 + 1305 + 400)) 0.4; done
  phase "word spelled" 05-mot
}

# Yes to "ARBITRAGE" (its default button), then OK to the compliment a nine-letter word earns.
arbitrage() {
  local boite msg
  boite="$(xv_wait_window '^ARBITRAGE$' 15)" ||
    echec "no ARBITRAGE question: a tile click was lost, or the drawn letters made a word the database knows"
  phase "question ARBITRAGE" 06-arbitrage
  xv_keys_to "$boite" Return
  xv_wait_gone '^ARBITRAGE$' 5 || echec "Return left the ARBITRAGE question open"
  msg="$(xv_wait_window '^PAROLIX$' 15)" || echec "no compliment after a nine-letter word"
  phase "compliment" 07-compliment
  xv_keys_to "$msg" Return
  xv_wait_gone '^PAROLIX$' 5 || echec "Return left the compliment open"
  sleep 4
  phase "round over" 08-fin-manche
}

# The menu bar's last entry "Quitter", reached from "Jeu" with the arrow keys, then Yes.
quitte() {
  xv_origin "$jeu" 6870
  xv_open_first_menu
  xdotool key Right Right Right Return
  local boite i
  boite="$(xv_wait_window '^FIN$' 10)" || echec "Quitter asked no question"
  phase "quit question" 09-quitter
  xv_keys_to "$boite" Return
  for ((i = 0; i < 40; i++)); do
    kill -0 "$XV_PID" 2>/dev/null || break
    sleep 0.25
  done
  kill -0 "$XV_PID" 2>/dev/null && echec "the program still runs 10 s after Yes to quitting"
  local rc=0
  wait "$XV_PID" || rc=$?
  [ "$rc" -eq 0 ] || echec "the program ended with status $rc"
}

compte() { sqlite3 "$1" "SELECT count(*) FROM DICO2 WHERE ${2:-1}"; }

# dico9.TXT keeps its shipped bytes and gains the one word, with CR LF; the database holds it once, intact.
verifie_fichiers() {
  local liste="$work/dico9.TXT" taille ajout mot
  [ "$(sqlite3 "$work/kvr.mdb" 'PRAGMA integrity_check')" = ok ] || echec "the database fails its integrity check"
  taille="$(stat -c %s "$LISTE9")"
  cmp -s -n "$taille" "$LISTE9" "$liste" || echec "dico9.TXT lost or changed shipped bytes"
  ajout="$(tail -c +"$((taille + 1))" "$liste" | od -An -c | tr -d ' \n')"
  [[ "$ajout" =~ ^([A-Z]{9})\\r\\n$ ]] || echec "dico9.TXT gained '$ajout' instead of one word and CR LF"
  mot="${BASH_REMATCH[1]}"
  [ "$(compte "$BASE" "MOT = '$mot'")" = 0 ] || echec "$mot was already in the shipped database"
  [ "$(compte "$work/kvr.mdb" "MOT = '$mot'")" = 1 ] || echec "$mot is not once in the database"
  [ "$(compte "$work/kvr.mdb")" = $(($(compte "$BASE") + 1)) ] || echec "the database did not grow by one record"
  echo "e2e round: files checked: $mot appended to dico9.TXT and added to the database"
}

if [ "${XV_INSIDE:-0}" = 1 ]; then
  xv_started
  # On a real X server libxkbcommon-x11 gives strndup a string with no NUL from an X reply; ASan's strict
  # string checks stop the program there, inside that library, so a sanitizer run leaves them off here.
  [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
  debut=$SECONDS
  demarre
  reflexion_courte
  tirage
  annonce
  epelle
  arbitrage
  quitte
  verifie_fichiers
  echo "e2e round: passed in $((SECONDS - debut)) s; screenshots in $artefacts"
  exit 0
fi

missing="$(xv_missing xvfb-run xauth xdotool import sqlite3)"
if [ -n "$missing" ]; then
  echo "e2e round: skipped: missing $missing (Debian packages xvfb xauth xdotool imagemagick sqlite3)"
  exit "$SKIPPED"
fi
for f in "$build/parolix" "$BASE"; do
  [ -e "$f" ] || { echo "e2e round: $f is missing; build the game first" >&2; exit 1; }
done
rm -rf "$artefacts"
mkdir -p "$artefacts"
rc=0
xv_in_display "$0" "$build" || rc=$?
if [ "$rc" -eq 125 ]; then
  echo "e2e round: skipped: no virtual display could be started"
  exit "$SKIPPED"
fi
exit "$rc"
