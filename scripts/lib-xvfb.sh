# Shell helpers for the scripts that drive the built game under Xvfb with xdotool; sourced, never run.
# Positions are given as the game's designs give them, in twips (15 per pixel), from a window's client area.

XV_SCREEN="1024x768x24"

# The tools missing among those named, on one line; empty when all are there.
xv_missing() {
  local tool missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  echo "${missing[*]}"
}

# Runs a command inside a fresh virtual display, with XV_INSIDE=1 in its environment.
# Returns 125 when no display server could be started, else the command's own status.
xv_in_display() {
  local marker rc=0
  marker="$(mktemp -u)"
  XV_INSIDE=1 XV_MARKER="$marker" xvfb-run -a -s "-screen 0 $XV_SCREEN" "$@" || rc=$?
  [ -e "$marker" ] || return 125
  rm -f "$marker"
  return "$rc"
}

# Called first inside the display, so xv_in_display can tell a failed run from a display that never came.
xv_started() { : >"$XV_MARKER"; }

# A fresh working folder with the shipped data and the built database, as a player's first run has; prints it.
xv_workdir() {
  local repo="$1" build="$2" work
  work="$(mktemp -d)"
  cp "$repo"/resources/data/* "$work/"
  cp "$build/kvr.mdb" "$work/"
  echo "$work"
}

# Starts the built game in a working folder, its output in a log; sets XV_PID.
xv_start_game() {
  local build="$1" work="$2" log="$3"
  (cd "$work" && exec "$build/parolix") >"$log" 2>&1 &
  XV_PID=$!
}

# The visible windows, one a line: id and name; for failure reports.
xv_windows() {
  local wid
  for wid in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    echo "$wid $(xdotool getwindowname "$wid" 2>/dev/null)"
  done
}

# The first visible window whose name matches the extended regex. Names are read as getwindowname reads them:
# a frameless Qt window may set only _NET_WM_NAME, which xdotool's own search does not look at.
xv_find() {
  xv_windows | while read -r wid name; do
    if grep -qE -- "$1" <<<"$name"; then
      echo "$wid"
      break
    fi
  done
}

# Prints the id of the first visible window whose name matches, waiting up to the seconds given;
# fails at the deadline, or as soon as the game has ended.
xv_wait_window() {
  local wid i
  for ((i = 0; i < $2 * 4; i++)); do
    wid="$(xv_find "$1")"
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    kill -0 "${XV_PID:-$$}" 2>/dev/null || return 1
    sleep 0.25
  done
  return 1
}

# Waits up to the seconds given until no visible window's name matches.
xv_wait_gone() {
  local i
  for ((i = 0; i < $2 * 4; i++)); do
    [ -z "$(xv_find "$1")" ] && return 0
    sleep 0.25
  done
  return 1
}

# Takes a window as the origin of the next clicks. With no window manager the window is its client area,
# plus the menu bar above it when the client height in twips is given. Sets XV_X, XV_Y (client origin),
# XV_MENU (menu bar height) and XV_FRAME (the whole window, for a crop).
xv_origin() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  XV_MENU=0
  [ -n "${2:-}" ] && XV_MENU=$((HEIGHT - $2 / 15))
  XV_X=$X
  XV_Y=$((Y + XV_MENU))
  XV_FRAME="${WIDTH}x${HEIGHT}+${X}+${Y}"
}

# A click at a point of the origin's client area, in twips, then a pause in seconds.
xv_click() {
  xdotool mousemove $((XV_X + $1 / 15)) $((XV_Y + $2 / 15)) click 1
  sleep "${3:-0}"
}

# Opens the first menu of the origin's menu bar (its entries are then reached with the arrow keys).
xv_open_first_menu() {
  xdotool mousemove $((XV_X + 19)) $((XV_Y - XV_MENU / 2)) click 1
  sleep 0.5
}

# Gives a window the keyboard, then presses the keys named.
xv_keys_to() {
  local wid="$1"
  shift
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key "$@"
}

# A PNG of the whole screen, or of the crop given as WxH+X+Y.
xv_shoot() {
  if [ -n "${2:-}" ]; then
    import -window root -crop "$2" +repage "$1"
  else
    import -window root "$1"
  fi
}
