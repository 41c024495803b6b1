#!/usr/bin/env bash
# The real program under a window manager, for the keyboard player: Tab in the word-database window moves a mark
# that shows, and Return held down on "Supprimer" asks once and deletes nothing until pressed afresh; the count
# dialog opens on "rien" at its second opening too; a Yes/No question outlasts Escape and the window manager's
# close request, and keeps the keyboard after a click on the game window beneath it.
# Usage: tests/e2e/clavier.sh [build folder, default build]. Screenshots go to <build>/e2e-artefacts/clavier.
# Exits 77 (skipped) only when no virtual display can be started.
set -euo pipefail
TEST=clavier
source "$(dirname "$0")/lib-partie.sh"
source "$here/tests/e2e/lib-fenetres.sh"
# The word-database window: its client height, and the buttons "Cherche" and "Ajouter" (left, top, width, height).
DICO_HAUTEUR=4935
CHERCHE_BOUTON="3075 2580 1260 375"
AJOUTER_BOUTON="4740 4080 1395 435"
SUPPRIMER_BOUTON="4740 3540 1395 435"
# The count 9 of the count dialog, and the answer row's first cell on the game window, which the count dialog
# leaves uncovered.
NEUF="5767 1372"
REPONSE_1="540 1670 600 795"

# Informations > Dico, then Tab twice from the text box: the mark goes to "Cherche", then to "Ajouter", and each
# button's pixels change as it comes and as it goes. Then Return held down on "Supprimer"; the window is closed by
# its close box.
dictionnaire() {
  local dico cherche ajouter avant_c avant_a
  vers_jeu
  xv_menu 2 1 2 || echec "the menu Informations > Dico could not be reached"
  dico="$(xv_wait_window '^DICTIONNAIRE KVR$' "$XV_PATIENCE")" || echec "the menu Dico opened no word-database window"
  xv_wait_active "$dico" "$XV_PATIENCE" || echec "the word-database window opened without the keyboard"
  # The pointer off every button, which would light up under it.
  xdotool mousemove 0 0
  xv_origin "$dico" "$DICO_HAUTEUR"
  cherche="$(xv_region $CHERCHE_BOUTON)" ajouter="$(xv_region $AJOUTER_BOUTON)"
  avant_c="$(xv_region_sum "$cherche")" avant_a="$(xv_region_sum "$ajouter")"
  xdotool key Tab
  xv_wait_change "$cherche" "$avant_c" "$XV_PATIENCE" ||
    echec "Tab from the text box to \"Cherche\" changed no pixel of it"
  phase "Tab: the mark on \"Cherche\"" dico-cherche
  xv_shoot "$artefacts/dico-cherche-bouton.png" "$cherche"
  avant_c="$(xv_region_sum "$cherche")"
  [ "$(xv_region_sum "$ajouter")" = "$avant_a" ] || echec "Tab to \"Cherche\" changed \"Ajouter\" too"
  xdotool key Tab
  xv_wait_change "$ajouter" "$avant_a" "$XV_PATIENCE" ||
    echec "Tab from \"Cherche\" to \"Ajouter\" changed no pixel of \"Ajouter\""
  xv_wait_change "$cherche" "$avant_c" "$XV_PATIENCE" ||
    echec "Tab from \"Cherche\" to \"Ajouter\" left \"Cherche\" as it was"
  phase "Tab: the mark on \"Ajouter\"" dico-ajouter
  xv_shoot "$artefacts/dico-ajouter-bouton.png" "$ajouter"
  retour_tenu
  xv_click_close_box "$dico" || echec "the word-database window went away before its close box"
  xv_wait_gone '^DICTIONNAIRE KVR$' "$XV_PATIENCE" ||
    echec "a click on the close box of the word-database window left it open"
}

# A query on the word database of the working folder, which the game has open.
base() { sqlite3 -cmd '.timeout 10000' "$work/kvr.mdb" "$1"; }

# Return let go when something went wrong while it was held down, then the run stopped.
lache() {
  xdotool keyup Return
  echec "$@"
}

# One more Tab: the mark on "Supprimer". Return held down there asks "effacer ce mot ?" over the word shown, the
# base's first; the key is kept down for 3 s more once the question has the keyboard, while X repeats it 25 times a
# second. Then the base has lost no word and the question is open, the game's only box; a fresh Return answers
# Oui, and exactly one word goes.
retour_tenu() {
  local supprimer avant mots titre boite start
  supprimer="$(xv_region $SUPPRIMER_BOUTON)"
  avant="$(xv_region_sum "$supprimer")"
  mots="$(base 'SELECT COUNT(*) FROM DICO2')"
  titre="$(base 'SELECT UPPER(MOT) FROM DICO2 ORDER BY rowid LIMIT 1')"
  xdotool key Tab
  xv_wait_change "$supprimer" "$avant" "$XV_PATIENCE" ||
    echec "Tab from \"Ajouter\" to \"Supprimer\" changed no pixel of \"Supprimer\""
  xdotool keydown Return
  boite="$(xv_wait_window "^$titre\$" "$XV_PATIENCE")" || lache "Return on \"Supprimer\" asked no question"
  xv_wait_active "$boite" "$XV_PATIENCE" || lache "the question of \"Supprimer\" opened without the keyboard"
  sleep 3
  phase "Return held down 3 s over the question of \"Supprimer\"" dico-retour-tenu
  xdotool keyup Return
  sleep 1
  [ "$(base 'SELECT COUNT(*) FROM DICO2')" = "$mots" ] ||
    echec "Return held down on \"Supprimer\" deleted $((mots - $(base 'SELECT COUNT(*) FROM DICO2'))) words"
  xv_shown "$boite" || echec "the repeats of Return held down answered the question of \"Supprimer\""
  [ "$(xv_windows | wc -l)" = 3 ] || echec "Return held down on \"Supprimer\" opened more than one question"
  xdotool key Return
  start=$SECONDS
  until [ "$(base 'SELECT COUNT(*) FROM DICO2')" != "$mots" ]; do
    xv_before "$start" "$XV_PATIENCE" || echec "a fresh Return to the question of \"Supprimer\" deleted no word"
    sleep 0.1
  done
  xv_wait_gone "^$titre\$" "$XV_PATIENCE" || echec "the question of \"Supprimer\" stayed open after Oui"
  sleep 1
  [ "$(base 'SELECT COUNT(*) FROM DICO2')" = $((mots - 1)) ] ||
    echec "a fresh Return deleted $((mots - $(base 'SELECT COUNT(*) FROM DICO2'))) words, not one"
  [ "$(xv_windows | wc -l)" = 2 ] || echec "after Oui to \"Supprimer\" another box opened"
  phase "a fresh Return: Oui, one word deleted" dico-supprime
}

