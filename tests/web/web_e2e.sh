#!/usr/bin/env bash
# The browser build's end-to-end test (run under tests/e2e/with_xvfb.sh): first
# the desktop build's pictures of the title and of a level, taken under Xvfb
# as the desktop tests take them, then web_e2e.py plays the browser build in
# headless Chromium and compares its pictures of the same screens with them.
#
#   web_e2e.sh SITE_DIR GAME_DIR OUT_DIR SCORE_DUMP REPLAY_CHECK [WEB_ZIP]
#
# REPLAY_CHECK (the desktop build's) plays the run the browser recorded; the
# browser watches tests/replays/easy.clrp, recorded by the desktop build.
#
# With WEB_ZIP (the release's zip, scripts/release.sh) made from the site as
# it is now or later, the zip unpacked is what is served and played, as a game
# portal would serve it; otherwise SITE_DIR.
set -u
site=${1:?site folder}
game_dir=${2:?desktop game folder}
out=${3:?output folder}
dump=${4:?score_dump program}
replay_check=${5:?replay_check program}
zip=${6:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../e2e/game_window.sh"
pid=
wid=

fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}

rm -rf "$out" && mkdir -p "$out/desktop/run" || fail "cannot make $out"
cp -r "$game_dir/." "$out/desktop/run/" || fail "cannot copy $game_dir"
rm -f "$out/desktop/run/Files/Setup.ini" "$out/desktop/run/Files/$game_folder/nuscores.dat"*
if [ -n "$zip" ] && [ -f "$zip" ] && ! [ "$zip" -ot "$site/crownlift.wasm" ]; then
  mkdir -p "$out/site" && unzip -q "$zip" -d "$out/site" || fail "cannot unpack $zip"
  site=$out/site
  echo "web_e2e: playing the release's zip, $(basename "$zip"), unpacked"
fi

# The desktop's title at rest and its first level, Z pressed.
(
  out=$out/desktop
  "$out/run/crownlift" >"$out/stdout.txt" 2>"$out/stderr.txt" &
  pid=$!
  wait_for_game "$pid" "$out/run/Files/Debug.txt" 300
  wait_for_title
  shot title || shot title || fail "screenshot title"
  press z
  wait_for_shot level 60 "Z to start a game" differs_from title 800x600+0+0 100000
  kill "$pid"
  wait "$pid" 2>/dev/null
  exit 0
) || exit 1

exec /usr/bin/python3 "$here/web_e2e.py" "$site" "$out/web" "$dump" "$out/desktop" \
  "$replay_check" "$game_dir/Files/$game_folder/" "$here/../replays/easy.clrp" \
  "$here/../replays/easy.nuscores.dat"
