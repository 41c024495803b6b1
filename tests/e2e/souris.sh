#!/usr/bin/env bash
# The real program under a window manager, played by mouse alone: the word-database window searched and closed by
# its close box, claims answered NON, then OUI and a count, "ARBITRAGE" refused, and quitting. Each window the
# game opens is checked to be owned by the window under it, placed where the game places it and kept above it,
# and a claim dialog, which has no close box, to outlast the window manager's close request.
# Usage: tests/e2e/souris.sh [build folder, default build]. Screenshots go to <build>/e2e-artefacts/souris.
# Exits 77 (skipped) only when no virtual display can be started.
set -euo pipefail
TEST=souris
source "$(dirname "$0")/lib-partie.sh"
source "$here/tests/e2e/lib-fenetres.sh"
BASE="$build/kvr.mdb"
# The word-database window: its client height, the text box, "Cherche", and the label of the word shown.
DICO_HAUTEUR=4935
MOT_SAISIE="1747 2767"
CHERCHE="3705 2767"
AFF_MOT="600 3310 3615 420"
# The claim dialogs' buttons: OUI and NON; "rien", then the counts 2 to 9 from their left edges.
OUI="1372 1207"
NON="3367 1207"
RIEN="787 1387"
COMPTES=(1305 1920 2520 3120 3720 4320 4920 5520)

# A search by "Cherche" for the word given, typed into the emptied text box once the window has the keyboard.
cherche() {
  xv_origin "$dico" "$DICO_HAUTEUR" || echec "the word-database window went away"
  xv_click $MOT_SAISIE
  xv_wait_active "$dico" "$XV_PATIENCE" || echec "a click in the word-database window left it without the keyboard"
  xdotool key ctrl+a type "$1"
  xv_click $CHERCHE
}

# Informations > Dico; a word the database holds shows in the window; an absent one gets the box "Non trouvé",
# titled with the word, closed by OK; then the window's close box in its frame.
dictionnaire() {
  local avant boite
  vers_jeu
  xv_menu 2 1 2 || echec "the menu Informations > Dico could not be reached"
  dico="$(xv_wait_window '^DICTIONNAIRE KVR$' "$XV_PATIENCE")" || echec "the menu Dico opened no word-database window"
  phase "word-database window" dico
  verifie_fenetre "the word-database window" "$dico" "$jeu" ecran
  xv_origin "$dico" "$DICO_HAUTEUR"
  local region
  region="$(xv_region $AFF_MOT)"
  avant="$(xv_region_sum "$region")"
  cherche maison
  xv_wait_change "$region" "$avant" "$XV_PATIENCE" || echec "a search for 'maison' left the word shown unchanged"
  [ -z "$(xv_find '^MAISON$')" ] || echec "a search for 'maison', a word of the database, said it is absent"
  phase "word found: MAISON" dico-maison
  cherche zzqw
  boite="$(xv_wait_window '^ZZQW$' "$XV_PATIENCE")" || echec "a search for the absent 'zzqw' opened no box titled ZZQW"
  phase "box for an absent word" dico-absent
  verifie_fenetre "the box 'Non trouvé'" "$boite" "$dico" dessus
  boutons_de "the box 'Non trouvé'" "$boite" 1
  xv_click_at ${BOUTONS[0]}
  xv_wait_gone '^ZZQW$' "$XV_PATIENCE" || echec "a click on OK left the box 'Non trouvé' open"
  xv_click_close_box "$dico" || echec "the word-database window went away before its close box"
  xv_wait_gone '^DICTIONNAIRE KVR$' "$XV_PATIENCE" ||
    echec "a click on the close box of the word-database window left it open"
  phase "word-database window closed by its close box" dico-ferme
}

# A claim dialog's button pressed by a click: 0 when the click closed the dialog, SABLIER then set from it for the
# hourglass that may follow (a count dialog after OUI, the spelling after a count). When the game served the click
# and the dialog stayed, the failure is noted and the game's time-out waited for: 1. When the dialog closed at a
# moment the time-out may have closed it: 2, nothing proved.
clique_annonce() {
  local nom="$1" motif="$2" bouton="$3" position="$4" clic=$SECONDS
  xv_origin "$dlg" || return 2
  xv_click $position
  if attend_ou_servi fermee "$motif"; then
    reponse_prise "$nom" || return 2
    SABLIER=$clic
    return 0
  fi
  constat "a click on $bouton of $nom (at $((XV_X + ${position% *} / 15)),$((XV_Y + ${position#* } / 15))) left it" \
    "open though the game went on: the button did not get the click"
  xv_wait_gone "$motif" "$DELAI_MANCHE" || echec "$nom is still open $DELAI_MANCHE s after a click on $bouton"
  echo "e2e $TEST: the game's time-out closed $nom" >&2
  return 1
}

