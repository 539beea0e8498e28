#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Only the program
# and its files are built (the crownlift target brings its assets along);
# scripts/test.sh builds the tests and benchmarks in the same folder later.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build --target crownlift
exec "$root/build/game/crownlift"
