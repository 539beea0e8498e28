#!/usr/bin/env bash
# Formats every tracked C and C++ file with the house .clang-format.
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing; lists the files that differ
#                               and fails if there are any (scripts/test.sh)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
clang_format=${CLANG_FORMAT:-clang-format-14}
mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
[ "${#files[@]}" -gt 0 ] || { echo "format.sh: no sources found in $root" >&2; exit 1; }
case "${1:-}" in
  --check)
    if ! "$clang_format" --dry-run --Werror "${files[@]}"; then
      echo "format.sh: the files above differ from .clang-format; run scripts/format.sh" >&2
      exit 1
    fi
    ;;
  "") "$clang_format" -i "${files[@]}" ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
