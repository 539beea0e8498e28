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
#   - platform/ includes nothing but platform/ (and system headers), and
#     stands in layers of its own, bottom up:
#
#       platform.h, key_codes.h  <  common  <  gl, openal  <  sdl, web, headless
#
#     common/ holds what every backend shares; gl/ (the OpenGL renderer) and
#     openal/ (the OpenAL driver) what the desktop (sdl/) and the browser
#     (web/) share. A folder includes its own headers and those of the
#     layers below it, never a peer of its own layer: the backends never use
#     one another's parts, and gl/ and openal/ stand apart. The backends'
#     build files (platform/<backend>/*.cmake) list no other backend's
#     sources either.
#   - tools/ are build-time generators, built on their own: they include
#     only tools/. A game's own asset generator may draw with them, so
#     game/ and examples/ may include tools/ too. tools/replay_check/ is the
#     exception: a program of the game's own on the headless backend, like
#     the benchmarks in bench/, it may include any layer and the backend.
#   - Every quoted include names its folder from the top of the tree
#     ("engine/draw.h", never "draw.h"), and none climbs with "../".
#
# Run by CTest as engine_layers_check (tests/engine/tests.cmake); the check
# itself is tested on planted trees by layers_check_test.sh.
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

# platform_rank DIR: the layer inside platform/ of platform/DIR/ ("" for the
# headers at its top), or 0 when platform/ has no such folder.
platform_rank() {
  case "$1" in
    "") echo 1 ;;
    common) echo 2 ;;
    gl | openal) echo 3 ;;
    sdl | web | headless) echo 4 ;;
    *) echo 0 ;;
  esac
}

platform_dir() {  # platform_dir PATH: the folder under platform/, or "" at its top
  case "$1" in
    platform/*/*) rest=${1#platform/}; echo "${rest%%/*}" ;;
    *) echo "" ;;
  esac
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
          continue
        fi
        mine=$(platform_dir "$file")
        theirs=$(platform_dir "$inc")
        [ "$mine" = "$theirs" ] && continue
        mine_rank=$(platform_rank "$mine")
        theirs_rank=$(platform_rank "$theirs")
        if [ "$theirs_rank" -eq 0 ]; then
          complain "$file" "$inc" "no folder of platform/ is called $theirs/"
        elif [ "$mine_rank" -eq 4 ] && [ "$theirs_rank" -eq 4 ]; then
          complain "$file" "$inc" "a backend never includes another's headers (what they share is in platform/common/, gl/, openal/)"
        elif [ "$theirs_rank" -ge "$mine_rank" ]; then
          complain "$file" "$inc" "platform/${mine:+$mine/} may include only the layers of platform/ below it (platform.h < common < gl, openal < backends)"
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
# A backend's build files compile no other backend's sources (comments aside).
for backend in sdl web headless; do
  for list in platform/$backend/*.cmake; do
    [ -e "$list" ] || continue
    checked=$((checked + 1))
    for other in sdl web headless; do
      [ "$other" = "$backend" ] && continue
      sed 's/#.*//' "$list" | grep -nE "(platform|\.\.)/$other/" | while IFS= read -r line; do
        echo "$list names platform/$other/ (line ${line%%:*}): a backend builds only its own and the shared sources"
      done | grep . && found=1
    done
  done
done
[ "$found" -eq 0 ] && echo "$checked files, every include runs down: platform $order; tools apart"
exit "$found"
