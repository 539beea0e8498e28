#!/usr/bin/env bash
# The in-game services of the whole program on a real X display (run under
# tests/e2e/with_xvfb.sh), driven with xdotool as a player would:
#   F11 on the title screen saves a PNG of the screen into Files/;
#   Tab slides the settings overlay down, and Tab again up, writing Setup.ini;
#   a key pressed while the pointer rests on player 1's fire widget rebinds it,
#   and the next game starts with that key (and no longer with Z);
#   Escape in the game opens the pause menu; Quit leads to the name entry and
#   to a run recorded with Quit 1.
#
#   services_e2e.sh GAME_DIR OUT_DIR SCORE_DUMP
#
# GAME_DIR is the built program folder (crownlift and Files/); it is copied to
# OUT_DIR/run. SCORE_DUMP prints the runs of a score file. Screenshots of the
# window land in OUT_DIR: title, f11 (the game's own file), overlay, rebound,
# closed, game, pause, name, after.
set -u
game_dir=${1:?game folder}
out=${2:?output folder}
score_dump=${3:?score_dump program}
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_window.sh"

fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

rm -rf "$out" && mkdir -p "$out/run" || fail "cannot make $out"
cp -r "$game_dir/." "$out/run/" || fail "cannot copy $game_dir"
rm -f "$out/run/Files/Setup.ini" "$out/run/Files/$game_folder/nuscores.dat" "$out/run/Files/"*.png
[ -x "$out/run/crownlift" ] || fail "no program in $game_dir"
files="$out/run/Files"

"$out/run/crownlift" >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!

wait_for_game "$pid" "$files/Debug.txt"
xdotool mousemove --window "$wid" 400 560
wait_for_title

# ---- F11: a PNG of the screen in Files/ ---------------------------------------------
shot title || fail "screenshot title"
press F11
wait_for_log "$files/Debug.txt" $'^\tSaved Screenshot 1\r$'
pattern='^Reelpack -  Crownlift \(Screenshot_[0-9]{2} [A-Z][a-z]{2} [0-9]{4}_[0-9]{6}\)\.png$'
name=$(ls "$files" | grep -E "$pattern")
[ "$(printf '%s\n' "$name" | grep -c .)" -eq 1 ] || fail "no single screenshot in Files/: $(ls "$files")"
cp "$files/$name" "$out/f11.png"
[ "$(identify -format '%m %w %h' "$out/f11.png")" = "PNG 800 600" ] || fail "f11.png is not an 800 x 600 PNG"
[ "$(identify -format '%k' "$out/f11.png")" -gt 200 ] || fail "f11.png is nearly blank"
# It shows the title screen: below the flashing settings hint and above the
# pointer and the message log (added after the grab), it matches the window.
[ "$(changed title f11 800x470+0+70 5%)" -lt 500 ] || fail "f11.png does not show the screen"
[ ! -e "$out/run/Files/$game_folder/$name" ] || fail "screenshot written into the game folder"

# ---- Tab: the overlay slides down ------------------------------------------------------
# The panel's bottom edge comes to rest at logical y 318 (window 199), pale green.
overlay_down() {
  has_colour "$1" 700x3+50+198 180,255,180 600 && differs_from "$1" title 800x190+0+0 20000 5%
}
press Tab
wait_for_shot overlay 60 "Tab to bring the overlay down" overlay_down
wait_for_file "$files/Setup.ini"

# Player 1's fire widget: logical (440, 90) to (488, 138), window (275, 56) to
# (305, 86). It lights up while the pointer rests on it, and captures the
# key then held: A. Its label turns from Z to A.
widget=40x40+270+51
xdotool mousemove --window "$wid" 290 71
wait_for_rest hover 60 "the fire widget to light up under the pointer" "$widget" \
  differs_from overlay "$widget" 100 5%
press a
wait_for_shot rebound 60 "A to rebind the fire widget" differs_from hover "$widget" 20 5%
xdotool mousemove --window "$wid" 400 560

# Tab again: the overlay goes up, and the top of the screen is the title's
# again (but for the blinking settings hint).
overlay_up() {
  lacks_colour "$1" 700x3+50+198 180,255,180 50 && same_as "$1" title 800x190+0+0 4000 5%
}
press Tab
wait_for_shot closed 60 "Tab to take the overlay up" overlay_up
wait_until 60 "Setup.ini with fire on A" grep -q "^Key=10,65"$'\r''$' "$files/Setup.ini"

