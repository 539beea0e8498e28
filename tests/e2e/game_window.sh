# game_window.sh - sourced by the end-to-end scripts that drive the real program.
# Brings in the shared waits (waits.sh) too.
#
#   wait_for_game PID DEBUG_TXT [TENTHS] [WHO]
#
# Waits for the program's window (exact title) and then for "Finished Loading"
# in its log, and focuses the window. Sets wid. TENTHS is the least deadline
# of each wait in tenths of a second; every deadline is at least two minutes,
# as a busy machine and the sanitizer builds start slowly. Calls the script's
# own fail() when the program ends first or a wait runs out; WHO names the run
# in those messages.
#
#   wait_for_title
#
# After wait_for_game: waits until the title screen has slid into place (the
# difficulty words stand still at their spot). Needs $out.
. "$(dirname "${BASH_SOURCE[0]}")/waits.sh"

game_title='#270 : Reelpack -  Crownlift'

wait_for_game() {
  local log=$2 tenths=${3:-150} who=${4:-the program}
  pid=$1
  local seconds=$(((tenths + 9) / 10))
  [ "$seconds" -ge 120 ] || seconds=120
  wid=
  wait_until "$seconds" "the window of $who" _waits_window "$game_title"
  wait_until "$seconds" "start-up of $who to finish" grep -q "Finished Loading" "$log"
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
}

# The difficulty words (window box 130 x 100 at (200, 415) in an 800 x 600
# window) slide down over 32 frames; two pictures in a row that agree there,
# with words in them, mean the slide is over.
_title_settled() {
  [ -e "$out/.title_prev.png" ] || { cp "$out/$1.png" "$out/.title_prev.png"; return 1; }
  local moved
  moved=$(changed .title_prev "$1" 130x100+200+415)
  cp "$out/$1.png" "$out/.title_prev.png"
  [ "$moved" = 0 ] && has_colour "$1" 130x100+200+415 255,255,255 200 5%
}
wait_for_title() {
  rm -f "$out/.title_prev.png"
  wait_for_shot .title 120 "the title screen to slide into place" _title_settled
  rm -f "$out/.title_prev.png" "$out/.title.png"
}
