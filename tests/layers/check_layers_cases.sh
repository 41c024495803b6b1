#!/usr/bin/env bash
# The layer check itself: on a small tree, each include below is refused or accepted as its layer allows.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

failures=0
# file, the line it holds, whether the check must refuse it
while IFS='|' read -r file line refused; do
  tree="$tmp/tree"
  rm -rf "$tree" && mkdir -p "$tree/$(dirname "$file")"
  printf '// A case.\n%s\n' "$line" >"$tree/$file"
  if "$check" "$tree" 2>/dev/null; then got=no; else got=yes; fi
  if [ "$got" != "$refused" ]; then
    echo "$file with $line: refused=$got, expected $refused" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
services/msg1.cpp|#include "game/jeu.h"|yes
services/attente.cpp|#include "dictionaries/listes.h"|yes
dictionaries/mot_absent.cpp|#include "game/jeu1.h"|yes
game/menus.cpp|#include "app/demarrage.h"|yes
game/jeu.cpp|#include "platform/headless/headless_backend.h"|yes
game/jeu.cpp|#  include  <game/../app/demarrage.h>|yes
services/son.cpp|#include "../game/jeu.h"|yes
platform/runtime/form.cpp|#include "services/init.h"|yes
platform/runtime/form.cpp|#include <QWidget>|yes
platform/headless/headless_backend.cpp|#include <QtCore/QString>|yes
app/demarrage.cpp|#include "game/jeu.h"|no
game/arbitrage.cpp|#include "dictionaries/mot_absent.h"|no
dictionaries/listes.cpp|#include "services/init.h"|no
services/son.cpp|#include "platform/embed/resources.h"|no
platform/qt/look.cpp|#include <QWidget>|no
game/jeu.cpp|#include <string>|no
game/jeu.cpp|int x;|no
CASES
exit $((failures > 0))
