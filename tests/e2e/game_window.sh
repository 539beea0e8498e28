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

game_title="#$week : Reelpack -  Crownlift"

wait_for_game() {
  local log=$2 tenths=${3:-150} who=${4:-the program}
  pid=$1
  local seconds=$(((tenths + 9) / 10))
  [ "$seconds" -ge 120 ] || seconds=120
  wid=
  wait_until "$seconds" "the window of $who" _waits_window "$game_title"
  wait_until "$seconds" "start-up of $who to finish" grep -q "Finished Loading" "$log"
  timeout 30 xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
}

# Two pictures in a row of NAME that agree inside BOX: what is there has
# come to rest. (A check for wait_for_shot; it keeps the previous picture.)
at_rest() {
  local prev="$out/.$1.prev.png" moved
  [ -e "$prev" ] || { cp "$out/$1.png" "$prev"; return 1; }
  moved=$(changed ".$1.prev" "$1" "$2")
  cp "$out/$1.png" "$prev"
  [ "$moved" = 0 ]
}
# wait_for_rest NAME SECONDS WHAT BOX [CHECK ARGS...]: screenshots until BOX
# is at rest and CHECK (if given) holds.
wait_for_rest() {
  local name=$1 seconds=$2 what=$3 box=$4
  shift 4
  rm -f "$out/.$name.prev.png"
  wait_for_shot "$name" "$seconds" "$what" _rest_and "$box" "$@"
  rm -f "$out/.$name.prev.png"
}
_rest_and() {
  local name=$1 box=$2
  shift 2
  at_rest "$name" "$box" || return 1
  [ $# -eq 0 ] || "$1" "$name" "${@:2}"
}

# The difficulty words (window box 130 x 100 at (200, 415) in an 800 x 600
# window) slide down over 32 frames; at rest, with words in them, the slide
# is over.
wait_for_title() {
  wait_for_rest .title 120 "the title screen to slide into place" 130x100+200+415 \
    has_colour 130x100+200+415 255,255,255 200 5%
  rm -f "$out/.title.png"
}

# ---- The name prompt -------------------------------------------------------
# "Enter Your Name" in green at window y 237 (logical 380) marks it; the name
# is drawn in the same green, centred on window x 400 at y 300, with a
# blinking cursor after it. The part of the name left of the centre never
# holds the cursor, and changes with every letter added or taken off (the
# name stays centred).
name_prompt_shown() { has_colour "$1" 400x50+200+212 0,255,0 200 12%; }
_name_left=200x60+200+280
_name_moved() { differs_from "$1" .name_before "$_name_left" 20 5%; }
_name_gone() { lacks_colour "$1" "$_name_left" 0,255,0 5 12%; }

# wait_for_name_prompt NAME [SECONDS]: a screenshot NAME showing the prompt.
wait_for_name_prompt() {
  wait_for_shot "$1" "${2:-120}" "the name prompt" name_prompt_shown
}

# Takes the name off letter by letter, each BackSpace waited for (the prompt
# takes one a frame).
clear_name() {
  local _
  for _ in $(seq 1 40); do
    shot .name || continue
    _name_gone .name && return 0
    cp "$out/.name.png" "$out/.name_before.png"
    press BackSpace
    wait_for_shot .name 60 "BackSpace to take a letter off the name" _name_moved
  done
  fail "the name did not empty"
}

# Types TEXT a character at a time, each waited for on the screen (the
# prompt takes one a frame, and Return must not overtake the last).
type_name() {
  local text=$1 i c
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    shot .name_before || shot .name_before || fail "screenshot"
    xdotool type -- "$c"
    wait_for_shot .name 60 "'$c' to show in the name" _name_moved
  done
}

# ---- The farewell screen ---------------------------------------------------
# "Thanks for Playing" in pale cyan across the middle (window box 300 x 50 at
# (250, 280)); nothing on the title screen has that colour there. (A picture
# that merely differs from the title may still be the title, its backdrop
# fading to a tab's colour.)
farewell_shown() { has_colour "$1" 300x50+250+280 180,255,255 300 10%; }

# ---- The settings overlay and the pause menu ----------------------------------
# The overlay's bottom edge comes to rest at logical y 318 (window 199), pale
# green; it is gone once the overlay is up.
overlay_down() { has_colour "$1" 700x3+50+198 180,255,180 600; }
overlay_gone() { lacks_colour "$1" 700x3+50+198 180,255,180 50; }
# The pause menu's "Continue" (window box at (85, 255)) and "Quit" (at (95,
# 293)): the chosen one is yellow, the other white; the swirl behind them has
# no pure white.  pause_lit NAME Continue|Quit
pause_lit() {
  local cont quit
  cont=$(count_near "$1" 120x40+85+255 255,255,255 10%)
  quit=$(count_near "$1" 80x35+95+293 255,255,255 10%)
  case $2 in
    Continue) [ "$cont" -lt 20 ] && [ "$quit" -gt 60 ] ;;
    Quit) [ "$quit" -lt 20 ] && [ "$cont" -gt 100 ] ;;
  esac
}
# From the title screen: Z, the game, Escape, Down to Quit, Z: the name
# prompt (a screenshot NAME).
quit_game_to_name_prompt() {
  shot .before_game || shot .before_game || fail "screenshot"
  press z
  wait_for_shot .game 60 "Z to start a game" differs_from .before_game 800x600+0+0 100000 5%
  press Escape
  wait_for_shot .pause 60 "a pause menu with Continue lit" pause_lit Continue
  press Down
  wait_for_shot .pause 60 "Down to light Quit" pause_lit Quit
  press z
  wait_for_name_prompt "$1"
}
