#!/usr/bin/env bash
# Runs every benchmark, then measures the real program between rounds: resident memory and idle CPU.
# Usage: scripts/bench.sh  (builds first; the real program needs Xvfb and Openbox)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

# Inside the virtual display: the game window waiting for "Distribution", where only its animation and
# blinker run.
if [ "${XV_INSIDE:-0}" = 1 ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cp "$here"/resources/data/* "$here/build/kvr.mdb" "$work/"
  cd "$work"
  QT_QPA_PLATFORM=xcb "$here/build/parolix" 2>/dev/null &
  pid=$!
  sleep 5
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  before=$(ticks)
  sleep 20
  after=$(ticks)
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  hz=$(getconf CLK_TCK)
  echo "== the real program between rounds"
  awk -v t=$((after - before)) -v hz="$hz" -v rss="$rss" \
    'BEGIN { printf "idle CPU: %.2f %% of one core over 20 s; resident memory: %.1f MB\n", 100 * t / hz / 20, rss / 1024 }'
  exit 0
fi
"$here/scripts/build.sh" >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
for bench in "$here"/build/tests/bench_*; do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2 2>/dev/null | grep -vE '^(\*\*\*WARNING|Running|Run on|CPU Caches|  L[123]|Load Average)' || true
done

# The program's own figures, on a display of their own.
source "$here/scripts/lib-xvfb.sh"
missing="$(xv_missing Xvfb xauth mcookie xdpyinfo xprop openbox)"
if [ -n "$missing" ]; then
  echo "== the real program: skipped (missing $missing)"
  exit 0
fi
rc=0
xv_in_display "$0" || rc=$?
if [ "$rc" -eq 125 ]; then
  echo "== the real program: skipped (no virtual display could be started)"
  rc=0
fi
exit "$rc"
