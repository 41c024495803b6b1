# What the real-program tests share to drive the game by mouse: start, failure reports, the game's time-out, the
# reflection time, the draw, the spelling, the boxes and quitting. Sourced by a test with TEST set, with the test's
# arguments: the build folder, by default build. Sets here, build and artefacts.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
artefacts="$build/e2e-artefacts/$TEST"
source "$here/scripts/lib-xvfb.sh"

# The game window's client height, its controls (centres in the client area) and the tiles' left edges on the
# letter board, which itself sits at (270, 1400).
JEU_HAUTEUR=6870
DISTRIBUTION="1560 6080"
VOYELLE="1695 4640"
CONSONNE="1740 5225"
TUILES=(390 1410 2130 3210 4020 4920 5910 6810 7710)
# The reflection-time dialog: its scroll bar's left arrow and its OK button.
REGLEUR_GAUCHE="570 2647"
REGLAGE_OK="907 3667"
# The claim dialogs' names.
ANNONCE='^COMBIEN|^Veuillez'
# The ninth cell of the answer row, where the last letter of a nine-letter word lands.
REPONSE_9="7980 1670 600 795"
# Seconds a round may take from its start to its claim, at most, on a loaded machine: a hang reaches it.
DELAI_MANCHE=240

# The game's time-out: a claim dialog left unanswered, or a claimed word left unspelled, gives way to it once its
# hourglass has run out, 25 s (50 ticks of 500 ms) after it started and never sooner. SABLIER holds the earliest
# moment, in SECONDS, the running hourglass can have started, and is empty while none runs; a dialog the game
# opened is allowed 5 s to show. What the script saw earlier than SABLIER plus 25 s is not the time-out's doing;
# a check that would need more is made again in a later round, never failed.
SABLIER_DUREE=25
AFFICHAGE=5
SABLIER=""

# True while the running hourglass, if any, cannot have run out, nor run out within the seconds given if any
# (SECONDS counts whole seconds: one is kept). A key meant for a claim dialog is sent only 5 s ahead of it: a key
# that came after the time-out closed the dialog would reach the game window.
avant_sablier() { [ -z "$SABLIER" ] || [ $((SECONDS - SABLIER + ${1:-0})) -lt $((SABLIER_DUREE - 1)) ]; }

# True when the claim dialog named, seen closed after an answer, was closed by that answer: the time-out cannot
# have come yet. Otherwise says that the claim is left to the time-out.
reponse_prise() {
  avant_sablier && return 0
  echo "e2e $TEST: $1 closed when the game's time-out may have closed it: the claim is left to the time-out"
  return 1
}

# True when no visible window's name matches.
fermee() { [ -z "$(xv_find "$1")" ]; }

# True when a screen region's checksum differs from the one given.
changee() { [ "$(xv_region_sum "$1")" != "$2" ]; }

# Waits until the command given succeeds, or fails once the game has served whatever it was sent before the call.
# The game serves its queued input before its timers' ticks, and while an hourglass runs those ticks keep its
# window moving (the hourglass's letters, or the title's): three changes of the window, over 2 s at least, show
# the queue served. A window that stands still for XV_PATIENCE s stops the run.
attend_ou_servi() {
  local region avant somme vus=0 start=$SECONDS
  xv_geometry "$jeu" || echec "the game window is gone"
  region="${XV_CW}x${XV_CH}+${XV_CX}+${XV_CY}"
  avant="$(xv_region_sum "$region")"
  until "$@"; do
    somme="$(xv_region_sum "$region")"
    [ "$somme" = "$avant" ] || { avant="$somme"; ((++vus)); }
    if ((vus >= 3)) && ! xv_before "$start" 3; then
      "$@"
      return
    fi
    xv_before "$start" "$XV_PATIENCE" || echec "the game window changed $vus times in $XV_PATIENCE s: the game hangs"
    sleep 0.1
  done
}

# Watched for 2 s at least, and while an hourglass runs until the game has served what it was sent before: true
# when the window named closed.
se_ferme() {
  if [ -n "$SABLIER" ]; then
    attend_ou_servi fermee "$1"
  else
    xv_wait_gone "$1" 3
  fi
}

SKIPPED=77

# Before the display: Xvfb there, or the test is skipped; the other tools and the built files there, or it
# fails; the artefacts folder emptied.
prepare() {
  local missing f
  if ! command -v Xvfb >/dev/null; then
    echo "e2e $TEST: skipped: no Xvfb to start a display with (Debian package xvfb)"
    exit "$SKIPPED"
  fi
  xv_require "e2e $TEST" "$build" xauth mcookie xdpyinfo xprop xwininfo openbox xdotool import convert sqlite3
  rm -rf "$artefacts"
  mkdir -p "$artefacts"
}

