#!/usr/bin/env bash
# Builds everything and runs all tests: once in an optimised Release build (the optimiser finds
# warnings a Debug build never shows, and warnings are errors), once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Widget tests run on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j2
  ctest --test-dir "$dir" --output-on-failure -j2
}

run_suite build-release -DCMAKE_BUILD_TYPE=Release
if [ "${QX_SKIP_SANITIZERS:-0}" != "1" ]; then
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON -DQX_BUILD_BENCH=OFF
fi
