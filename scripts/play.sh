#!/usr/bin/env bash
# Builds BRINDLEMOOR and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target brindlemoor brindlemoor-scores game_sounds
exec build/bin/brindlemoor
