#!/usr/bin/env bash
# Rainfall, the example game on the engine library, on a real X display (run
# under tests/e2e/with_xvfb.sh), driven with xdotool as a player would.
#
# A first start with no Setup.ini: the window title and Debug.txt name
# Rainfall and its folder Files/031/; Z starts a game; F11 saves a screenshot
# named after Rainfall; the thirty seconds run out with the bucket left where
# it starts; the engine's name entry takes a new name; the run is in
# Files/031/nuscores.dat with that name and a score of caught drops; Escape,
# the farewell screen, a key, exit status 0.
#
#   rainfall_e2e.sh PROGRAM_DIR OUT_DIR SCORE_DUMP
#
# PROGRAM_DIR (build/examples/rainfall) is copied to OUT_DIR/run so the build
# stays clean; SCORE_DUMP reads a score file with Rainfall's key.
set -u
program_dir=${1:?program folder}
out=${2:?output folder}
dump=${3:?score dump program}  # prints Name|Score|GameMode|Quit per run
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_window.sh"
game_title='#31 : Sampler -  Rainfall'
name='Rain Maker'
pid=
wid=

fail() {
  echo "FAIL: $*" >&2
  xdotool keyup z 2>/dev/null
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}

rm -rf "$out" && mkdir -p "$out/run" || fail "cannot make $out"
cp -r "$program_dir/." "$out/run/" || fail "cannot copy $program_dir"
rm -f "$out/run/Files/Setup.ini" "$out/run/Files/Debug.txt" "$out/run/Files/031/nuscores.dat"*
rm -f "$out/run/Files/"*.png
[ -x "$out/run/rainfall" ] || fail "no program in $program_dir"
[ ! -e "$out/run/Files/$game_folder" ] || fail "Crownlift's folder is in Rainfall's program folder"
log="$out/run/Files/Debug.txt"
scores="$out/run/Files/031/nuscores.dat"

# ---- start-up: the title and the log ------------------------------------------
(cd / && exec "$out/run/rainfall") >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!
wait_for_game "$pid" "$log" 300 "Rainfall"
[ "$(xdotool getwindowname "$wid")" = "$game_title" ] || fail "window title is not '$game_title'"
# The engine's banner and steps, with Rainfall's identity and effects.
expected_head=$(printf '%s\n' "Quillmoor's Pacewright Engine" "----------------------------" \
  "Week #31" "----------------------------" "$game_title" "----------------------------" "" "Loading")
[ "$(head -n 8 "$log" | tr -d '\r')" = "$expected_head" ] || fail "log banner differs: $(head -n 8 "$log")"
[ "$(head -n 8 "$log" | grep -c $'\r$')" -eq 8 ] || fail "log lines do not end in CR LF"
for line in $'\tResolution : 800x600,0' $'\tSFX(1)' $'\tSFX(96)' $'\tSFX(98)' "Starting Engine Test" \
            "Finished Loading"; do
  grep -qxF "$line"$'\r' "$log" || fail "log lacks the line '$line'"
done
grep -qF 'SFX(2)' "$log" && fail "log names an effect Rainfall does not have"

# ---- one game -------------------------------------------------------------------
wait_for_title
# The bucket (orange-brown, bottom centre of the 800 x 600 window) means play.
xdotool keydown z
wait_for_shot play 60 "a game to start (the bucket)" has_colour 120x40+340+530 200,120,60 40 15%
xdotool keyup z
press F11
wait_until 60 "a screenshot named after Rainfall" \
  compgen -G "$out/run/Files/Sampler -  Rainfall (Screenshot_*).png"
# Thirty seconds of rain, then the engine's name entry: its green
# "Enter Your Name" line (window box 400 x 50 at (200, 212)).
wait_for_shot prompt 180 "the name entry after thirty seconds" \
  has_colour 400x50+200+212 0,255,0 200 12%
[ ! -e "$scores" ] || fail "nuscores.dat written before the name was confirmed"
# Each BackSpace and each letter waited for on the screen (the prompt takes
# one a frame): a key the program loses or doubles shows in the saved name.
clear_name
type_name "$name"
wait_for_shot named 30 "the typed name on the prompt" differs_from prompt 400x60+200+280 100
press Return
wait_for_file "$scores" 60
runs=$("$dump" "$out/run/Files/031") || fail "cannot read Rainfall's score file"
IFS='|' read -r got_name got_score got_mode got_quit <<<"$runs"
[ "$got_name" = "$name" ] || fail "run saved as '$runs', not by '$name'"
[ "$got_mode" = 0 ] && [ "$got_quit" = 0 ] || fail "run saved as '$runs', not a played-out Easy game"
[ "$got_score" -gt 0 ] && [ $((got_score % 10)) -eq 0 ] || fail "score '$got_score' is not ten points a drop"
[ "$(wc -l <<<"$runs")" -eq 1 ] || fail "more than one run saved: $runs"

# ---- the way out ----------------------------------------------------------------
wait_for_title
press Escape
wait_for_shot farewell 60 "the farewell screen after Escape" farewell_shown
wait_for_log "$log" "Play again, soon!!" 60
press space
wait_for_exit 60 "one key on the farewell screen to end the program"
[ "$status" -eq 0 ] || fail "exit status $status"
echo "rainfall end-to-end: ok, '$name' caught $got_score (screenshots in $out)"
