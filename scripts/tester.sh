#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/dependances.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
