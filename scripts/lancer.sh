#!/usr/bin/env bash
# Installs what is missing, builds the viewer and opens a sample functional tree.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/dependances.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target orvanne
exec ./build/orvanne "$(pwd)/exemples/Gestion des commandes.abf"
