#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in the player's own folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"

# The player's word lists and database live here; later runs keep his additions.
work="${XDG_DATA_HOME:-$HOME/.local/share}/parolix"
mkdir -p "$work"
for f in lisezmoi.txt dico2.TXT dico3.TXT dico4.TXT dico5.TXT dico6.TXT dico7.TXT dico8.TXT dico9.TXT; do
  [ -e "$work/$f" ] || cp "$here/resources/data/$f" "$work/$f"
done
[ -e "$work/kvr.mdb" ] || cp "$here/build/kvr.mdb" "$work/kvr.mdb"
cd "$work"
exec "$here/build/parolix" "$@"
