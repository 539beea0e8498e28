# waits.sh - sourced by the end-to-end scripts: waiting for what a check
# needs instead of for a fixed time.
#
# A busy machine draws the game at a few frames per second and starts it in
# many seconds, so every wait here polls its condition until it holds or a
# generous deadline passes, and then calls the script's own fail() naming what
# it waited for. While the program runs ($pid set), its end during a wait
# fails at once instead of waiting the deadline out. E2E_WAIT_SCALE
# multiplies every deadline (default 1).
#
#   wait_until SECONDS WHAT COMMAND [ARGS...]
#       until COMMAND succeeds (polled every tenth of a second, or as often as
#       a slow COMMAND allows); COMMAND runs afresh each time, so a condition
#       that reads something ($(...)) belongs in a function
#   wait_for_log FILE REGEX [SECONDS]       a line matching REGEX (grep -E) in FILE
#   wait_for_file FILE [SECONDS]            FILE exists and is not empty
#   wait_for_exit [SECONDS] [WHAT]          the program $pid ended; sets status, clears pid
#   wait_for_window TITLE [SECONDS]         a window with exactly TITLE; sets wid
#   wait_for_shot NAME SECONDS WHAT CHECK [ARGS...]
#       screenshots of window $wid into $out/NAME.png until CHECK NAME ARGS
#       succeeds; the last screenshot stays for the checks that follow
#
# Screenshot helpers (NAME is a picture $out/NAME.png, boxes are WxH+X+Y):
#   shot NAME                       the window $wid now
#   pixel NAME X Y                  "r,g,b" of one pixel
#   changed A B BOX [FUZZ]          pixels differing between two pictures in BOX
#   count_near NAME BOX R,G,B [FUZZ]  pixels of BOX near a colour (default fuzz 20%)
#   press KEY...                    taps of the keys, each down for a few milliseconds
#
# The scripts define fail() and use $out for their pictures.

# Crownlift's number and game folder, as games.cmake declares them, for the
# paths (Files/$game_folder/) and the window title: CTest puts them in the
# environment (tests/CMakeLists.txt); a script run by hand on a build's
# program folder ($game_dir, build/game) reads them from the build's
# crownlift_game.env beside it.
if [ -z "${CROWNLIFT_GAME_FOLDER:-}" ] && [ -f "${game_dir:-}/../crownlift_game.env" ]; then
  . "$game_dir/../crownlift_game.env"
fi
game_folder=${CROWNLIFT_GAME_FOLDER:?the game folder from games.cmake: run under CTest, or beside a build}
week=${CROWNLIFT_WEEK:?the game number from games.cmake: run under CTest, or beside a build}

# Polls COMMAND until it succeeds; fails the script after SECONDS (scaled).
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline
  deadline=$(awk -v s="$seconds" -v k="${E2E_WAIT_SCALE:-1}" 'BEGIN { printf "%d", s * k * 10 + 0.5 }')
  local start=$SECONDS
  while :; do
    "$@" && return 0
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
      "$@" && return 0
      fail "the program ended while waiting for $what"
    fi
    if [ $(((SECONDS - start) * 10)) -ge "$deadline" ]; then
      _waits_post_mortem
      fail "waited $((SECONDS - start)) s in vain for $what"
    fi
    sleep 0.1
  done
}

# A wait that runs out while the program still runs leaves where each of its
# threads stood in $out/stacks.txt (with gdb; otherwise the kernel's view),
# so a program that hangs is told from a machine that is merely slow.
_waits_post_mortem() {
  [ -n "${pid:-}" ] && [ -n "${out:-}" ] && kill -0 "$pid" 2>/dev/null || return 0
  {
    echo "== $(date +%T) program $pid, load: $(cut -d' ' -f1-3 /proc/loadavg)"
    if command -v gdb >/dev/null; then
      timeout 60 gdb -p "$pid" -batch -ex "thread apply all bt" 2>&1 | grep -v '^\[New LWP'
    else
      local task
      for task in /proc/"$pid"/task/*; do
        echo "$(cat "$task/comm" 2>/dev/null): $(cat "$task/wchan" 2>/dev/null) $(cat "$task/stat" 2>/dev/null | cut -d' ' -f3)"
      done
    fi
  } >>"$out/stacks.txt" 2>&1
  echo "where the program stood: $out/stacks.txt" >&2
}

wait_for_log() {
  wait_until "${3:-60}" "'$2' in $(basename "$1")" grep -qE -- "$2" "$1"
}

wait_for_file() {
  wait_until "${2:-60}" "$(basename "$1")" test -s "$1"
}

wait_for_exit() {
  local seconds=${1:-60} what=${2:-the program to end}
  _waits_watched=$pid
  pid=  # its end is what is awaited here
  wait_until "$seconds" "$what" _waits_gone
  wait "$_waits_watched"
  status=$?
}
_waits_gone() { ! kill -0 "$_waits_watched" 2>/dev/null; }

_waits_window() {
  wid=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$wid" ]
}
wait_for_window() {
  wid=
  wait_until "${2:-60}" "a window titled '$1'" _waits_window "$1"
}

# import can hang on a window that closes under it: a screenshot that takes
# that long counts as none.
shot() {
  timeout 30 import -window "$wid" "$out/$1.png.tmp.png" 2>/dev/null &&
    mv -f "$out/$1.png.tmp.png" "$out/$1.png"
}

wait_for_shot() {
  local name=$1 seconds=$2 what=$3
  shift 3
  wait_until "$seconds" "$what (last seen: $out/$name.png)" _waits_shot_check "$name" "$@"
}
# CHECK gets the picture's name first, then its own arguments.
_waits_shot_check() {
  local name=$1 check=$2
  shift 2
  shot "$name" && "$check" "$name" "$@"
}

pixel() {
  local p="p{$2,$3}"
  convert "$out/$1.png" -format "%[fx:int(255*$p.r)],%[fx:int(255*$p.g)],%[fx:int(255*$p.b)]" info:
}

changed() {
  compare -metric AE -fuzz "${4:-0%}" -crop "$3" "$out/$1.png" "$out/$2.png" null: 2>&1 | cut -d' ' -f1
}

# Everything not near the colour goes black first, so pixels that were white
# already are not counted with it.
count_near() {
  convert "$out/$1.png" -crop "$2" +repage -fuzz "${4:-20%}" -fill black +opaque "rgb($3)" \
    -fill white -opaque "rgb($3)" -format "%[fx:int(mean*w*h)]" info:
}

# Checks for wait_for_shot, each given the picture's name first:
#   differs_from NAME REF BOX MIN [FUZZ]   more than MIN pixels of BOX differ from REF
#   same_as NAME REF BOX MAX [FUZZ]        fewer than MAX pixels of BOX differ from REF
#   has_colour NAME BOX R,G,B MIN [FUZZ]   more than MIN pixels of BOX near the colour
#   lacks_colour NAME BOX R,G,B MAX [FUZZ] fewer than MAX such pixels
differs_from() { [ "$(changed "$2" "$1" "$3" "${5:-0%}")" -gt "$4" ] 2>/dev/null; }
same_as() { [ "$(changed "$2" "$1" "$3" "${5:-0%}")" -lt "$4" ] 2>/dev/null; }
has_colour() { [ "$(count_near "$1" "$2" "$3" "${5:-20%}")" -gt "$4" ] 2>/dev/null; }
lacks_colour() { [ "$(count_near "$1" "$2" "$3" "${5:-20%}")" -lt "$4" ] 2>/dev/null; }

# A tap, down and up again within a few milliseconds: the program sees it
# however long its frames take.
press() {
  xdotool key "$@"
}
