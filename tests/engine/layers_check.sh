#!/bin/sh
# layers_check.sh - the engine calls down only.
#
# No file in engine/ includes a header of the folders above it (settings/,
# scores/, game/, audio/, examples/), and of shell/ only the shared state
# that every subsystem includes by design: shell/state.h and the shell
# headers it pulls in, followed through. What the frame end must call up
# there (the settings overlay, the setup file, the retry of failed saves,
# ShutDown) the shell registers as hooks (FrameEndHooks).
#
# Usage: layers_check.sh SOURCE_ROOT. Prints each offending include and
# exits 1 when there is one.
set -eu
root=${1:?usage: layers_check.sh SOURCE_ROOT}
cd "$root"

quoted_includes() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

allowed="shell/state.h"
todo="shell/state.h"
while [ -n "$todo" ]; do
  next=""
  for header in $todo; do
    for inc in $(quoted_includes "$header"); do
      case "$inc" in shell/*) ;; *) continue ;; esac
      case " $allowed " in
        *" $inc "*) ;;
        *) allowed="$allowed $inc"; next="$next $inc" ;;
      esac
    done
  done
  todo=$next
done

found=0
for file in engine/*.h engine/*.cpp; do
  for inc in $(quoted_includes "$file"); do
    bad=""
    case "$inc" in
      settings/* | scores/* | game/* | audio/* | examples/*) bad=yes ;;
      shell/*) case " $allowed " in *" $inc "*) ;; *) bad=yes ;; esac ;;
    esac
    if [ -n "$bad" ]; then
      echo "$file includes $inc: engine/ may include only shell/state.h and what it pulls in ($allowed) from above it"
      found=1
    fi
  done
done
[ "$found" -eq 0 ] && echo "engine/ includes from above it only: $allowed"
exit "$found"
