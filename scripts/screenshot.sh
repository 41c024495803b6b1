#!/usr/bin/env bash
# Screenshot of the game window for the README: runs the built program under Xvfb and Openbox, saves docs/jeu.png.
# Builds nothing. Needs the packages that scripts/install-deps.sh installs for the real-program tests.
# Usage: scripts/screenshot.sh [build folder, default build] [output, default docs/jeu.png]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
out="${2:-$here/docs/jeu.png}"
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
source "$here/scripts/lib-xvfb.sh"

# Inside the virtual display: start the game, wait for its window, shoot, quit.
if [ "${XV_INSIDE:-0}" = 1 ]; then
  work="$(xv_workdir "$here" "$build")"
  log="$(mktemp)"
  trap 'rm -rf "$work" "$log"' EXIT
  xv_start_game "$build" "$work" "$log"
  # The loading screen reads the word lists first; the game window's title holds the level.
  if ! wid="$(xv_wait_window 'niveau' 60)"; then
    kill "$XV_PID" 2>/dev/null || true
    echo "screenshot: no game window (the program's output follows)" >&2
    cat "$log" >&2
    exit 1
  fi
  xv_origin "$wid" 6870
  # A round under way: "Distribution", then a few letters of the player's, each answered by the computer.
  xv_click 1560 5890 2
  xv_click 1740 5225 2.5
  xv_click 1695 4640 2.5
  xv_click 1740 5225 2.5
  mkdir -p "$(dirname "$out")"
  xv_shoot "$out" "$XV_FRAME"
  # The game would ask before quitting; the shot is taken, so it is simply stopped.
  kill "$XV_PID"
  wait "$XV_PID" 2>/dev/null || true
  echo "screenshot: $out"
  exit 0
fi

xv_require screenshot "$build" Xvfb xauth mcookie xdpyinfo xprop xwininfo openbox import xdotool

rc=0
xv_in_display "$0" "$build" "$out" || rc=$?
[ "$rc" -ne 125 ] || echo "screenshot: no virtual display could be started" >&2
exit "$rc"
