#!/bin/sh
# layers_check.sh - every folder calls down only.
#
# The folders above platform/ stand in layers, bottom up:
#
#   controls  <  engine  <  audio  <  settings  <  scores  <  shell  <  game, examples
#
# A source file may include headers of its own folder, of the folders below
# its own and of platform/, never of a folder above it. engine/ holds the
# shared state every subsystem reads (engine/state.h); what the engine must
# reach above it (the settings overlay, the setup file, the retry of failed
# saves, ShutDown) is reached by the frame runner in shell/, which calls down
# into the engine and the rest in its fixed places in the frame, and the
# game is reached through the seam it implements (engine/game.h).
#
# The rest of the tree:
#   - Above platform/, the platform is reached only through its own headers
#     (platform/platform.h, platform/key_codes.h), never a backend's or the
#     shared pieces' internals.
#   - platform/ includes nothing but platform/ (and system headers); its
#     shared pieces (platform/common/) include nothing of a backend (sdl/,
#     headless/, web/), which call them. The backends may use one another's
#     parts (the browser draws with the desktop's GL renderer).
#   - tools/ are build-time generators, built on their own: they include
#     only tools/. A game's own asset generator may draw with them, so
#     game/ and examples/ may include tools/ too. tools/replay_check/ is the
#     exception: a program of the game's own on the headless backend, like
#     the benchmarks in bench/, it may include any layer and the backend.
#   - Every quoted include names its folder from the top of the tree
#     ("engine/draw.h", never "draw.h"), and none climbs with "../".
#
# Run by CTest as engine_layers_check (tests/engine/tests.cmake).
# Usage: layers_check.sh SOURCE_ROOT. Prints each offending include and
# exits 1 when there is one.
set -eu
root=${1:?usage: layers_check.sh SOURCE_ROOT}
cd "$root"

order="controls engine audio settings scores shell game"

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
complain() {  # complain FILE INCLUDE REASON
  echo "$1 includes $2: $3"
  found=1
}

for file in $(find controls engine audio settings scores shell game examples platform tools \
                \( -name '*.h' -o -name '*.cpp' \) | sort); do
  from=${file%%/*}
  own=$(rank "$from")
  checked=$((checked + 1))
  for inc in $(quoted_includes "$file"); do
    case "$inc" in
      ../* | */../* | ./* | */./*)
        complain "$file" "$inc" "name the header from the top of the tree, without ./ or ../"
        continue ;;
      */*) ;;
      *)
        complain "$file" "$inc" "name the header's folder (\"${file%/*}/$inc\")"
        continue ;;
    esac
    to=${inc%%/*}
    case "$from" in
      platform)
        if [ "$to" != platform ]; then
          complain "$file" "$inc" "platform/ includes nothing but platform/"
        else
          case "$file:$inc" in
            platform/common/*:platform/sdl/* | platform/common/*:platform/headless/* | \
            platform/common/*:platform/web/*)
              complain "$file" "$inc" "platform/common/ includes nothing of a backend" ;;
          esac
        fi
        continue ;;
      tools)
        case "$file" in tools/replay_check/*) continue ;; esac
        [ "$to" = tools ] || complain "$file" "$inc" "tools/ include only tools/"
        continue ;;
    esac
    # A layered folder.
    case "$inc" in
      platform/*/*)
        complain "$file" "$inc" "above platform/ only platform/platform.h and its own headers"
        continue ;;
      platform/*) continue ;;
      tools/*)
        [ "$own" -eq "$(rank game)" ] ||
          complain "$file" "$inc" "only a game's asset generator includes tools/"
        continue ;;
    esac
    [ "$to" = "$from" ] && continue
    theirs=$(rank "$to")
    if [ "$theirs" -eq 0 ]; then
      complain "$file" "$inc" "no folder of the program is called $to/"
    elif [ "$theirs" -gt "$own" ]; then
      complain "$file" "$inc" "$from/ may include only the layers below it (platform $order)"
    elif [ "$to" != "$from" ] && [ "$theirs" -eq "$own" ]; then
      complain "$file" "$inc" "games do not include one another"
    fi
  done
done
[ "$found" -eq 0 ] && echo "$checked files, every include runs down: platform $order; tools apart"
exit "$found"
