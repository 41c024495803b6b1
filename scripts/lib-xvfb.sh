# Shell helpers for the scripts that drive the built game on a virtual display under a window manager; sourced.
# Positions are given as the game's designs give them, in twips (15 per pixel), from a window's client area.

XV_SCREEN="1024x768x24"
# Seconds allowed to the display server, then to the window manager, to come up, and to a window to answer what
# was done to it: only a hang reaches them, also on a loaded machine or under the sanitizers.
XV_SERVER_DEADLINE=60
XV_WM_DEADLINE=60
XV_PATIENCE=60

# The tools missing among those named, on one line; empty when all are there.
xv_missing() {
  local tool missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  echo "${missing[*]}"
}

# Stops the script, saying what is missing, unless the tools named and the built game are all there.
xv_require() {
  local who="$1" build="$2" missing f
  shift 2
  missing="$(xv_missing "$@")"
  if [ -n "$missing" ]; then
    echo "$who: missing $missing; scripts/install-deps.sh installs them" >&2
    exit 1
  fi
  for f in "$build/parolix" "$build/kvr.mdb"; do
    [ -e "$f" ] || { echo "$who: $f is missing; build the game first (scripts/build.sh)" >&2; exit 1; }
  done
}

# True within the seconds given from the start value of SECONDS given first.
xv_before() { [ $((SECONDS - $1)) -lt "$2" ]; }

# The time in milliseconds, for what whole seconds are too coarse to pace.
xv_ms() {
  local t="${EPOCHREALTIME/[.,]/}"
  echo $((t / 1000))
}

# Starts Xvfb on a display number it picks itself (-displayfd), with a cookie of its own, and waits until it
# answers. Sets DISPLAY, XAUTHORITY and XV_XVFB_PID; on failure says why on stderr and returns 1.
xv_server_start() {
  local dir="$1" cookie number="" start=$SECONDS
  export XAUTHORITY="$dir/Xauthority"
  : >"$XAUTHORITY"
  : >"$dir/xvfb.num"
  cookie="$(mcookie)"
  # The server takes every cookie of its file whatever the display named; clients look theirs up by number.
  xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
  Xvfb -displayfd 3 -screen 0 "$XV_SCREEN" -nolisten tcp -auth "$XAUTHORITY" 3>"$dir/xvfb.num" 2>"$dir/xvfb.err" &
  XV_XVFB_PID=$!
  while xv_before "$start" "$XV_SERVER_DEADLINE"; do
    read -r number <"$dir/xvfb.num" || true
    [ -n "$number" ] && break
    kill -0 "$XV_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$number" ]; then
    kill -0 "$XV_XVFB_PID" 2>/dev/null && echo "Xvfb gave no display number within $XV_SERVER_DEADLINE s" >&2 ||
      echo "Xvfb stopped before giving a display number" >&2
    sed 's/^/  Xvfb: /' "$dir/xvfb.err" >&2
    return 1
  fi
  export DISPLAY=":$number"
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
  until xdpyinfo >/dev/null 2>&1; do
    if ! xv_before "$start" "$XV_SERVER_DEADLINE" || ! kill -0 "$XV_XVFB_PID" 2>/dev/null; then
      echo "Xvfb on $DISPLAY does not answer (xdpyinfo fails)" >&2
      sed 's/^/  Xvfb: /' "$dir/xvfb.err" >&2
      return 1
    fi
    sleep 0.1
  done
}

# Starts Openbox with Debian's stock configuration, its own files kept in the folder given, and waits until it
# manages the screen. Sets XV_WM_PID; on failure says why on stderr and returns 1.
xv_wm_start() {
  local dir="$1" start=$SECONDS config=() check
  [ -f /etc/xdg/openbox/rc.xml ] && config=(--config-file /etc/xdg/openbox/rc.xml)
  XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" openbox "${config[@]}" >"$dir/openbox.log" 2>&1 &
  XV_WM_PID=$!
  while xv_before "$start" "$XV_WM_DEADLINE"; do
    check="$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')"
    [ -n "$check" ] && [[ "$(xprop -id "$check" -notype _NET_WM_NAME 2>/dev/null)" == *Openbox* ]] && return 0
    kill -0 "$XV_WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$XV_WM_PID" 2>/dev/null; then
    echo "Openbox did not take the screen of $DISPLAY within $XV_WM_DEADLINE s; its output:" >&2
  else
    echo "Openbox stopped before it took the screen of $DISPLAY; its output:" >&2
  fi
  sed 's/^/  openbox: /' "$dir/openbox.log" >&2
  return 1
}

