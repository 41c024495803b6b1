#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in the player's own folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# The player's word lists and database live here; later runs keep his additions. Said before the long build.
if [ -n "${XDG_DATA_HOME:-}" ]; then
  data="$XDG_DATA_HOME"
elif [ -n "${HOME:-}" ]; then
  data="$HOME/.local/share"
else
  echo "run.sh : aucun dossier personnel trouvé (HOME et XDG_DATA_HOME sont vides ou absents)." >&2
  echo "Le jeu garde vos listes de mots dans \$XDG_DATA_HOME/parolix ou \$HOME/.local/share/parolix :" >&2
  echo "définissez l'une des deux variables, par exemple : HOME=/home/moi ./run.sh" >&2
  exit 1
fi
work="$data/parolix"
if ! mkdir -p "$work" 2>/dev/null; then
  echo "run.sh : impossible de créer le dossier du joueur $work (droits d'écriture ?)." >&2
  exit 1
fi

"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"

for f in lisezmoi.txt dico2.TXT dico3.TXT dico4.TXT dico5.TXT dico6.TXT dico7.TXT dico8.TXT dico9.TXT; do
  [ -e "$work/$f" ] || cp "$here/resources/data/$f" "$work/$f"
done
[ -e "$work/kvr.mdb" ] || cp "$here/build/kvr.mdb" "$work/kvr.mdb"
cd "$work"
exec "$here/build/parolix" "$@"
