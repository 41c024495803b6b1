#!/usr/bin/env bash
# The real program under a window manager, for the keyboard player: Tab in the word-database window moves a mark
# that shows; the count dialog opens on "rien" at its second opening too; a Yes/No question outlasts Escape and
# the window manager's close request, and keeps the keyboard after a click on the game window beneath it.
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
# The count 9 of the count dialog, and the answer row's first cell on the game window, which the count dialog
# leaves uncovered.
NEUF="5767 1372"
REPONSE_1="540 1670 600 795"

# True once the window given has the keyboard, within the seconds given.
attend_actif() {
  local start=$SECONDS
  until [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; do
    xv_before "$start" "$2" || return 1
    sleep 0.1
  done
}

# Informations > Dico, then Tab twice from the text box: the mark goes to "Cherche", then to "Ajouter", and each
# button's pixels change as it comes and as it goes. The window is closed by its close box.
dictionnaire() {
  local dico cherche ajouter avant_c avant_a
  vers_jeu
  xv_menu 2 1 2 || echec "the menu Informations > Dico could not be reached"
  dico="$(xv_wait_window '^DICTIONNAIRE KVR$' 10)" || echec "the menu Dico opened no word-database window"
  attend_actif "$dico" 5 || echec "the word-database window opened without the keyboard"
  # The pointer off every button, which would light up under it.
  xdotool mousemove 0 0
  xv_origin "$dico" "$DICO_HAUTEUR"
  cherche="$(xv_region $CHERCHE_BOUTON)" ajouter="$(xv_region $AJOUTER_BOUTON)"
  avant_c="$(xv_region_sum "$cherche")" avant_a="$(xv_region_sum "$ajouter")"
  xdotool key Tab
  xv_wait_change "$cherche" "$avant_c" 5 || echec "Tab from the text box to \"Cherche\" changed no pixel of it"
  phase "Tab: the mark on \"Cherche\"" dico-cherche
  xv_shoot "$artefacts/dico-cherche-bouton.png" "$cherche"
  avant_c="$(xv_region_sum "$cherche")"
  [ "$(xv_region_sum "$ajouter")" = "$avant_a" ] || echec "Tab to \"Cherche\" changed \"Ajouter\" too"
  xdotool key Tab
  xv_wait_change "$ajouter" "$avant_a" 5 || echec "Tab from \"Cherche\" to \"Ajouter\" changed no pixel of \"Ajouter\""
  xv_wait_change "$cherche" "$avant_c" 5 || echec "Tab from \"Cherche\" to \"Ajouter\" left \"Cherche\" as it was"
  phase "Tab: the mark on \"Ajouter\"" dico-ajouter
  xv_shoot "$artefacts/dico-ajouter-bouton.png" "$ajouter"
  xv_click_close_box "$dico" || echec "the word-database window went away before its close box"
  xv_wait_gone '^DICTIONNAIRE KVR$' 5 || echec "a click on the close box of the word-database window left it open"
}

# The first claim is the player's: 9, a count the computer never beats, then no word spelled; the game's
# time-out plays in his place, and the next claim is his again.
premiere_annonce() {
  [[ "$(xdotool getwindowname "$dlg")" == COMBIEN* ]] ||
    echec "the first claim opened '$(xdotool getwindowname "$dlg")', not the count dialog COMBIEN"
  phase "first count dialog" combien-1
  xv_origin "$dlg"
  xv_click $NEUF
  xv_wait_gone '^COMBIEN' 5 || echec "the count 9 left the count dialog open"
}

# The count dialog's second opening, on "rien": Return there claims nothing, so the computer plays at once and
# its first letter comes onto the answer row within seconds. A claim of 9, the count pressed at the first
# opening, would leave the row empty for the player's 25 s.
seconde_annonce() {
  local region avant
  [[ "$(xdotool getwindowname "$dlg")" == COMBIEN* ]] ||
    echec "the claim after a time-out opened '$(xdotool getwindowname "$dlg")', not the count dialog COMBIEN"
  attend_actif "$dlg" 5 || echec "the count dialog opened without the keyboard"
  phase "second count dialog" combien-2
  xv_origin "$dlg" && xv_shoot "$artefacts/combien-2-dialogue.png" "$XV_FRAME"
  vers_jeu
  region="$(xv_region $REPONSE_1)"
  avant="$(xv_region_sum "$region")"
  xdotool key Return
  xv_wait_gone '^COMBIEN' 5 || echec "Return left the count dialog open"
  xv_wait_change "$region" "$avant" 10 ||
    echec "the computer spelled nothing within 10 s of Return: the count dialog did not open on \"rien\""
  phase "Return claimed \"rien\": the computer plays" ordi
}

# The quit question outlasts Escape and a close request; after a click on the game window beneath it, Return
# still reaches it, and the program ends.
question() {
  local boite="$1" x y
  attend_actif "$boite" 5 || echec "the quit question opened without the keyboard"
  xdotool key Escape
  sleep 1.5
  [ -n "$(xv_find '^FIN$')" ] || echec "Escape answered the quit question"
  garde_sans_case "the quit question" "$boite" '^FIN$' || echec "the quit question closed on a close request"
  xv_geometry "$jeu"
  x=$((XV_CX + 20)) y=$((XV_CY + XV_CH - 20))
  xv_click_at "$x" "$y"
  attend_actif "$boite" 5 || echec "after a click on the game window at $x,$y the quit question lost the keyboard"
  phase "the quit question kept the keyboard" quitter-clic
}

if [ "${XV_INSIDE:-0}" = 1 ]; then
  debut=$SECONDS
  demarre
  dictionnaire
  reflexion_courte
  tirage
  premiere_annonce
  tirage
  seconde_annonce
  quitte touche question
  echo "e2e $TEST: played in $((SECONDS - debut)) s; screenshots in $artefacts"
  bilan || exit 1
  exit 0
fi

prepare
joue
