#!/bin/bash
# watch_e2e.sh - a game played on the real program under Xvfb, then watched
# again from the Hiscore tab, as a player would.
#
#   watch_e2e.sh GAME_DIR OUT REPLAY_CHECK
#
# The game: Z, the craft thrusting and steering for a while, then Down held
# until the last life is lost. The game-over banner's picture is kept. Its
# recording must appear in Files/270/replays/ as the run is saved, and
# replay_check must find it matching. Then, on the title:
#   - Right selects the run's row, W watches it: the "Replay" mark shows,
#     and the replay ends on the same last picture as the game did (the
#     banner's picture, outside the banner and the replay's end line);
#   - Z ends it: the title comes back with the run still selected (its
#     details box), and no game starts;
#   - the details box's Watch button, clicked, watches it again; Escape
#     opens the pause menu over it, and its Quit returns to the title.
# Screenshots stay in OUT for a look.
set -u
game_dir=${1:?game folder}
out=${2:?output folder}
replay_check=${3:?replay_check program}
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_window.sh"
pid=
wid=

fail() {
  echo "FAIL: $*" >&2
  xdotool keyup Down keyup Up keyup Left keyup Right 2>/dev/null
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}

rm -rf "$out" && mkdir -p "$out/run" || fail "cannot make $out"
cp -r "$game_dir/." "$out/run/" || fail "cannot copy $game_dir"
rm -rf "$out/run/Files/Setup.ini" "$out/run/Files/$game_folder/nuscores.dat"* "$out/run/Files/"*.png \
  "$out/run/Files/$game_folder/replays"
replays="$out/run/Files/$game_folder/replays"

"$out/run/crownlift" >>"$out/stdout.txt" 2>>"$out/stderr.txt" &
pid=$!
wait_for_game "$pid" "$out/run/Files/Debug.txt" 300
xdotool mousemove --window "$wid" 790 590
wait_for_title
shot title || fail "screenshot title"

# The game. How long each key is held does not matter: whatever was flown is
# what the recording holds.
press z
wait_for_shot play 60 "Z to start a game" differs_from title 800x600+0+0 100000 5%
xdotool keydown Up && sleep 0.6 && xdotool keyup Up
xdotool keydown Left && sleep 0.3 && xdotool keyup Left
xdotool keydown Up && sleep 0.3 && xdotool keyup Up
xdotool keydown Down
# "Game Over" in yellow across the middle, over the game's last picture.
banner_shown() { has_colour "$1" 500x120+150+240 255,255,0 800 15%; }
wait_for_shot banner 300 "the game-over banner" banner_shown
wait_for_name_prompt prompt 120
xdotool keyup Down
clear_name
type_name "Ace"
press Return
replay_saved() { compgen -G "$replays/*.clrp" >/dev/null; }
wait_until 60 "the run's replay in $replays" replay_saved
replay=$(compgen -G "$replays/*.clrp" | head -n 1)
cp "$replay" "$out/game.clrp"
"$replay_check" --data "$game_dir/Files/$game_folder/" "$out/game.clrp" >"$out/replay_check.txt" 2>&1 ||
  fail "replay_check: $(cat "$out/replay_check.txt")"
grep -q ": matches:" "$out/replay_check.txt" || fail "replay_check said: $(cat "$out/replay_check.txt")"

wait_for_title
shot hiscores || fail "screenshot hiscores"

# Keyboard: Right selects the first row, W watches it. The "Replay" mark is
# white in the top right corner, where the game draws nothing.
replay_shown() { has_colour "$1" 110x40+685+0 255,255,255 40 25%; }
press Right
details_shown() { differs_from "$1" hiscores 330x80+460+100 2000 10%; }
wait_for_shot selected 60 "Right to select the run (its details box)" details_shown
press w
wait_for_shot watching 60 "W to watch the run" replay_shown
# The end: the last picture with a dark band and a yellow line in the middle.
ended() { has_colour "$1" 700x40+50+270 255,255,0 300 15%; }
wait_for_shot ended 300 "the replay to reach its end" ended
# The same last picture as the game's: the HUD and the field above and
# below the banner and the band.
for box in 800x150+0+0 800x150+0+450; do
  differing=$(changed banner ended "$box" 10%)
  [ "$differing" -lt 600 ] 2>/dev/null ||
    fail "the replay's last picture differs from the game's in $box: $differing pixels"
done

# Z (a fire key) ends the watching; it must not also start a game.
press z
wait_for_title
wait_for_shot back 60 "the title with the run still selected" details_shown
cp "$out/run/Files/Debug.txt" "$out/debug_before.txt"
press Escape # leave no doubt about the screen: Escape on the title asks to quit...
wait_for_shot farewell 60 "the farewell screen (no game was started by Z)" farewell_shown
press space
wait_for_exit 60 "a key on the farewell screen to end the program"
[ "$status" -eq 0 ] || fail "exit status $status"

# Again, with the mouse and the pause menu.
"$out/run/crownlift" >>"$out/stdout.txt" 2>>"$out/stderr.txt" &
pid=$!
wait_for_game "$pid" "$out/run/Files/Debug.txt" 300
xdotool mousemove --window "$wid" 790 590
wait_for_title
shot hiscores2 || fail "screenshot hiscores2"
# The first row (window y 232..243), then the Watch button at the details
# box's bottom right.
xdotool mousemove --window "$wid" 600 237 click 1
wait_for_shot selected2 60 "a click to select the run" details_shown
xdotool mousemove --window "$wid" 780 223 click 1
wait_for_shot watching2 60 "a click on Watch" replay_shown
xdotool mousemove --window "$wid" 790 590
press Escape
wait_for_shot pause 60 "Escape to open the pause menu over the replay" pause_lit Continue
press Down
wait_for_shot pause_quit 60 "Down to light Quit" pause_lit Quit
press z
wait_for_title
wait_for_shot back2 60 "the title with the run still selected" details_shown
press Escape
wait_for_shot farewell2 60 "the farewell screen" farewell_shown
press space
wait_for_exit 60 "a key on the farewell screen to end the program"
[ "$status" -eq 0 ] || fail "exit status $status"
runs=$(grep -c "" <<<"$(ls "$replays")")
[ "$runs" -eq 1 ] || fail "$runs replays kept for one run"
echo "watch end-to-end: ok (screenshots in $out)"
