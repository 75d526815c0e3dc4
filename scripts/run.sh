#!/usr/bin/env bash
# Builds the program and starts it against the simulated drive (station 256 in row 1 of KORV.CST).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target Drovane drive-sim
exec build/default/bin/Drovane "$@"
