#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for its budget (ctest label "fuzz").
# Needs: PAROLIX_FUZZ=1 scripts/install-deps.sh. Budget per target: PAROLIX_FUZZ_SECONDS (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${PAROLIX_FUZZ_SECONDS:-60}"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-Wno-unknown-warning-option \
  -DPAROLIX_FUZZ=ON -DPAROLIX_TESTS=OFF -DPAROLIX_BENCH=OFF -DPAROLIX_FUZZ_SECONDS="$seconds"
cmake --build build-fuzz --target parolix_fuzz -j "$(nproc)"
# A leak or any sanitizer report is a failure, like a crash.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd build-fuzz
ctest --output-on-failure -L fuzz -j "$(nproc)" "$@"