# Stops what xv_in_display started, each by its own process id.
xv_display_stop() {
  local pid
  for pid in "${XV_CHILD:-}" "${XV_WM_PID:-}" "${XV_XVFB_PID:-}"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  XV_CHILD="" XV_WM_PID="" XV_XVFB_PID=""
  [ -z "${XV_DIR:-}" ] || rm -rf "$XV_DIR"
}

# Runs a command on a fresh virtual display with Openbox managing it, XV_INSIDE=1 in its environment.
# Returns 125 when no display server could be started (the reason printed), else the command's own status.
# Owns the calling shell's EXIT, INT and TERM traps: the server and the window manager go on every exit path.
xv_in_display() {
  local rc=0 try
  XV_DIR="$(mktemp -d)"
  trap xv_display_stop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  # A second try only for a server that failed to come; the reason of each failure is printed.
  for try in 1 2; do
    xv_server_start "$XV_DIR" && break
    kill "$XV_XVFB_PID" 2>/dev/null || true
    wait "$XV_XVFB_PID" 2>/dev/null || true
    XV_XVFB_PID=""
    [ "$try" = 2 ] && return 125
  done
  xv_wm_start "$XV_DIR" || return 1
  # In the background, so that a signal is served at once and not after the command ends.
  XV_INSIDE=1 "$@" &
  XV_CHILD=$!
  wait "$XV_CHILD" || rc=$?
  XV_CHILD=""
  return "$rc"
}

