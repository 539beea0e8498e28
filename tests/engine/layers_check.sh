#!/bin/sh
# layers_check.sh - every folder calls down only.
#
# The folders above platform/ stand in layers, bottom up:
#
#   controls  <  engine  <  audio  <  settings  <  scores  <  shell  <  game, examples
#
# A source file may include headers of its own folder, of platform/ and of
# the folders below its own, never of a folder above it. engine/ holds the
# shared state every subsystem reads (engine/state.h); what the engine must
# call up there (the settings overlay, the setup file, the retry of failed
# saves, ShutDown) the shell registers as hooks (FrameEndHooks), and the game
# is reached through the seam it implements (engine/game.h).
#
# Usage: layers_check.sh SOURCE_ROOT. Prints each offending include and
# exits 1 when there is one.
set -eu
root=${1:?usage: layers_check.sh SOURCE_ROOT}
cd "$root"

order="platform controls engine audio settings scores shell game"

rank() {  # rank FOLDER: its place in $order from 1, or 0 when not layered
  case "$1" in examples) set -- game ;; esac
  n=0
  for layer in $order; do
    n=$((n + 1))
    [ "$layer" = "$1" ] && { echo "$n"; return; }
  done
  echo 0
}

quoted_includes() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

found=0
checked=0
for file in $(find controls engine audio settings scores shell game examples \
                -name '*.h' -o -name '*.cpp' | sort); do
  from=${file%%/*}
  own=$(rank "$from")
  checked=$((checked + 1))
  for inc in $(quoted_includes "$file"); do
    case "$inc" in */*) ;; *) continue ;; esac
    to=${inc%%/*}
    [ "$to" = "$from" ] && continue
    theirs=$(rank "$to")
    [ "$theirs" -eq 0 ] && continue  # tests/, a game's own headers
    if [ "$theirs" -gt "$own" ]; then
      echo "$file includes $inc: $from/ may include only the layers below it ($order)"
      found=1
    fi
  done
done
[ "$found" -eq 0 ] && echo "$checked files, every include runs down: $order"
exit "$found"
