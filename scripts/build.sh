#!/usr/bin/env bash
# Configures and builds one build folder: everything, or the targets named
# after --target (what follows it goes to the build, not to cmake's setup).
#   scripts/build.sh [BUILD_DIR] [extra cmake options...] [--target TARGET...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-build}
shift || true
options=() targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = --target ]; then
    shift
    targets=(--target "$@")
    break
  fi
  options+=("$1")
  shift
done
cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
cmake --build "$root/$dir" -j "$(nproc)" "${targets[@]}"
