#!/usr/bin/env bash
# The real program with a 64 GB data file in its working folder (the holes of a sparse file: no disk used): a
# 64 GB "lisezmoi.txt" with no line end, the same after nine good lines, and a 64 GB "dico5.TXT" with no line end.
# Each time the game shows its French box or its window, never aborts, keeps under 100 MB of memory, and leaves
# the file as it was. Usage: tests/e2e/fichiers_geants.sh [build folder, default build]. Screenshots go to
# <build>/e2e-artefacts/fichiers_geants. Exits 77 (skipped) when no virtual display can be started or the file
# system refuses a sparse file of 64 GB.
set -euo pipefail
TEST=fichiers_geants
source "$(dirname "$0")/lib-partie.sh"
TAILLE=$((64 << 30))
# The most the program's resident memory may ever reach, in kB.
PLAFOND_KO=$((100 * 1024))

# The game started in a fresh working folder whose file named is 64 GB: the bytes on standard input, then a hole.
lance() {
  work="$(xv_workdir "$here" "$build")"
  FICHIER="$1"
  cat >"$work/$FICHIER"
  truncate -s "$TAILLE" "$work/$FICHIER"
  lance_jeu "$work"
}

# Why a window did not come: the program's end and its status (134 is an abort), or its silence.
absent() {
  local rc=0
  if kill -0 "$XV_PID" 2>/dev/null; then
    echec "$1 within $XV_PATIENCE s"
  fi
  wait "$XV_PID" || rc=$?
  echec "$1: the program ended with status $rc"
}

# The peak of the program's resident memory so far stays under the ceiling; under AddressSanitizer, whose own
# bookkeeping outweighs the game's, it is only reported.
memoire() {
  local pic
  pic="$(awk '/^VmHWM:/ {print $2}' "/proc/$XV_PID/status")" || echec "the program ended at $1"
  [ "$pic" -lt "$PLAFOND_KO" ] || [ -n "${ASAN_OPTIONS:-}" ] ||
    echec "the program's memory reached $((pic / 1024)) MB at $1"
  echo "e2e $TEST: $FICHIER: at most $((pic / 1024)) MB of memory at $1"
}

# The file keeps its size, and its holes: nothing was written to it.
intact() {
  [ "$(stat -c %s "$work/$FICHIER")" = "$TAILLE" ] || echec "$FICHIER changed size"
  [ "$(stat -c %b "$work/$FICHIER")" -lt 1024 ] || echec "$FICHIER gained data blocks"
}

# The game window, then the game stopped by the test and its folder removed.
jeu_puis_fin() {
  jeu="$(xv_wait_window 'niveau' "$XV_PATIENCE")" || absent "no game window"
  memoire "the game window"
  phase "$FICHIER of 64 GB: $1, then the game window" "$2"
  intact
  fin_de_test
}

# Nothing but a hole: the disk message, and the program ends by itself once it is read, with status 0.
lisezmoi_sans_fin_de_ligne() {
  local boite
  lance lisezmoi.txt </dev/null
  boite="$(xv_wait_window '^ERREUR$' "$XV_PATIENCE")" || absent "no box ERREUR"
  memoire "the box ERREUR"
  phase "lisezmoi.txt of 64 GB with no line end: the box ERREUR" lisezmoi-erreur
  [ -z "$(xv_find 'niveau')" ] || echec "the game window shows beside the box ERREUR"
  xv_keys_to "$boite" Return
  fin_du_programme "OK to the box ERREUR"
  intact
  fin_de_test
}

if [ "${XV_INSIDE:-0}" = 1 ]; then
  debut=$SECONDS
  trap fin_de_test EXIT
  lisezmoi_sans_fin_de_ligne
  lance lisezmoi.txt < <(head -n 9 "$here/resources/data/lisezmoi.txt")
  jeu_puis_fin "nine lines read" lisezmoi-neuf-lignes
  lance dico5.TXT </dev/null
  boite="$(xv_wait_window '^Dictionnaires$' "$XV_PATIENCE")" || absent "no box Dictionnaires"
  memoire "the box Dictionnaires"
  phase "dico5.TXT of 64 GB with no line end: the box Dictionnaires" dico5-boite
  xv_keys_to "$boite" Return
  jeu_puis_fin "its box read" dico5-jeu
  echo "e2e $TEST: passed in $((SECONDS - debut)) s; screenshots in $artefacts"
  exit 0
fi

prepare
essai="$(mktemp -d)"
if ! truncate -s "$TAILLE" "$essai/creux" 2>/dev/null; then
  rm -rf "$essai"
  echo "e2e $TEST: skipped: the file system of $(dirname "$essai") refuses a sparse file of 64 GB"
  exit "$SKIPPED"
fi
rm -rf "$essai"
joue
