#!/usr/bin/env bash
# What the player hears, on a real X display (run under tests/e2e/with_xvfb.sh):
# the built program with OpenAL Soft writing its mix to a WAV file instead of a
# sound card. The script writes an OpenAL Soft configuration (the wave-file
# driver) into the copied program folder and points OpenAL Soft at it through
# ALSOFT_CONF; the program itself is unchanged and reads no environment.
# Then, driven with xdotool: the title screen, key 3 (the About tab), a game
# started with Z in which the craft is left to fall and crash until the game
# is over, Return at the name prompt, Escape and a key to leave. Each step
# waits for the screen to show it, and the moments are read off the
# recording's own length as it grows.
# The mix is stereo, the usual desktop case, and each side is heard on its
# own. The recording must hold, each between the moments that bound it:
#   the start-up jingle (open.ogg), centred, at a quarter of full volume on
#   each side (the settings' 50 x 50);
#   the menu blip (098.wav, played at double rate for a tab);
#   the crash (002.wav) and the game-over sound (096.wav).
#
#   sound_e2e.sh GAME_DIR OUT_DIR
set -u
game_dir=${1:?game folder}
out=${2:?output folder}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_window.sh"

fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }
for tool in sox xdotool python3; do
  command -v $tool >/dev/null || fail "$tool is not installed"
done

rm -rf "$out" && mkdir -p "$out/run" || fail "cannot make $out"
cp -r "$game_dir/." "$out/run/" || fail "cannot copy $game_dir"
rm -f "$out/run/Files/Setup.ini" "$out/run/Files/$game_folder/nuscores.dat" "$out/run/Files/"*.png
files="$out/run/Files"
wav="$out/mix.wav"
# A stereo mix: a centred sound's level on each side is its channel volume.
cat >"$out/run/alsoft.conf" <<EOF
[general]
drivers = wave
channels = stereo
[wave]
file = $wav
EOF

calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
# Where the recording has got to, in seconds: the wave writer appends the mix
# as it makes it, so the file's length is the mixer's own clock (a busy
# machine may hold the mixer back behind the wall clock; sounds land where
# the mixer was when they were played).
byte_rate=
rec_now() {
  local size
  size=$(stat -c %s "$wav")
  calc "($size - 44) / $byte_rate"
}
past() { awk -v a="$(rec_now)" -v b="$1" 'BEGIN { exit !(a >= b) }'; }

ALSOFT_CONF="$out/run/alsoft.conf" "$out/run/crownlift" >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!
wait_for_game "$pid" "$files/Debug.txt"
wait_for_file "$wav"
# The header's byte rate (little-endian, bytes 28 to 31).
has_header() { [ "$(stat -c %s "$wav")" -gt 44 ]; }
wait_until 60 "the recording's header" has_header
byte_rate=$(od -An -tu4 -j28 -N4 "$wav" | tr -d ' ')
[ "${byte_rate:-0}" -gt 0 ] || fail "the recording has no byte rate in its header"
# The jingle starts during start-up: let the recording run past its end
# before the tab's blip.
jingle_length=$(soxi -D "$files/Common/open.ogg")
jingle_over=$(calc "$(rec_now) + $jingle_length + 0.5")
wait_until 120 "the recording to pass the jingle's end" past "$jingle_over"
wait_for_title

t_tab=$(rec_now)
press 3
# The About tab's backdrop (window (30, 550)): green, no red.
about_backdrop() { [ "$(pixel "$1" 30 550 | cut -d, -f1)" -eq 0 ]; }
wait_for_shot about 60 "3 to show the About tab" about_backdrop
t_game=$(rec_now)
press z
# Left alone, the craft falls and crashes until no life is left (about half
# a minute); the game over is followed by the name prompt, where Return
# records the run.
wait_for_name_prompt prompt 300
t_over=$(rec_now)
press Return
wait_for_file "$files/$game_folder/nuscores.dat"
wait_for_title
press Escape
wait_for_shot farewell 60 "the farewell screen" farewell_shown
press space
wait_for_exit 60 "the program to end after the farewell screen"
[ "$status" -eq 0 ] || fail "exit status $status"

soxi "$wav" >"$out/soxi.txt" 2>&1 || fail "the recording is not a readable WAV: $(cat "$out/soxi.txt")"
length=$(soxi -D "$wav")
echo "recording: $length s; tab at $t_tab s, game at $t_game s, name prompt at $t_over s (recording time)"
# Each sound is looked for between the moments that bound it: the jingle
# before the tab, the blip between the tab and the game, the crash and the
# game-over sound in the game (the mixer runs a little ahead of what the
# file holds, so a sound may land a few tenths after the moment read).
common="$files/Common" game="$files/$game_folder"
for side in 1 2; do
  python3 "$here/find_sounds.py" --channel $side "$wav" \
    "jingle=$common/open.ogg:0-$t_tab" \
    "blip=$game/098.wav@2:$(calc "$t_tab - 0.2")-$(calc "$t_game + 1")" \
    "crash=$game/002.wav:$t_game-$(calc "$t_over + 1")" \
    "gameover=$game/096.wav:$t_game-$(calc "$t_over + 1")" | tee "$out/found-$side.txt"
  [ "${PIPESTATUS[0]}" -eq 0 ] || fail "a sound is missing from side $side of the recording"
done

field() { awk -v n="$2" -v k="$3" '$1 == n { for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }' "$out/found-$1.txt"; }
in_range() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }
# Each side carries a centred effect at its channel volume, a quarter of full
# volume (Master 50 x Sound 50); OpenAL's own panning of a mono source would
# give about 0.15 here.
for side in 1 2; do
  echo "side $side: jingle gain $(field $side jingle gain)"
  in_range "$(field $side jingle gain)" 0.22 0.28 || fail "the jingle is not at a quarter of full volume on side $side"
  in_range "$(field $side jingle match)" 0.8 1 || fail "the jingle does not sound like open.ogg on side $side"
  for s in blip crash gameover; do
    in_range "$(field $side $s gain)" 0.2 0.3 || fail "$s at an unexpected loudness on side $side"
  done
done
crash_at=$(field 1 crash at) over_at=$(field 1 gameover at)
in_range "$crash_at" "$t_game" "$over_at" || fail "the crash is not between the start and the game over"
echo "sound end-to-end: ok"
