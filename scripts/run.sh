#!/usr/bin/env bash
# Builds qxtool and starts it on the simulated device. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target qxtool qxportio_sim qxportio_parport
exec build/bin/qxtool --simulate "$@"
