#!/usr/bin/env bash
# Start-up of the real program on a real X display (run under
# tests/e2e/with_xvfb.sh): the window's title, a picture of the performance
# calibration, and Debug.txt line by line once loading finished.
#
#   startup_e2e.sh GAME_DIR OUT_DIR
#
# GAME_DIR (build/game) is copied to OUT_DIR/run, with no Setup.ini, so the
# build stays clean. OUT_DIR/calibration.png is the picture of the
# calibration; the "Main sprites" figure it logged is printed.
set -u
game_dir=${1:?game folder}
out=${2:?output folder}
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/waits.sh"
title="#$week : Reelpack -  Crownlift"

fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

rm -rf "$out" && mkdir -p "$out/run" || fail "cannot make $out"
cp -r "$game_dir/." "$out/run/" || fail "cannot copy $game_dir"
rm -f "$out/run/Files/Setup.ini" "$out/run/Files/$game_folder/nuscores.dat" "$out/run/Files/Debug.txt"

# Started from another folder: the program finds its files on its own.
(cd / && exec "$out/run/crownlift") >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!

log="$out/run/Files/Debug.txt"
wait_for_window "$title" 120
[ "$(xdotool getwindowname "$wid")" = "$title" ] || fail "window title differs"

# The calibration runs from "Starting Engine Test" on; its last frame stays
# on screen until the title screen's first. The picture: the backdrop's
# violet in the bottom-left corner, the two logos' colours somewhere in the
# frame, and none of the title screen's pale green settings lines in the
# top-left corner yet.
calibration_shown() {
  local corner r g b colours
  corner=$(pixel "$1" 5 590)
  IFS=, read -r r g b <<<"$corner"
  [ "$b" -gt "$r" ] && [ "$g" -eq 0 ] || return 1
  colours=$(convert "$out/$1.png" -colors 64 -unique-colors txt:- | wc -l)
  [ "$colours" -gt 20 ] && lacks_colour "$1" 150x40+0+20 180,255,180 20 10%
}
# The calibration is on screen for only a few seconds (less on a machine
# that fails its first steps), while a busy machine takes seconds to check one
# picture. So pictures are taken back to back, each kept, until the title
# screen has followed the calibration; then one of them must show it.
shots=0
title_followed() {
  shot "cal$shots" || return 1
  shots=$((shots + 1))
  grep -q "Finished Loading" "$log" &&
    has_colour "cal$((shots - 1))" 150x40+0+20 180,255,180 20 10%
}
wait_for_log "$log" "Starting Engine Test" 120
wait_until 180 "the title screen after the calibration" title_followed
found=
for ((i = 0; i < shots; i++)); do
  calibration_shown "cal$i" && { found=cal$i; break; }
done
[ -n "$found" ] || fail "none of $shots pictures taken during the calibration shows it with both logos"
mv "$out/$found.png" "$out/calibration.png"
rm -f "$out"/cal[0-9]*.png

wait_for_log "$log" "Finished Loading" 120
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

# The log, CR LF line ends dropped; numbers that depend on the machine are
# matched by pattern.
tr -d '\r' <"$log" >"$out/debug.txt"
expected=(
  "Quillmoor's Pacewright Engine" "----------------------------" "Week #$week"
  "----------------------------" "$title" "----------------------------" "" "Loading"
  "Setting Audio Driver" "Set Audio Driver" "" ""
  $'\tRequested Resolution : 800x600' $'\tSetup Loaded' "" "Grabbing Previous Scores" "" ""
  "-=-=-=-=-=-=-=-=-=-=-=-=-=-" "Applying Graphical Settings" $'\tUsing OpenGL Driver'
  $'\tResolution : 800x600,0' "" "Loading : Common Objects" "" "Switching to Default Folder" ""
  $'\tDefault Fonts' $'\tDefault Icons' $'\tLogos' $'\tBadgeGet' "" "Switching to Game Folder" ""
  "Loading Sound effects" $'\tSFX(2)' $'\tSFX(3)' $'\tSFX(4)' $'\tSFX(96)' $'\tSFX(97)'
  $'\tSFX(98)' "Sounds loaded" "" "Starting Engine Test" "Aiming for 60,1" "Test Complete" ""
  "Engine Test Results" "" $'\tMaximum Sprites Allowed for 60 Frames Per Second'
  "MAIN" "GLOW" "PARTICLES" ""
)
mapfile -t actual <"$out/debug.txt"
for i in "${!expected[@]}"; do
  want=${expected[$i]}
  got=${actual[$i]-<missing>}
  case $want in
    MAIN) [[ $got =~ ^$'\t'"Main sprites : "[0-9]+$ ]] || fail "line $((i + 1)): '$got'" ;;
    GLOW) [[ $got =~ ^$'\t'"Glowy Sprites : "[0-9]+$ ]] || fail "line $((i + 1)): '$got'" ;;
    PARTICLES) [[ $got =~ ^$'\t'"Particles : "[0-9]+$ ]] || fail "line $((i + 1)): '$got'" ;;
    *) [ "$got" = "$want" ] || fail "line $((i + 1)): '$got', expected '$want'" ;;
  esac
done
# A slow machine adds the 30 fps line; then the closing lines of loading, and
# those of the shutdown that the TERM signal above asked for.
rest=("${actual[@]:${#expected[@]}}")
[ "${rest[0]}" = "Settings Overwritten, Set to Default Lower Limits at 30fps." ] && rest=("${rest[@]:1}")
closing=("" "-=-=-=-=-=-=-=-=-=-=-=-=-=-" "Finished Loading" "Closing Up" "" "Bye!" "" "Play again, soon!!")
[ "${rest[*]}" = "${closing[*]}" ] || fail "closing lines: '${rest[*]}'"
[ ! -e "$out/run/Files/$game_folder/crash.dat" ] || fail "crash.dat left behind"

echo "start-up end-to-end: ok; calibration logged '$(grep 'Main sprites' "$out/debug.txt" | tr -d '\t')'"
