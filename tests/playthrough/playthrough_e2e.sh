#!/usr/bin/env bash
# A whole play-through of the real program on an X display (run under
# tests/e2e/with_xvfb.sh), driven with xdotool as a player would.
#
# First start: the title screen, the settings overlay (Tab) and back, Up to
# choose Hard (Easy -> Hard), Z to start, the craft left to fall until no life
# is left, a new name typed over "Player", Return, the Hiscore tab with the
# run, Escape, the farewell screen, a key, exit status 0.
# Second start: the Hard table and its graph still show the run; a second
# game ended by Quit in the pause menu (Escape, Down, Z) reaches the same
# name prompt, which already holds the last name. It is cleared, and
# "Quickname" and Return are typed in one go, a millisecond apart: faster
# than the prompt takes them (one character a frame), so Return must wait its
# turn behind the letters. The first run must carry the first name, the
# second the whole of "Quickname".
#
#   playthrough_e2e.sh GAME_DIR OUT_DIR SCORE_DUMP
#
# GAME_DIR is the built program folder; it is copied to OUT_DIR/run so the
# build stays clean. Screenshots of the window land in OUT_DIR.
set -u
game_dir=${1:?game folder}
out=${2:?output folder}
dump=${3:?score_dump program}  # prints Name|Score|GameMode|Quit per run
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_window.sh"
name='Ada Vance'
pid=
wid=

fail() {
  echo "FAIL: $*" >&2
  xdotool keyup Down 2>/dev/null
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}

rm -rf "$out" && mkdir -p "$out/run" || fail "cannot make $out"
cp -r "$game_dir/." "$out/run/" || fail "cannot copy $game_dir"
rm -f "$out/run/Files/Setup.ini" "$out/run/Files/$game_folder/nuscores.dat"* "$out/run/Files/"*.png
[ -x "$out/run/crownlift" ] || fail "no program in $game_dir"
scores="$out/run/Files/$game_folder/nuscores.dat"

# When each step began, for a slow run's post-mortem (OUT_DIR/steps.txt).
step() { echo "$(date +%T.%N | cut -c1-12) $*" >>"$out/steps.txt"; }
# Boxes below are window coordinates (800 x 600).

# Starts the program and waits for the title screen to come to rest.
start_game() {
  step start
  "$out/run/crownlift" >>"$out/stdout.txt" 2>>"$out/stderr.txt" &
  pid=$!
  wait_for_game "$pid" "$out/run/Files/Debug.txt" 300
  step loaded
  xdotool mousemove --window "$wid" 790 590  # out of the way of the panel and the words
  wait_for_title
}

# Holds Down, which drops the craft at once instead of after the hover at the
# start of each life, until the last crash brings the name prompt.
play_to_game_over() {
  step playing
  xdotool keydown Down
  wait_for_name_prompt "$1" 300
  xdotool keyup Down
  step name prompt
}

# Escape on the title screen, the farewell screen, a key, and the exit status.
leave() {
  press Escape
  wait_for_shot "$1" 60 "the farewell screen" farewell_shown
  step farewell
  press space
  wait_for_exit 60 "a key on the farewell screen to end the program"
  step exited
  [ "$status" -eq 0 ] || fail "exit status $status"
  tail -c 40 "$out/run/Files/Debug.txt" | grep -q "Play again, soon!!" || fail "log lacks the farewell"
}

# The front end back after the name entry, and its Hiscore tab at rest.
back_to_title() { wait_for_title; shot "$1" || shot "$1" || fail "screenshot $1"; }

# Difficulty words at logical (332, 680 + 50k): window box 130 x 100 at (200, 415).
words=130x100+200+415

# ---- first start ----------------------------------------------------------
start_game
shot title || fail "screenshot title"
press Tab
wait_for_shot overlay 60 "Tab to open the settings overlay" differs_from title 800x600+0+0 20000
press Tab
wait_for_rest easy 60 "Tab to close the settings overlay" 800x300+0+100 same_as title 800x600+0+0 4000 5%
press Up  # Easy -> Hard: Up steps backwards round the three
wait_for_shot hard 60 "Up to change the difficulty" differs_from easy "$words" 0

press z
wait_for_shot play 60 "Z to start a game" differs_from hard 800x600+0+0 100000
play_to_game_over prompt1
[ ! -e "$scores" ] || fail "nuscores.dat written before the name was confirmed"
clear_name
type_name "$name"
shot named || fail "screenshot named"
[ "$(changed prompt1 named 400x60+200+280)" -gt 100 ] || fail "typing did not change the name"
press Return
wait_for_file "$scores"
back_to_title hiscores
size1=$(stat -c %s "$scores")
runs=$("$dump" "$out/run/Files/$game_folder") || fail "cannot read the score file"
[ "$runs" = "$name|0|2|0" ] || fail "first run saved as '$runs'"
[ "$(changed hard hiscores 330x400+540+60)" -gt 400 ] || fail "the Hiscore tab does not list the run"
leave farewell1

# ---- second start ---------------------------------------------------------
start_game
shot easy2 || fail "screenshot easy2"
press Up
# Difficulty is not kept between starts: the Hard table holds the run, the
# Easy one none; the graph along the panel's foot (window box 255 x 95 at
# (540, 500)) shows it too. The table slides in, so wait for it to rest.
wait_for_shot hard2 60 "Up to change the difficulty" differs_from easy2 "$words" 0
wait_for_rest hard2 60 "the Hard table to come to rest" 330x440+540+60 \
  differs_from easy2 330x400+540+60 1000
[ "$(changed easy2 hard2 255x95+540+500)" -gt 300 ] || fail "the graph does not show the saved run"
press z
wait_for_shot play2 60 "Z to start a game" differs_from hard2 800x600+0+0 100000
# The pause menu: Escape, Down to Quit, Z to choose it.
press Escape
wait_for_shot pause 60 "a pause menu with Continue lit" pause_lit Continue
press Down
wait_for_shot pause_quit 60 "Down to light Quit" pause_lit Quit
press z
wait_for_name_prompt prompt2
[ "$(changed prompt1 prompt2 400x60+200+280)" -gt 100 ] || fail "the prompt starts from 'Player' again"
clear_name
xdotool key --delay 1 shift+q u i c k n a m e Return
scores_grew() { [ "$(stat -c %s "$scores")" -gt "$size1" ]; }
wait_until 60 "nuscores.dat to grow" scores_grew
back_to_title hiscores2
leave farewell2

runs=$("$dump" "$out/run/Files/$game_folder") || fail "cannot read the score file"
# Newest first: the quit run, then the played-out one.
expected=$(printf 'Quickname|0|2|1\n%s|0|2|0' "$name")
[ "$runs" = "$expected" ] || fail "saved runs are '$runs', not Hard runs of 'Quickname' and '$name'"
echo "play-through end-to-end: ok (screenshots in $out)"
