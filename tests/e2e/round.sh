#!/usr/bin/env bash
# One round on the real program under a window manager with real clicks, an unknown word vouched for, then the
# files checked. Usage: tests/e2e/round.sh [build folder, default build]. Screenshots go to
# <build>/e2e-artefacts/round. Exits 77 (skipped) only when no virtual display can be started.
set -euo pipefail
TEST=round
source "$(dirname "$0")/lib-partie.sh"
# The word-list file and the database as shipped: the run's copies are compared with them.
LISTE9="$here/resources/data/dico9.TXT"
BASE="$build/kvr.mdb"

# The first claim after start-up, as every claim after a time-out, is the player's: nine letters, the one count
# the computer can never beat, so the player spells. False when the game's time-out may have taken the claim.
annonce() {
  local clic
  [[ "$(xdotool getwindowname "$dlg")" == COMBIEN* ]] ||
    echec "the claim opened '$(xdotool getwindowname "$dlg")', not the count dialog COMBIEN"
  phase "claim dialog: $(xdotool getwindowname "$dlg")" annonce
  xv_origin "$dlg"
  clic=$SECONDS
  xv_click 5767 1372
  attend_ou_servi fermee '^COMBIEN' || echec "the count 9 left the count dialog open"
  reponse_prise COMBIEN || return 1
  SABLIER=$clic
}

# Rounds until one was claimed and spelled before the game's time-out could come: the first, unless the machine
# is too slow for it; a round the time-out may have taken is left to it.
manche() {
  local n
  for ((n = 1; n <= 5; n++)); do
    tirage
    annonce && epelle && return 0
  done
  echec "the game's time-out may have taken each of 5 rounds: no word could be spelled in time"
}

# Yes to "ARBITRAGE" by Return (its default button), then OK by Return to the compliment a nine-letter word
# earns; the round is over when "Distribution" takes clicks again, which the next claim would show.
arbitrage() {
  local boite msg
  boite="$(xv_wait_window '^ARBITRAGE$' "$XV_PATIENCE")" ||
    echec "no ARBITRAGE question for the whole word: the drawn letters made a word the database knows"
  phase "question ARBITRAGE" arbitrage
  xv_keys_to "$boite" Return
  xv_wait_gone '^ARBITRAGE$' "$XV_PATIENCE" || echec "Return left the ARBITRAGE question open"
  msg="$(xv_wait_window '^PAROLIX$' "$XV_PATIENCE")" || echec "no compliment after a nine-letter word"
  phase "compliment" compliment
  xv_keys_to "$msg" Return
  xv_wait_gone '^PAROLIX$' "$XV_PATIENCE" || echec "Return left the compliment open"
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
  echo "e2e $TEST: files checked: $mot appended to dico9.TXT and added to the database"
}

if [ "${XV_INSIDE:-0}" = 1 ]; then
  debut=$SECONDS
  demarre
  reflexion_courte
  manche
  phase "word spelled" mot
  arbitrage
  quitte clavier
  verifie_fichiers
  echo "e2e $TEST: passed in $((SECONDS - debut)) s; screenshots in $artefacts"
  exit 0
fi

prepare
joue