# A fresh working folder with the shipped data and the built database, as a player's first run has; prints it.
xv_workdir() {
  local repo="$1" build="$2" work
  work="$(mktemp -d)"
  cp "$repo"/resources/data/* "$work/"
  cp "$build/kvr.mdb" "$work/"
  echo "$work"
}

# Starts the built game in a working folder, its output in a log; sets XV_PID. Qt gets no desktop's theme or
# style, so the standard boxes look the same on every machine.
xv_start_game() {
  local build="$1" work="$2" log="$3"
  (cd "$work" && exec env -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP \
    -u DESKTOP_SESSION -u KDE_FULL_SESSION QT_QPA_PLATFORM=xcb "$build/parolix") >"$log" 2>&1 &
  XV_PID=$!
}

# The game's visible top-level windows, one a line: id and name. Names are read as getwindowname reads them:
# a frameless Qt window may set only _NET_WM_NAME, which xdotool's own name search does not look at.
xv_windows() {
  local wid
  for wid in $(xdotool search --onlyvisible --classname '^parolix$' 2>/dev/null); do
    echo "$wid $(xdotool getwindowname "$wid" 2>/dev/null)"
  done
}

# The first visible window of the game whose name matches the extended regex.
xv_find() {
  local wid name fenetres
  fenetres="$(xv_windows)"
  while read -r wid name; do
    [[ "$name" =~ $1 ]] && { echo "$wid"; return 0; }
  done <<<"$fenetres"
  return 0
}

# Prints the id of the first visible window whose name matches, waiting up to the seconds given;
# fails at the deadline, or as soon as the game has ended.
xv_wait_window() {
  local wid start=$SECONDS
  while xv_before "$start" "$2"; do
    wid="$(xv_find "$1")"
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    kill -0 "${XV_PID:-$$}" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# True while the window is mapped and viewable.
xv_shown() { [[ "$(xwininfo -id "$1" 2>/dev/null)" == *"Map State: IsViewable"* ]]; }

# Waits up to the seconds given until the window given has the keyboard.
xv_wait_active() {
  local start=$SECONDS
  until [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; do
    xv_before "$start" "$2" || return 1
    sleep 0.1
  done
}

# Waits up to the seconds given until no visible window's name matches.
xv_wait_gone() {
  local start=$SECONDS
  while xv_before "$start" "$2"; do
    [ -z "$(xv_find "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

# A window's client area on the screen (XV_CX, XV_CY, XV_CW, XV_CH: inside any frame) and its whole outer
# rectangle with the window manager's frame (XV_FX, XV_FY, XV_FW, XV_FH; XV_FL, XV_FR, XV_FT, XV_FB the frame's
# sides). Fails when the window is gone.
xv_geometry() {
  local info extents
  info="$(xwininfo -id "$1" 2>/dev/null)" || return 1
  eval "$(awk '/Absolute upper-left X/ {print "XV_CX=" $NF} /Absolute upper-left Y/ {print "XV_CY=" $NF}
    /^ *Width:/ {print "XV_CW=" $NF} /^ *Height:/ {print "XV_CH=" $NF}' <<<"$info")"
  extents="$(xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')"
  IFS=, read -r XV_FL XV_FR XV_FT XV_FB <<<"${extents:-0,0,0,0}"
  XV_FX=$((XV_CX - XV_FL))
  XV_FY=$((XV_CY - XV_FT))
  XV_FW=$((XV_CW + XV_FL + XV_FR))
  XV_FH=$((XV_CH + XV_FT + XV_FB))
}

# Takes a window as the origin of the next clicks: its client area, below its menu bar when the client height
# in twips is given. Sets XV_X, XV_Y (client origin), XV_W, XV_MENU (menu bar height) and XV_FRAME (the window
# without the window manager's frame, for a crop).
xv_origin() {
  xv_geometry "$1" || return 1
  XV_MENU=0
  [ -n "${2:-}" ] && XV_MENU=$((XV_CH - $2 / 15))
  XV_X=$XV_CX
  XV_Y=$((XV_CY + XV_MENU))
  XV_W=$XV_CW
  XV_FRAME="${XV_CW}x${XV_CH}+${XV_CX}+${XV_CY}"
}

# A click at a point of the origin's client area, in twips, then a pause in seconds.
xv_click() {
  xdotool mousemove $((XV_X + $1 / 15)) $((XV_Y + $2 / 15)) click 1
  sleep "${3:-0}"
}

# A region of the origin's client area given in twips, left, top, width and height, as WxH+X+Y on the screen.
xv_region() { echo "$(($3 / 15))x$(($4 / 15))+$((XV_X + $1 / 15))+$((XV_Y + $2 / 15))"; }

# A click at a point of the screen, in pixels.
xv_click_at() { xdotool mousemove "$1" "$2" click 1; }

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

# A checksum of the pixels of a screen region WxH+X+Y, to see it change.
xv_region_sum() { import -window root -crop "$1" +repage rgb:- | md5sum | cut -d' ' -f1; }

# Waits up to the seconds given until a region's checksum differs from the one given.
xv_wait_change() {
  local start=$SECONDS
  while xv_before "$start" "$3"; do
    [ "$(xv_region_sum "$1")" != "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# The window a window is owned by (WM_TRANSIENT_FOR), in decimal; empty when it has none.
xv_owner() {
  local id
  id="$(xprop -id "$1" -notype WM_TRANSIENT_FOR 2>/dev/null | awk '/window id/ {print $NF}')"
  if [ -n "$id" ]; then echo $((id)); fi
}

# The managed windows from the bottom of the stack to its top, in decimal, one a line.
xv_stacking() {
  local id
  for id in $(xprop -root -notype _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# *//p' | tr ',' ' '); do
    echo $((id))
  done
}

# True when the first window lies higher in the stack than the second.
xv_above() {
  local order
  order="$(xv_stacking | grep -nxE -- "$1|$2")"
  [ "$(tail -n1 <<<"$order" | cut -d: -f2)" = "$1" ] && [ "$(wc -l <<<"$order")" = 2 ]
}

# The stack, top first, with names, for failure reports.
xv_stack_report() {
  local wid
  for wid in $(xv_stacking | tac); do
    printf '  0x%x %s\n' "$wid" "$(xdotool getwindowname "$wid" 2>/dev/null)"
  done
}