# The first claim is the player's: 9, a count the computer never beats, then no word spelled; the game's
# time-out plays in his place, and the next claim is his again. False when the time-out may have taken the claim
# before the count was pressed.
premiere_annonce() {
  phase "first count dialog" combien-1
  xv_origin "$dlg"
  xv_click $NEUF
  attend_ou_servi fermee '^COMBIEN' || echec "the count 9 left the count dialog open"
  reponse_prise COMBIEN
}

# The count dialog's next opening, on "rien": Return there claims nothing, so the computer plays at once and its
# first letter comes onto the answer row within seconds. A claim of 9, the count pressed at the opening before,
# would leave the row empty until the player's time-out, 25 s after Return at the earliest. False when the
# dialog's own time-out may have taken the claim before Return.
seconde_annonce() {
  local region avant retour
  until [ "$(xdotool getactivewindow 2>/dev/null)" = "$dlg" ]; do
    if fermee '^COMBIEN'; then
      avant_sablier && echec "the count dialog closed before it was answered"
      return 1
    fi
    avant_sablier || echec "the count dialog opened without the keyboard"
    sleep 0.1
  done
  phase "second count dialog" combien-2
  xv_origin "$dlg" && xv_shoot "$artefacts/combien-2-dialogue.png" "$XV_FRAME"
  vers_jeu
  region="$(xv_region $REPONSE_1)"
  avant="$(xv_region_sum "$region")"
  avant_sablier 5 || return 1
  retour=$SECONDS
  xdotool key Return
  attend_ou_servi fermee '^COMBIEN' || echec "Return left the count dialog open"
  reponse_prise COMBIEN || return 1
  SABLIER=$retour
  until changee "$region" "$avant"; do
    avant_sablier || echec "nothing came onto the answer row while the player's time-out could not come: the" \
      "count dialog did not open on \"rien\""
    sleep 0.1
  done
  SABLIER=""
  phase "Return claimed \"rien\": the computer plays" ordi
}

# The claims of the player, each a count dialog: 9 at one, then Return at the next, until both were made before
# the game's time-out could come. The computer claims first only after a "rien" the time-out may have taken: its
# claim is left to the time-out.
annonces() {
  local neuf=0 rien=0 manche nom
  for ((manche = 1; manche <= 8; manche++)); do
    tirage
    nom="$(xdotool getwindowname "$dlg")"
    if ((rien)) && [[ "$nom" == Veuillez* ]]; then
      xv_wait_gone '^Veuillez' "$DELAI_MANCHE" || echec "the computer's claim outlasted the game's time-out"
      rien=0
      continue
    fi
    [[ "$nom" == COMBIEN* ]] || echec "the player's claim opened '$nom', not the count dialog COMBIEN"
    rien=0
    if ((!neuf)); then
      premiere_annonce && neuf=1
    elif seconde_annonce; then
      return 0
    else
      neuf=0 rien=1
    fi
  done
  echec "after 8 rounds the game's time-out had taken a claim each time: nothing could be checked"
}

# The quit question outlasts Escape and a close request; after a click on the game window beneath it, Return
# still reaches it, and the program ends.
question() {
  local boite="$1" x y
  xv_wait_active "$boite" "$XV_PATIENCE" || echec "the quit question opened without the keyboard"
  xdotool key Escape
  if se_ferme '^FIN$'; then echec "Escape answered the quit question"; fi
  garde_sans_case "the quit question" "$boite" '^FIN$' || echec "the quit question closed on a close request"
  xv_geometry "$jeu"
  x=$((XV_CX + 20)) y=$((XV_CY + XV_CH - 20))
  xv_click_at "$x" "$y"
  xv_wait_active "$boite" "$XV_PATIENCE" ||
    echec "after a click on the game window at $x,$y the quit question lost the keyboard"
  phase "the quit question kept the keyboard" quitter-clic
}

if [ "${XV_INSIDE:-0}" = 1 ]; then
  debut=$SECONDS
  demarre
  dictionnaire
  reflexion_courte
  annonces
  quitte touche question
  echo "e2e $TEST: played in $((SECONDS - debut)) s; screenshots in $artefacts"
  bilan || exit 1
  exit 0
fi

prepare
joue