# The test itself on a display of its own, run again inside it; skipped when no display could be started.
joue() {
  local rc=0
  xv_in_display "$0" "$build" || rc=$?
  if [ "$rc" -eq 125 ]; then
    echo "e2e $TEST: skipped: no virtual display could be started (the reasons above)"
    rc=$SKIPPED
  fi
  exit "$rc"
}

# Why the run stops, with what a reader needs: the screen, the windows and their stack, the program's output.
echec() {
  echo "e2e $TEST: $*" >&2
  xv_shoot "$artefacts/echec.png" 2>/dev/null || true
  echo "e2e $TEST: windows of the game on screen:" >&2
  xv_windows | sed 's/^/  /' >&2
  echo "e2e $TEST: stack of managed windows, top first:" >&2
  xv_stack_report >&2
  echo "e2e $TEST: screenshot $artefacts/echec.png; the program's output:" >&2
  kill "${XV_PID:-}" 2>/dev/null || true
  cat "$artefacts/parolix.log" >&2 || true
  exit 1
}

# A step reached: said, and shot as the next numbered screenshot.
PHASE=0
phase() {
  PHASE=$((PHASE + 1))
  echo "e2e $TEST: $1"
  xv_shoot "$artefacts/$(printf %02d "$PHASE")-$2.png"
}

# Takes the game window as the origin of the next clicks.
vers_jeu() { xv_origin "$jeu" "$JEU_HAUTEUR" || echec "the game window is gone"; }

fin_de_test() {
  kill "${XV_PID:-}" 2>/dev/null || true
  rm -rf "${work:-}"
}

