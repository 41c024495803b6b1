#!/usr/bin/env bash
# run.sh with no home folder to be found: a clear message and a failure, at once, before any install or build.
set -uo pipefail
run="$(cd "$(dirname "$0")/../.." && pwd)/run.sh"
echec=0
for cas in "env -u HOME -u XDG_DATA_HOME" "env HOME= XDG_DATA_HOME="; do
  # Should the check be gone, the timeout keeps the game from starting for good.
  sortie="$($cas timeout 20 "$run" 2>&1 </dev/null)"
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -q "aucun dossier personnel trouvé" <<<"$sortie" || grep -q "unbound variable" <<<"$sortie"; then
    echo "ÉCHEC ($cas) : code $rc, sortie :"
    echo "$sortie"
    echec=1
  fi
done
exit "$echec"
