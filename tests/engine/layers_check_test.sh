#!/bin/sh
# layers_check_test.sh - the layers check itself, on small planted trees.
#
# Each case is one file planted in an empty tree of the program's folders:
# an include (or a build file's line) that breaks platform/'s layers must
# make layers_check.sh fail and say why; one that keeps them must pass. The
# real tree passing (engine_layers_check) shows nothing when the check has
# grown blind, so the breaches it must see are planted here.
#
# Usage: layers_check_test.sh LAYERS_CHECK. Exits 1 when a case went wrong.
set -eu
check=${1:?usage: layers_check_test.sh LAYERS_CHECK}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
cases=0

# plant FILE LINE: a fresh tree holding FILE, whose one line is LINE.
plant() {
  rm -rf "$work/tree"
  for folder in controls engine audio settings scores shell game examples tools platform; do
    mkdir -p "$work/tree/$folder"
  done
  mkdir -p "$work/tree/$(dirname "$1")"
  printf '%s\n' "$2" >"$work/tree/$1"
}

# expect RESULT FILE LINE [WORDS]: RESULT is pass or fail; a failure must
# name FILE and say WORDS.
expect() {
  cases=$((cases + 1))
  plant "$2" "$3"
  if sh "$check" "$work/tree" >"$work/out" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$1" ]; then
    echo "FAIL: $2 with '$3': expected $1, got $got"
    sed 's/^/  | /' "$work/out"
    failures=$((failures + 1))
  elif [ "$1" = fail ] && ! grep -F "$2" "$work/out" | grep -qF "$4"; then
    echo "FAIL: $2 with '$3': the complaint does not say '$4'"
    sed 's/^/  | /' "$work/out"
    failures=$((failures + 1))
  fi
}

# The backends never reach into one another.
expect fail platform/web/display.cpp '#include "platform/sdl/gl_frame.h"' "another's headers"
expect fail platform/web/web_internal.h '#include "platform/sdl/sdl_internal.h"' "another's headers"
expect fail platform/sdl/window.cpp '#include "platform/web/web_internal.h"' "another's headers"
expect fail platform/headless/draw.cpp '#include "platform/sdl/sdl_internal.h"' "another's headers"
# The shared folders stand below the backends, and gl/ and openal/ apart.
expect fail platform/gl/gl_api.h '#include "platform/web/gl_es.h"' "below it"
expect fail platform/openal/openal_driver.cpp '#include "platform/sdl/audio_drivers.h"' "below it"
expect fail platform/gl/render_gl.cpp '#include "platform/openal/openal_driver.h"' "below it"
expect fail platform/common/audio.cpp '#include "platform/openal/openal_driver.h"' "below it"
expect fail platform/common/files.cpp '#include "platform/headless/headless.h"' "below it"
expect fail platform/platform.h '#include "platform/common/draw_state.h"' "below it"
expect fail platform/web/input.cpp '#include "platform/shared/seam.h"' "no folder of platform/"
# A backend's build files compile no other backend's sources.
expect fail platform/web/sources.cmake 'set(S ${CMAKE_CURRENT_LIST_DIR}/../sdl/render_gl.cpp)' \
  "names platform/sdl/"
expect fail platform/web/program.cmake 'set(S ${CMAKE_SOURCE_DIR}/platform/sdl/window.cpp)' \
  "names platform/sdl/"
expect fail platform/sdl/sources.cmake 'set(S ${CMAKE_CURRENT_LIST_DIR}/../headless/draw.cpp)' \
  "names platform/headless/"

# What the layers allow.
expect pass platform/web/display.cpp '#include "platform/gl/render_gl.h"'
expect pass platform/sdl/audio_drivers.cpp '#include "platform/openal/openal_driver.h"'
expect pass platform/web/system.cpp '#include "platform/common/datetime.h"'
expect pass platform/gl/gl_atlas.h '#include "platform/common/image_data.h"'
expect pass platform/openal/openal_driver.h '#include "platform/common/audio_internal.h"'
expect pass platform/common/audio.cpp '#include "platform/platform.h"'
expect pass platform/web/sources.cmake '# the desktop keeps its own in platform/sdl/'
expect pass platform/web/program.cmake 'include(${CMAKE_SOURCE_DIR}/platform/gl/sources.cmake)'

if [ "$failures" -ne 0 ]; then
  echo "$failures of $cases cases went wrong"
  exit 1
fi
echo "$cases cases: every planted breach was found, every allowed include passed"
