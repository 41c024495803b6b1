#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested; quick when all are there.
set -euo pipefail

PACKAGES=(
  g++ cmake make
  qt6-base-dev qt6-multimedia-dev libxcb1-dev libsqlite3-dev libchm-dev fp-utils
  # The help file's compiler runs in a Windows-1252 locale built from these sources (tools/compile_help.sh).
  locales
  fonts-liberation fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick sqlite3
  # Pictures of every format Qt can decode, SVG among them, so the help viewer is shown never to decode one.
  libqt6svg6
  # The real-program tests: a small standard window manager, and the tools that read window properties.
  openbox x11-utils
)
# Only needed to regenerate the committed resources (see tools/README.md) and to format the sources (.clang-format).
if [ "${PAROLIX_TOOLS:-0}" = 1 ]; then
  PACKAGES+=(espeak-ng sox wfrench hunspell-fr-classical fonts-noto-color-emoji clang-format
             tesseract-ocr tesseract-ocr-fra stardict-xmlittre dasher-data)
fi
# Only needed for scripts/fuzz.sh: clang with libFuzzer and its sanitizer runtimes.
if [ "${PAROLIX_FUZZ:-0}" = 1 ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