# The centres of the entries of the origin's menu bar, in pixels from the client's left edge, into XV_ITEMS.
# The entries are read off the bar's picture: columns holding dark text, split where a gap is wider than a
# blank between two words of one entry ("Aide ?").
xv_menu_items() {
  XV_ITEMS=()
  # The pointer is taken off the bar first, where it would light an entry up.
  xdotool mousemove 0 0
  local crop="${XV_W}x${XV_MENU}+${XV_X}+$((XV_Y - XV_MENU))"
  mapfile -t XV_ITEMS < <(import -window root -crop "$crop" +repage png:- |
    convert png:- -colorspace gray -threshold 50% -negate -scale "${XV_W}x1!" txt:- | awk -F'[,:() ]+' '
      NR > 1 { ink = $3 > 0 }
      NR > 1 && ink { if (first == "" || $1 - last > 9) { if (first != "") print int((first + last) / 2); first = $1 } last = $1 }
      END { if (first != "") print int((first + last) / 2) }')
}

# The game's open drop-down menu, if any. Its type alone does not tell: Qt gives a menu opened again the type of a
# normal window; but the window manager frames no menu (override-redirect), and of those only a tooltip is not one.
xv_popup() {
  local wid type
  for wid in $(xdotool search --onlyvisible --classname '^parolix$' 2>/dev/null); do
    type="$(xprop -id "$wid" -notype _NET_WM_WINDOW_TYPE 2>/dev/null)"
    [[ "$type" =~ TOOLTIP ]] && continue
    if [[ "$type" =~ DROPDOWN_MENU|POPUP_MENU ]] ||
      [[ "$(xwininfo -id "$wid" 2>/dev/null)" == *"Override Redirect State: yes"* ]]; then
      echo "$wid"
      return 0
    fi
  done
  return 1
}

# Clicks entry k (from 1) of the origin's menu bar; with i and n, then entry i of the n entries of the menu it
# opens. Fails, saying why, when the bar does not show the entry or no menu opens.
xv_menu() {
  local k="$1" i="${2:-}" n="${3:-}" popup start=$SECONDS
  xv_menu_items
  if [ "${#XV_ITEMS[@]}" -lt "$k" ]; then
    echo "the menu bar shows ${#XV_ITEMS[@]} entries (at x ${XV_ITEMS[*]}), not $k or more" >&2
    return 1
  fi
  xv_click_at $((XV_X + XV_ITEMS[k - 1])) $((XV_Y - XV_MENU / 2))
  [ -n "$i" ] || return 0
  until popup="$(xv_popup)"; do
    xv_before "$start" "$XV_PATIENCE" || { echo "menu entry $k opened no menu within $XV_PATIENCE s" >&2; return 1; }
    sleep 0.1
  done
  xv_geometry "$popup"
  xv_click_at $((XV_CX + XV_CW / 2)) $((XV_CY + XV_CH * (2 * i - 1) / (2 * n)))
}

# The centres "x y" on the screen of the buttons of a standard message box, left to right. A button is a
# rectangle outlined on the box's background, told from the text and the icon by its size.
xv_box_buttons() {
  xv_geometry "$1" || return 1
  local crop="${XV_CW}x${XV_CH}+${XV_CX}+${XV_CY}" shot background
  shot="$(mktemp --suffix=.png)"
  import -window root -crop "$crop" +repage "$shot"
  background="$(convert "$shot" -format '%[pixel:p{1,1}]' info:)"
  convert "$shot" -fuzz 6% -fill white -opaque "$background" -fill black +opaque white -negate \
    -define connected-components:verbose=true -connected-components 8 null: |
    awk -v x0="$XV_CX" -v y0="$XV_CY" '$NF == "srgb(255,255,255)" {
      split($2, g, /[x+]/)
      if (g[1] >= 40 && g[1] <= 200 && g[2] >= 18 && g[2] <= 40) print x0 + g[3] + int(g[1] / 2), y0 + g[4] + int(g[2] / 2)
    }' | sort -n
  rm -f "$shot"
}

# Clicks the close button of a window's frame: in Openbox's stock layout and theme the title bar's last
# button, 12 pixels wide, 5 pixels from the frame's right edge.
xv_click_close_box() {
  xv_geometry "$1" || return 1
  xv_click_at $((XV_FX + XV_FW - 11)) $((XV_FY + XV_FT / 2))
}
