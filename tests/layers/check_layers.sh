#!/usr/bin/env bash
# Fails on an include that points up a layer (app -> game -> dictionaries -> services -> platform) or on a Qt
# header outside the Qt backend. Usage: check_layers.sh [repository root, default the one holding this script]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"

# What each folder may include from the repository; a header named without a folder is a sibling.
game_base="platform/runtime platform/embed platform/text services"
declare -A allowed=(
  [platform/runtime]="platform/runtime"
  [platform/embed]="platform/embed"
  [platform/text]="platform/text"
  [platform/chm]="platform/text platform/chm"
  [platform/headless]="platform/runtime platform/headless"
  [platform/qt]="platform/runtime platform/embed platform/chm platform/qt"
  [services]="$game_base"
  [dictionaries]="$game_base dictionaries"
  [game]="$game_base dictionaries game"
  [app]="$game_base dictionaries game app"
)

status=0
for folder in "${!allowed[@]}"; do
  [ -d "$root/$folder" ] || continue
  { grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' \
      "$root/$folder" || true; } | sed "s#^$root/##" |
    awk -v folder="$folder" -v allowed="${allowed[$folder]}" '
      BEGIN { n = split(allowed, ok, " ") }
      {
        split($0, part, ":")
        where = part[1] ":" part[2]
        target = $0
        sub(/^[^:]*:[^:]*:[^"<]*["<]/, "", target)
        sub(/[">].*$/, "", target)
        if (target ~ /^Q[A-Za-z]*(\/|$)/ && folder != "platform/qt") {
          print where ": includes Qt (" target "), which only platform/qt may"; bad = 1; next
        }
        if (target ~ /(^|\/)\.\.(\/|$)/) {
          print where ": includes \"" target "\", a path that climbs out of its folder"; bad = 1; next
        }
        if (target !~ /^(platform|services|dictionaries|game|app|tests|tools|resources)\//) next
        for (i = 1; i <= n; ++i) if (index(target, ok[i] "/") == 1) next
        print where ": includes \"" target "\", which " folder " may not use"; bad = 1
      }
      END { exit bad }' >&2 || status=1
done
exit "$status"