# ---- Setup.ini as written on closing ------------------------------------------------------
ini="$files/Setup.ini"
[ "$(grep -c $'\r$' "$ini")" -eq "$(wc -l <"$ini")" ] || fail "Setup.ini lines do not all end in CR LF"
tr -d '\r' <"$ini" >"$out/setup.txt"
awk '
  function bad(why) { print "Setup.ini line " NR ": " why ": " $0; failed = 1; exit 1 }
  NR == 1 && $0 != "[Graphics]" { bad("header") }
  NR == 2 && $0 != "Fullscreen = False" { bad("window") }
  NR == 3 && $0 != "GFX Engine = OpenGL" { bad("renderer") }
  NR == 4 && $0 != "Width=800" { bad("width") }
  NR == 5 && $0 != "Height=600" { bad("height") }
  NR == 6 { section = ($0 == "ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  Awww..") ? "ess" : "gap" }
  NR == 6 && section == "gap" && $0 != "" { bad("slow-system line or gap") }
  NR == 7 && section == "ess" && $0 != "" { bad("gap") }
  NR > 6 && $0 == "[Audio]" { audio = NR }
  audio && NR == audio + 1 && $0 != "Master = 50" { bad("master") }
  audio && NR == audio + 2 && $0 != "Sound = 50" { bad("sound") }
  audio && NR == audio + 3 && $0 != "Music = 50" { bad("music") }
  audio && NR == audio + 4 { if ($0 !~ /^AudioDriver = ./) bad("driver"); chosen = substr($0, 15) }
  audio && NR > audio + 4 && !controls && $0 ~ /^; AudioDriver = / { if (substr($0, 17) == chosen) listed = 1; drivers++ }
  $0 == "[Controls]" { controls = NR }
  controls && NR > controls { if ($0 !~ /^Key=[0-9]+,[0-9]+$/) bad("binding"); keys[$0] = 1; nkeys++ }
  END {
    if (failed) exit 1
    if (!audio || !controls || !drivers || !listed) { print "Setup.ini sections missing"; exit 1 }
    if (!("Key=10,65" in keys) || ("Key=10,90" in keys) || !("Key=0,38" in keys) || nkeys != 8) {
      print "Setup.ini bindings are not the defaults with fire on A"; exit 1
    }
  }' "$out/setup.txt" || fail "Setup.ini layout (see $out/setup.txt)"

# ---- The next game starts with the new key ------------------------------------------------
# Z first: no game. The tabs 3 and then 1, pressed after it, show that the
# front end went on for frames after Z was seen (a start comes a frame after
# its press); the screen is still the title's.
about_backdrop() { [ "$(pixel "$1" 30 550 | cut -d, -f1)" -eq 0 ]; }
hiscore_backdrop() { [ "$(pixel "$1" 30 550 | cut -d, -f2)" -eq 0 ]; }
press z
press 3
wait_for_shot after_z 60 "3 (after Z) to show the About tab" about_backdrop
press 1
# At rest: the backdrop has finished fading back (the blinking hint above the
# box is left out), so what differs from here on is the program's doing.
wait_for_rest after_z 60 "1 to show the Hiscore tab again" 500x480+0+100 hiscore_backdrop
[ "$(changed closed after_z 500x540+0+0 5%)" -lt 3000 ] || fail "Z still starts a game"
press a
wait_for_shot game 60 "A to start a game" differs_from closed 800x600+0+0 100000 5%

# ---- Escape: the pause menu; Quit ends the game ------------------------------------------------
press Escape
wait_for_shot pause 60 "a pause menu with Continue lit" pause_lit Continue
press Down
wait_for_shot quit 60 "Down to light Quit" pause_lit Quit
press space
wait_for_name_prompt name
clear_name
type_name Quitter
press Return
wait_for_file "$files/$game_folder/nuscores.dat"
runs=$("$score_dump" "$files/$game_folder") || fail "cannot read the score file"
echo "$runs" | grep -q '^Quitter|[0-9]*|0|1$' || fail "no run recorded with Quit 1: $runs"

# ---- The way out ----------------------------------------------------------------------------
wait_for_title
press Escape
wait_for_shot farewell 60 "the farewell screen" farewell_shown
press space
wait_for_exit 60 "the program to end after the farewell screen"
[ "$status" -eq 0 ] || fail "exit status $status"
echo "services end-to-end: ok (screenshots in $out)"
