#!/usr/bin/env bash
# Screenshot of the game window for the README: runs the built program under Xvfb, saves docs/jeu.png.
# Builds nothing. Needs xvfb-run and xauth (xvfb, xauth), import (imagemagick) and xdotool.
# Usage: scripts/screenshot.sh [build folder, default build] [output, default docs/jeu.png]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
out="${2:-$here/docs/jeu.png}"
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac

# Inside the virtual display: start the game, wait for its window, shoot, quit.
if [ "${PAROLIX_SCREENSHOT_INSIDE:-0}" = 1 ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cp "$here"/resources/data/* "$work/"
  cp "$build/kvr.mdb" "$work/"
  cd "$work"
  "$build/parolix" &
  pid=$!
  # The loading screen reads the word lists first; the game window's title holds the level.
  wid=""
  for _ in $(seq 1 120); do
    wid="$(xdotool search --name 'niveau' 2>/dev/null | head -n 1 || true)"
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "screenshot: the program ended before its game window showed" >&2; exit 1; }
    sleep 0.5
  done
  if [ -z "$wid" ]; then
    kill "$pid"
    echo "screenshot: no game window after 60 seconds" >&2
    exit 1
  fi
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  # A click at a point of the game window's client area given in twips; the menu bar sits above it.
  menu=$((HEIGHT - 6870 / 15))
  clic() { xdotool mousemove --window "$wid" $(($1 / 15)) $(($2 / 15 + menu)) click 1; sleep "$3"; }
  # A round under way: "Distribution", then a few letters of the player's, each answered by the computer.
  clic 1560 5890 2
  clic 1740 5225 2.5
  clic 1695 4640 2.5
  clic 1740 5225 2.5
  mkdir -p "$(dirname "$out")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
  # The game would ask before quitting; the shot is taken, so it is simply stopped.
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "screenshot: $out"
  exit 0
fi

missing=()
for tool in xvfb-run xauth import xdotool; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "screenshot: missing ${missing[*]}; install the Debian packages xvfb xauth imagemagick xdotool" >&2
  exit 1
fi
for f in "$build/parolix" "$build/kvr.mdb"; do
  [ -e "$f" ] || { echo "screenshot: $f is missing; build the game first (scripts/build.sh)" >&2; exit 1; }
done

PAROLIX_SCREENSHOT_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$out"
