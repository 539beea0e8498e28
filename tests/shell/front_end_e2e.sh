#!/usr/bin/env bash
# The whole program as a player meets it, on a real X display (run under
# tests/e2e/with_xvfb.sh): start, the title screen, a change of difficulty,
# the About tab and back, Escape, the farewell screen, and a short mouse
# click (as quick as `xdotool click`, about 12 ms) that ends the program.
# Every step waits for what it checks to show on the screen.
#
#   front_end_e2e.sh GAME_DIR OUT_DIR
#
# GAME_DIR is the built program folder (build/game: crownlift and Files/); it
# is copied to OUT_DIR/run so the build stays clean and the files the program
# writes can be checked. Screenshots of the window land in OUT_DIR:
# title.png, medium.png, about.png, hiscore.png, farewell.png.
set -u
game_dir=${1:?game folder}
out=${2:?output folder}
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_window.sh"

fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

rm -rf "$out" && mkdir -p "$out/run" || fail "cannot make $out"
cp -r "$game_dir/." "$out/run/" || fail "cannot copy $game_dir"
rm -f "$out/run/Files/Setup.ini" "$out/run/Files/$game_folder/nuscores.dat"
[ -x "$out/run/crownlift" ] || fail "no program in $game_dir"

"$out/run/crownlift" >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!

wait_for_game "$pid" "$out/run/Files/Debug.txt" 100
wait_for_title

# In an 800 x 600 window the 1280 x 960 logical screen is scaled by 0.625.
# The backdrop shows at (30, 550), left of the difficulty words; on the
# Hiscore tab it is violet (red, no green), on About blue-green (green, no
# red). It fades to a tab's colour over a few frames.
backdrop_is() {
  local rgb r g
  rgb=$(pixel "$1" 30 550)
  r=${rgb%%,*}
  g=${rgb#*,}
  g=${g%%,*}
  case $2 in
    hiscore) [ "$r" -gt 0 ] && [ "$g" -eq 0 ] ;;
    about) [ "$g" -gt 0 ] && [ "$r" -eq 0 ] ;;
  esac
}

shot title || fail "screenshot title"
backdrop_is title hiscore || fail "title.png: backdrop at (30,550) is $(pixel title 30 550), not the hiscore colour"

# Difficulty words at logical (332, 680 + 50k): window box 130 x 100 at (200, 415).
press Down
wait_for_shot medium 60 "Down to change the difficulty" differs_from title 130x100+200+415 0

# The About tab: its backdrop colour, and the panel (logical x from 860:
# window x from 537) showing a different page.
about_shown() { backdrop_is "$1" about && differs_from "$1" title 250x500+540+60 1000; }
press 3
wait_for_shot about 60 "3 to show the About tab and turn the backdrop" about_shown

press 1
wait_for_shot hiscore 60 "1 to bring back the Hiscore tab and its backdrop" backdrop_is hiscore

press Escape
wait_for_shot farewell 60 "a farewell screen after Escape" farewell_shown
kill -0 "$pid" 2>/dev/null || fail "the program ended without waiting on the farewell screen"
# Saved before the farewell frame was drawn; the program still waits for input.
[ -s "$out/run/Files/Setup.ini" ] || fail "Setup.ini not written before the farewell screen"
[ -s "$out/run/Files/$game_folder/nuscores.dat" ] || fail "nuscores.dat not written before the farewell screen"

# One quick click, once, ends it.
xdotool mousemove --window "$wid" 400 300 click 1
wait_for_exit 60 "one 12 ms click on the farewell screen to end the program"
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "^Width=800" "$out/run/Files/Setup.ini" || fail "Setup.ini lacks the window width"
tail -c 40 "$out/run/Files/Debug.txt" | grep -q "Play again, soon!!" || fail "log lacks the farewell"
echo "front end end-to-end: ok (screenshots in $out)"
