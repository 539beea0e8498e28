#!/usr/bin/env bash
# Builds the browser version of the game into build-web/site/:
#   bash scripts/web.sh          -> build-web/site/{index.html,crownlift.js,crownlift.wasm,crownlift.data}
# Serve that folder with any static file server, e.g.
#   python3 -m http.server -d build-web/site 8000    and open http://127.0.0.1:8000/
#
# Installs what is missing (scripts/setup.sh), builds the desktop asset
# generators in build/ (the images and sounds are drawn and synthesised at
# build time, the fonts copied from Debian packages), then builds the program
# with Debian's Emscripten. Works offline: no Emscripten port is fetched.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

# The assets, from a desktop build (only the generator and the fonts).
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target game_assets

# Emscripten's JavaScript optimiser needs acorn, which Debian installs here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Its cache of system libraries must be writable; seed a private one from
# Debian's prebuilt cache when that is not.
system_cache=$(em-config CACHE 2>/dev/null | tail -n 1)
if [ -z "${EM_CACHE:-}" ] && [ ! -w "$system_cache" ]; then
  export EM_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/crownlift-emscripten
  [ -d "$EM_CACHE" ] || cp -r "$system_cache" "$EM_CACHE"
fi

# Warnings are errors here as in the desktop's checked builds.
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=Release -DCROWNLIFT_WERROR=ON \
  -DCROWNLIFT_ASSETS="$root/build/game/Files" >/dev/null
cmake --build "$root/build-web" -j "$(nproc)"
echo "web: built $root/build-web/site/"
ls -l "$root/build-web/site/"
