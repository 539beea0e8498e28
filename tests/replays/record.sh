#!/bin/bash
# record.sh - plays one game on the real program, as a player at the keyboard
# would, and keeps the run's recording: how the checked-in runs beside this
# script were made. Run it under a display, e.g.
#
#   tests/e2e/with_xvfb.sh tests/replays/record.sh build/game OUT NAME DIFFICULTY [WxH] PLAN
#
# (a window of another size than 800 x 600 must be one of the display's modes:
# WITH_XVFB_SIZE=1280x720x24 for 1280x720)
#
# DIFFICULTY is 0 (Easy), 1 (Medium) or 2 (Hard), chosen on the title with
# Down; WxH is the window (default 800x600, written to Setup.ini). PLAN is
# the flight, one word after another:
#
#   KEY:SECONDS   hold Up, Left, Right or Down that long (several keys: Up+Left:0.5)
#   pause         Escape, then Continue from the pause menu (the menu moves the
#                 generator, which the recording must catch)
#
# After the plan Down is held until the last life is lost; the name prompt
# takes NAME. The recording lands in OUT/NAME.clrp, checked by replay_check
# (build/tools/replay_check/replay_check, or $REPLAY_CHECK), and the score
# file that lists the run in OUT/NAME.nuscores.dat.
#
# Whenever the game's rules change (kGameLogicVersion), record the runs again:
#   for each file, the line in tests/replays/runs.txt says how it was played.
set -u
game_dir=${1:?game folder}
out=${2:?output folder}
name=${3:?name}
difficulty=${4:?difficulty}
size=800x600
[ $# -ge 6 ] && { size=$5; shift; }
plan=${5:?plan}
replay_check=${REPLAY_CHECK:-$(dirname "$game_dir")/tools/replay_check/replay_check}
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_window.sh"
pid=
wid=
width=${size%x*} height=${size#*x}

fail() {
  echo "FAIL: $*" >&2
  xdotool keyup Down keyup Up keyup Left keyup Right 2>/dev/null
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}
hold() {
  local keys=${1%:*} seconds=${1#*:}
  xdotool keydown ${keys//+/ } && sleep "$seconds" && xdotool keyup ${keys//+/ }
}

mkdir -p "$out" && rm -rf "$out/run" && mkdir -p "$out/run" || fail "cannot make $out"
cp -r "$game_dir/." "$out/run/" || fail "cannot copy $game_dir"
rm -rf "$out/run/Files/Setup.ini" "$out/run/Files/$game_folder/nuscores.dat"* "$out/run/Files/"*.png \
  "$out/run/Files/$game_folder/replays"
printf '[Graphics]\nWidth = %s\nHeight = %s\n' "$width" "$height" >"$out/run/Files/Setup.ini"
replays="$out/run/Files/$game_folder/replays"

"$out/run/crownlift" >>"$out/stdout.txt" 2>>"$out/stderr.txt" &
pid=$!
wait_for_game "$pid" "$out/run/Files/Debug.txt" 300
grep -q "^.Resolution : ${width}x${height}" "$out/run/Files/Debug.txt" ||
  fail "the window is not ${size}: $(grep Resolution "$out/run/Files/Debug.txt")"
xdotool mousemove --window "$wid" $((width - 10)) $((height - 10))
# The title is at rest when two pictures agree (its words slide in).
wait_for_rest .title 120 "the title screen to slide into place" "${size}+0+0"
for _ in $(seq 1 "$difficulty"); do press Down && sleep 0.3; done
shot title || fail "screenshot"
press z
wait_for_shot play 60 "Z to start a game" differs_from title "${size}+0+0" $((width * height / 5)) 5%

for step in $plan; do
  case $step in
    pause)
      press Escape && sleep 1 && press z && sleep 0.5 ;;
    *:*) hold "$step" ;;
    *) fail "not a step of a plan: $step" ;;
  esac
done
xdotool keydown Down
# The name prompt's words are pure green in the middle band of the window.
prompt_shown() { has_colour "$1" "$((width / 2))x$((height / 4))+$((width / 4))+$((height / 4))" 0,255,0 200 12%; }
wait_for_shot prompt 300 "the name prompt after the last life" prompt_shown
xdotool keyup Down
for _ in $(seq 1 20); do press BackSpace; done
xdotool type -- "$name"
press Return
replay_saved() { compgen -G "$replays/*.clrp" >/dev/null; }
wait_until 60 "the run's replay in $replays" replay_saved
cp "$(compgen -G "$replays/*.clrp" | head -n 1)" "$out/$name.clrp"
kill "$pid" && wait_for_exit 60 "the program to end"
cp "$out/run/Files/$game_folder/nuscores.dat" "$out/$name.nuscores.dat" || fail "no score file"
"$replay_check" --data "$game_dir/Files/$game_folder/" "$out/$name.clrp" || fail "replay_check"