# The built game started in the working folder given, its output in the artefacts; sets XV_PID.
lance_jeu() {
  # On a real X server libxkbcommon-x11 gives strndup a string with no NUL from an X reply; ASan's strict
  # string checks stop the program there, inside that library, so a sanitizer run leaves them off here.
  [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
  xv_start_game "$build" "$1" "$artefacts/parolix.log"
}

# The game started in a fresh working folder, up to its window; sets work, jeu and the click origin.
demarre() {
  work="$(xv_workdir "$here" "$build")"
  trap fin_de_test EXIT
  # A step that fails where no check expected it still says where.
  set -E
  trap '((BASH_SUBSHELL)) || echec "unexpected failure in ${FUNCNAME[0]:-the script}, line $LINENO: $BASH_COMMAND"' ERR
  lance_jeu "$work"
  jeu="$(xv_wait_window 'niveau' "$XV_PATIENCE")" || echec "no game window within $XV_PATIENCE s"
  local titre
  titre="$(xdotool getwindowname "$jeu")"
  [[ "$titre" == *"niveau Expert"* ]] || echec "the window title '$titre' does not name the level Expert"
  vers_jeu
  phase "game window: $titre" fenetre
}

# Jeu > Chronomètre by mouse, the scroll bar's left arrow down to 10 s, OK. A function named as the argument,
# if any, looks at the dialog first.
reflexion_courte() {
  local dlg i
  vers_jeu
  xv_menu 1 2 3 || echec "the menu Jeu > Chronomètre could not be reached"
  dlg="$(xv_wait_window '^Temps de r' "$XV_PATIENCE")" || echec "the menu Chronomètre opened no reflection-time dialog"
  [ -z "${1:-}" ] || "$1" "$dlg"
  xv_origin "$dlg"
  for ((i = 0; i < 20; i++)); do xv_click $REGLEUR_GAUCHE 0.05; done
  phase "reflection time set to 10 s" reglage
  xv_click $REGLAGE_OK
  xv_wait_gone '^Temps de r' "$XV_PATIENCE" || echec "OK left the reflection-time dialog open"
  vers_jeu
}

# A round from "Distribution" to its claim dialog, whose id goes into dlg: "Distribution", then the player's
# letters in turn, a click every 1.2 s, the windows looked at between. Clicks while a round ends, or while the
# computer draws or thinks, are dropped by the game, and a slow turn is drawn by the game's own watchdog. The
# claim's hourglass started after the last look that found no claim dialog: SABLIER is set from it.
tirage() {
  local i=0 clics=("$DISTRIBUTION" "$CONSONNE" "$VOYELLE" "$CONSONNE" "$VOYELLE") fenetres wid nom start=$SECONDS
  local vu=$SECONDS regard prochain=0 maintenant
  SABLIER=""
  vers_jeu
  while xv_before "$start" "$DELAI_MANCHE"; do
    kill -0 "$XV_PID" 2>/dev/null || echec "the program ended during the draw"
    regard=$SECONDS
    fenetres="$(xv_windows)"
    while read -r wid nom; do
      [[ "$nom" =~ $ANNONCE ]] && { dlg="$wid" SABLIER=$((vu - AFFICHAGE)); return 0; }
      [ "$wid" = "$jeu" ] || echec "a window other than a claim dialog opened during the draw: $wid $nom"
    done <<<"$fenetres"
    vu=$regard
    maintenant="$(xv_ms)"
    if ((maintenant >= prochain)); then
      prochain=$((maintenant + 1200))
      xv_click ${clics[i++ % 5]}
    fi
    sleep 0.1
  done
  echec "no claim dialog within $DELAI_MANCHE s of the round's start"
}

# The letters of the tiles, all nine in order: the drawn letters as they came, almost never a word the database
# knows. The tiles take clicks from the moment the hourglass starts again; until then they do not turn red
# under the pointer, and that is what is waited for. A tile is as wide as its letter, an I about 12 pixels, so
# each is pointed at 8 pixels from its left edge. True once the ninth letter is on the answer row, the word whole
# and its hourglass stopped; false, SABLIER emptied, when the game's time-out may have ended the turn first.
epelle() {
  vers_jeu
  local region avant i=0 gauche x=$((XV_X + (270 + TUILES[0]) / 15 + 4)) y=$((XV_Y + 1400 / 15 + 113))
  region="$(xv_region $((270 + TUILES[0])) $((1400 + 1305)) 600 795)"
  avant="$(xv_region_sum "$region")"
  until [ "$(xv_region_sum "$region")" != "$avant" ]; do
    avant_sablier || echec "the tiles did not take the pointer before the game's time-out could come"
    xdotool mousemove $((x + i++ % 2 * 4)) "$y"
    sleep 0.1
  done
  local neuvieme vide
  neuvieme="$(xv_region $REPONSE_9)"
  vide="$(xv_region_sum "$neuvieme")"
  for gauche in "${TUILES[@]}"; do xv_click $((270 + gauche + 120)) $((1400 + 1305 + 400)) 0.2; done
  if attend_ou_servi changee "$neuvieme" "$vide"; then
    # Once the time-out may have come, the ninth letter can be the computer's: only the question that follows a
    # whole word of the player's tells.
    if avant_sablier || xv_wait_window '^ARBITRAGE$' "$XV_PATIENCE" >/dev/null; then
      SABLIER=""
      return 0
    fi
  elif avant_sablier; then
    echec "the game served the nine tile clicks, yet the answer row has no ninth letter: a click was lost"
  fi
  echo "e2e $TEST: the game's time-out may have ended the turn before the ninth letter: the round is left to it"
  SABLIER=""
  return 1
}

# The buttons of a standard message box, left to right, into BOUTONS; as many as said, or the run stops.
# A box just mapped may not be painted yet: it is looked at again for up to XV_PATIENCE s.
boutons_de() {
  local start=$SECONDS
  mapfile -t BOUTONS < <(xv_box_buttons "$2")
  until [ "${#BOUTONS[@]}" = "$3" ]; do
    xv_before "$start" "$XV_PATIENCE" || echec "$1 shows ${#BOUTONS[@]} buttons (at ${BOUTONS[*]}), not $3"
    sleep 0.2
    mapfile -t BOUTONS < <(xv_box_buttons "$2")
  done
}

# OK of the message window: its button sits at 1200, or 800 above the window's bottom when the text made it
# taller than its base height of 1850.
ok_message() {
  local haut
  xv_origin "$1" || echec "the message window went away"
  haut=$((XV_CH * 15 > 1850 ? XV_CH * 15 - 800 : 1200))
  xv_click 532 $((haut + 187))
}

# "Quitter" on the menu bar, then Oui, by a click, by Return (its default button) to the question, or by Return
# to whatever window has the keyboard then ("touche"), as said first; the program ends by itself, with status 0.
# A function named second, if any, looks at the question first. No hourglass runs once the claims are over.
quitte() {
  local boite
  SABLIER=""
  vers_jeu
  xv_menu 4 || echec "the menu Quitter could not be reached"
  boite="$(xv_wait_window '^FIN$' "$XV_PATIENCE")" || echec "Quitter asked no question"
  phase "quit question" quitter
  [ -z "${2:-}" ] || "$2" "$boite"
  case "$1" in
    clic)
      boutons_de "the quit question" "$boite" 2
      xv_click_at ${BOUTONS[0]}
      ;;
    clavier) xv_keys_to "$boite" Return ;;
    touche) xdotool key Return ;;
  esac
  fin_du_programme "Oui to quitting"
}

# The program ends by itself after what is named, with status 0.
fin_du_programme() {
  local start=$SECONDS rc=0
  while kill -0 "$XV_PID" 2>/dev/null; do
    xv_before "$start" "$XV_PATIENCE" || echec "the program still runs $XV_PATIENCE s after $1"
    sleep 0.1
  done
  wait "$XV_PID" || rc=$?
  [ "$rc" -eq 0 ] || echec "the program ended with status $rc after $1"
}