# The count dialog answered by the count given (0 for "rien"); true when that count was taken, SABLIER then set for
# the spelling. A count that is not offered gives way to "rien". Until it has been answered, the window manager's
# close request comes first, at once, while the dialog's hourglass has most of its time to run.
FERMETURE=0
compte() {
  local rc=0 clic
  if ((!FERMETURE)); then
    garde_sans_case COMBIEN "$dlg" '^COMBIEN' || rc=$?
    ((rc == 2)) || FERMETURE=1
    if ((rc)); then
      echo "e2e $TEST: the claim is left to the game's time-out" >&2
      return 1
    fi
  fi
  verifie_fenetre COMBIEN "$dlg" "$jeu" dialogue
  phase "count dialog" combien
  if [ "$1" != 0 ]; then
    xv_origin "$dlg" || return 1
    clic=$SECONDS
    xv_click $((COMPTES[$1 - 2] + 247)) 1372
    if attend_ou_servi fermee '^COMBIEN'; then
      reponse_prise COMBIEN || return 1
      SABLIER=$clic
      return 0
    fi
    echo "e2e $TEST: the count $1 is not offered (the computer has as many letters): \"rien\" instead"
  fi
  clique_annonce COMBIEN '^COMBIEN' rien "$RIEN" && [ "$1" = 0 ]
}

# The player's nine letters refused at "ARBITRAGE" by a click on Non; the refusal message closed by OK. False when
# the game's time-out may have ended the turn before the word was whole.
refuse() {
  local boite msg
  epelle || return 1
  phase "word spelled" mot
  boite="$(xv_wait_window '^ARBITRAGE$' "$XV_PATIENCE")" ||
    echec "no ARBITRAGE question for the whole word: the drawn letters made a word the database knows"
  phase "question ARBITRAGE" arbitrage
  verifie_fenetre ARBITRAGE "$boite" "$jeu" dessus
  boutons_de "the ARBITRAGE question" "$boite" 2
  xv_click_at ${BOUTONS[1]}
  xv_wait_gone '^ARBITRAGE$' "$XV_PATIENCE" || echec "a click on Non left the ARBITRAGE question open"
  msg="$(xv_wait_window '^PAROLIX$' "$XV_PATIENCE")" || echec "no refusal message after Non to ARBITRAGE"
  phase "refusal message" refus
  verifie_fenetre "the refusal message" "$msg" "$jeu" message
  ok_message "$msg"
  xv_wait_gone '^PAROLIX$' "$XV_PATIENCE" || echec "a click on OK left the refusal message open"
}

# Rounds until a claim of the computer was answered NON, one OUI with a count, a word refused at "ARBITRAGE" and
# the close request tried on a count dialog. The player announces at the first claim, then each side in turn, and
# again after a refusal or a time-out. A step the game's time-out may have cut short is played again later.
manches() {
  local non=0 oui=0 refus=0 manche rc
  for ((manche = 1; manche <= 9; manche++)); do
    ((non && oui && refus && FERMETURE)) && return 0
    tirage
    if [[ "$(xdotool getwindowname "$dlg")" == Veuillez* ]]; then
      phase "round $manche: the computer announces" mieux
      verifie_fenetre MIEUX "$dlg" "$jeu" dialogue
      rc=0
      if ((!non)); then
        clique_annonce MIEUX '^Veuillez' NON "$NON" || rc=$?
        ((rc == 2)) || non=1
        continue
      fi
      clique_annonce MIEUX '^Veuillez' OUI "$OUI" || rc=$?
      ((rc == 2)) || oui=1
      ((rc == 0)) || continue
      dlg="$(xv_wait_window '^COMBIEN' "$XV_PATIENCE")" || echec "OUI in MIEUX opened no count dialog"
      if compte $((refus ? 0 : 9)) && ((!refus)); then
        refuse && refus=1
      fi
    else
      phase "round $manche: the player announces" annonce
      if ((non && oui && !refus)); then
        if compte 9; then
          refuse && refus=1
        fi
      else
        compte 0 || true
      fi
    fi
  done
  echec "after 9 rounds: NON answered $non, OUI answered $oui, a word refused $refus, a close request tried $FERMETURE"
}

# Nothing was written: the word lists are as shipped and the database holds the shipped words, intact.
verifie_fichiers() {
  local liste
  for liste in "$here"/resources/data/dico*.TXT; do
    cmp -s "$liste" "$work/$(basename "$liste")" || echec "$(basename "$liste") changed: a refused word was written"
  done
  [ "$(sqlite3 "$work/kvr.mdb" 'PRAGMA integrity_check')" = ok ] || echec "the database fails its integrity check"
  [ "$(sqlite3 "$work/kvr.mdb" 'SELECT count(*) FROM DICO2')" = "$(sqlite3 "$BASE" 'SELECT count(*) FROM DICO2')" ] ||
    echec "the database's word count changed: the button clicked as Non at ARBITRAGE was Oui"
  echo "e2e $TEST: files checked: the word lists and the database are as shipped"
}

# The reflection-time dialog, centred on the screen; the quit question, a box over the game window.
verifie_reglage() { verifie_fenetre "the reflection-time dialog" "$1" "$jeu" ecran; }
verifie_fin() { verifie_fenetre "the quit question" "$1" "$jeu" dessus; }

if [ "${XV_INSIDE:-0}" = 1 ]; then
  debut=$SECONDS
  demarre
  dictionnaire
  reflexion_courte verifie_reglage
  manches
  quitte clic verifie_fin
  verifie_fichiers
  echo "e2e $TEST: played to the end in $((SECONDS - debut)) s; screenshots in $artefacts"
  bilan || exit 1
  exit 0
fi

prepare
joue
