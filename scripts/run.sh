#!/usr/bin/env bash
# Builds qxtool and starts it on the simulated device. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j2 --target qxtool qxportio_sim qxportio_parport
exec build-release/bin/qxtool --simulate "$@"
