# The checks of a window the game opens over another: owned by it, placed as the game places it, kept above it
# after a click on it, and, without a close box, kept open on a close request. A failed check is noted and the
# play goes on; the test fails at its end with the list. A claim dialog the game's time-out may have closed while
# it was looked at proves nothing either way (see avant_sablier). Sourced after tests/e2e/lib-partie.sh.

CONSTATS=()
# The rules that place a window, by name.
declare -A REGLES=([dialogue]="centred across its owner, its top a third of the owner's height down"
  [ecran]="centred on the screen" [message]="200 and 800 twips right of and below its owner's corner")

# A failed check: said at once, with the windows and their stack, and a screenshot; kept for the summary.
constat() {
  local image
  image="$artefacts/constat-$((${#CONSTATS[@]} + 1)).png"
  xv_shoot "$image" 2>/dev/null || true
  CONSTATS+=("$* [$(basename "$image")]")
  {
    echo "e2e $TEST: FAILED: $*"
    echo "  stack of managed windows, top first:"
    xv_stack_report | sed 's/^/  /'
    echo "  screenshot: $image"
  } >&2
}

# A failed check of the window named, given by its id: noted while the window is still shown. A window gone
# meanwhile is itself the failure, unless the game's time-out may have closed it.
constat_sur() {
  local nom="$1" wid="$2"
  shift 2
  if xv_shown "$wid"; then
    constat "$@"
  elif avant_sablier; then
    constat "$nom went away while it was looked at"
  else
    echo "e2e $TEST: $nom closed while it was looked at, when the game's time-out may have closed it"
  fi
}

# A window for a message: its id in hex and its name, and what it is when it was never shown.
decrit() {
  [ "$1" = "${jeu:-}" ] && { printf 'the game window 0x%x' "$1"; return 0; }
  printf "0x%x '%s'" "$1" "$(xdotool getwindowname "$1" 2>/dev/null)"
  xv_shown "$1" || printf ', a window never shown (the group leader Qt gives a window shown with no parent)'
}

# WM_TRANSIENT_FOR names the window it is shown over.
proprietaire() {
  local nom="$1" wid="$2" chef="$3" vu
  vu="$(xv_owner "$wid")"
  [ "$vu" = "$chef" ] && return 0
  constat_sur "$nom" "$wid" \
    "$nom is not owned by $(decrit "$chef"): its WM_TRANSIENT_FOR is $([ -n "$vu" ] && decrit "$vu" || echo unset)"
}

# Where the game puts a window by the rule named, as "left top" of its outer rectangle. Then come the outer
# rectangles, left, top, width and height, of the window and of its owner.
attendu() {
  local w h
  case "$1" in
    dialogue) echo $(($6 + ($8 - $4) / 2)) $(($7 + $9 / 3)) ;;
    ecran) read -r w h < <(xdotool getdisplaygeometry) && echo $(((w - $4) / 2)) $(((h - $5) / 2)) ;;
    message) echo $(($6 + 200 / 15)) $(($7 + 800 / 15)) ;;
  esac
}

# The window's outer rectangle, frame included, lies where the game places it, to the pixel the game's twips
# round to; "dessus": its centre lies over the owner.
placement() {
  local nom="$1" wid="$2" chef="$3" regle="$4" f c x y dx=1 dy=1
  xv_geometry "$chef" || return 0
  c=("$XV_FX" "$XV_FY" "$XV_FW" "$XV_FH")
  xv_geometry "$wid" || { constat_sur "$nom" "$wid"; return 0; }
  f=("$XV_FX" "$XV_FY" "$XV_FW" "$XV_FH")
  local ici="$nom lies at ${f[0]},${f[1]} (${f[2]}x${f[3]} with its frame)" sous
  sous="$(decrit "$chef") at ${c[0]},${c[1]} (${c[2]}x${c[3]})"
  if [ "$regle" = dessus ]; then
    x=$((f[0] + f[2] / 2)) y=$((f[1] + f[3] / 2))
    ((x >= c[0] && x < c[0] + c[2] && y >= c[1] && y < c[1] + c[3])) ||
      constat_sur "$nom" "$wid" "$ici: its centre $x,$y is not over $sous"
    return 0
  fi
  read -r x y < <(attendu "$regle" "${f[@]}" "${c[@]}")
  ((${f[0]} - x <= dx && x - ${f[0]} <= dx && ${f[1]} - y <= dy && y - ${f[1]} <= dy)) ||
    constat_sur "$nom" "$wid" \
      "$ici, not where the game places it, ${REGLES[$regle]}: expected $x,$y (± $dx,$dy) from $sous"
}

# A click on the owner, beside the window, leaves the window above it; watched for 2 s at least. A window found
# under its owner is brought back up so that the play can go on.
reste_dessus() {
  local nom="$1" wid="$2" chef="$3" start
  xv_geometry "$chef" || return 0
  local x=$((XV_CX + 5)) y=$((XV_CY + XV_CH - 5)) cx=$XV_CX cw=$XV_CW
  xv_geometry "$wid" || return 0
  # The bottom left corner of the owner, or its bottom right one when the window covers that.
  ((x >= XV_FX && x < XV_FX + XV_FW && y >= XV_FY && y < XV_FY + XV_FH)) && x=$((cx + cw - 5))
  xv_click_at "$x" "$y"
  start=$SECONDS
  while xv_before "$start" 3; do
    if ! xv_above "$wid" "$chef"; then
      constat_sur "$nom" "$wid" "after a click on $(decrit "$chef") at $x,$y, $nom is no longer above it"
      xv_shown "$wid" || return 0
      xdotool windowactivate "$wid" 2>/dev/null || true
      start=$SECONDS
      until xv_above "$wid" "$chef"; do
        xv_before "$start" "$XV_PATIENCE" || echec "$nom could not be brought back above $(decrit "$chef")"
        sleep 0.1
      done
      return 0
    fi
    sleep 0.1
  done
}

# A close request from the window manager (Alt+F4, Openbox's key for it) to a window whose design has no close
# box: the window stays (watched as se_ferme watches). Returns 1 when it closed, the failure noted. Returns 2 when
# the request could not be made 5 s ahead of the game's time-out, or the window closed before it or at a moment the
# time-out may have closed it: nothing is proved then, and the caller asks again at the window's next opening.
garde_sans_case() {
  local nom="$1" wid="$2" motif="$3" start=$SECONDS
  xdotool windowactivate "$wid" 2>/dev/null || true
  while [ "$(xdotool getactivewindow 2>/dev/null)" != "$wid" ] || ! avant_sablier 5; do
    fermee "$motif" && { constat_sur "$nom" "$wid"; return 2; }
    if ! avant_sablier 5; then
      echo "e2e $TEST: the game's time-out nears: the close request waits for the next opening of $nom"
      return 2
    fi
    xv_before "$start" "$XV_PATIENCE" ||
      { constat "$nom could not be given the keyboard for a close request"; return 0; }
    sleep 0.1
  done
  xdotool key alt+F4
  se_ferme "$motif" || return 0
  if ! avant_sablier; then
    echo "e2e $TEST: $nom closed when the game's time-out may have closed it: the close request is tried again at" \
      "its next opening"
    return 2
  fi
  constat "a close request from the window manager (Alt+F4) closed $nom, whose design has no close box"
  return 1
}

# All three checks of a window just opened over its owner, by the placing rule named (see placement).
verifie_fenetre() {
  proprietaire "$1" "$2" "$3"
  placement "$@"
  reste_dessus "$1" "$2" "$3"
}

# The summary: passes when no check failed.
bilan() {
  if [ "${#CONSTATS[@]}" -eq 0 ]; then
    echo "e2e $TEST: every window check passed"
    return 0
  fi
  echo "e2e $TEST: ${#CONSTATS[@]} window checks failed (screenshots in $artefacts):" >&2
  printf '  - %s\n' "${CONSTATS[@]}" >&2
  return 1
}
