#!/usr/bin/env bash
# The whole program when the world around it breaks rather than when it is
# asked to stop, on a real X display (run under tests/e2e/with_xvfb.sh):
#   display_lost   the X server killed during a game: the game is recorded as
#                  quit, Setup.ini written, the closing lines logged, status 0;
#   dead_stderr    standard error a pipe whose reader has gone, with a line
#                  for it at start-up and failing saves: the program runs on,
#                  and a TERM ends it with status 74, not by SIGPIPE;
#   calibration    TERM while the display set-up loads and calibrates: status
#                  0 and no crash.dat left;
#   shared_game    a second program folder whose Files/270 is a link to the
#                  first's: refused with status 75 while the first runs, and
#                  run alone it writes its settings into its own Files/;
# and, as an ordinary user (root runs the test; the program runs as nobody):
#   root_setup     Setup.ini root's, mode 0600: played on the defaults, said
#                  once, left byte for byte and still root's, status 74;
#   closed_files   Files/ at mode 0300 (enterable, not readable): said in the
#                  log and on standard error, and a second copy is still
#                  refused through the game folder's lock.
# Each case works on its own copy of the program folder in a scratch folder
# that the ordinary user can reach; everything is removed however it ends.
#
#   world_e2e.sh GAME_DIR OUT_DIR SCORE_DUMP
set -u
game_dir=${1:?game folder}
out=${2:?output folder}
score_dump=${3:?score_dump program}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../e2e/game_window.sh"

own_xvfb=  # the display_lost case's own server
others=()  # programs started besides $pid
scratch=
cleanup() {
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  local p
  for p in "${others[@]}"; do kill -9 "$p" 2>/dev/null; done
  [ -n "$own_xvfb" ] && kill -9 "$own_xvfb" 2>/dev/null
  [ -n "$scratch" ] && chmod -R u+rwX "$scratch" 2>/dev/null && rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out" && mkdir -p "$out" || fail "cannot make $out"
scratch=$(mktemp -d /tmp/crownlift-world.XXXXXX) || fail "no scratch folder"
chmod 755 "$scratch"
wid=

copy() {  # copy NAME: a fresh program folder in $scratch/NAME, set as $run
  run="$scratch/$1"
  mkdir -p "$run" && cp -r "$game_dir/." "$run/" || fail "cannot copy $game_dir"
  rm -f "$run/Files/Setup.ini" "$run/Files/$game_folder/nuscores.dat" "$run/Files/Debug.txt" "$run/Files/"*.png
}
runs() { "$score_dump" "$1/Files/$game_folder" | grep -c .; }
ended_well() {  # CASE WANTED_STATUS LOG
  [ "$status" -eq "$2" ] || fail "$1: exit status $status, not $2: $(tail -n 5 "$out/$1.stderr")"
  grep -qF "Play again, soon!!" "$3" || fail "$1: the closing lines are not in the log"
}

# ---- The display lost during a game --------------------------------------------------------------
# A server of its own, killed under the program.
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp +extension GLX +render -noreset \
  3>"$ready" >/dev/null 2>&1 &
own_xvfb=$!
_xvfb_ready() { [ -s "$ready" ]; }
wait_until 60 "a second Xvfb" _xvfb_ready
own_display=:$(tr -dc '0-9' <"$ready")
rm -f "$ready"
copy display_lost
cp "$here/nuscores.dat" "$run/Files/$game_folder/nuscores.dat" || fail "no fixture"
before=$(runs "$run")
(
  export DISPLAY=$own_display
  exec "$run/crownlift" >"$out/display_lost.stdout" 2>"$out/display_lost.stderr"
) &
pid=$!
(
  export DISPLAY=$own_display
  wait_for_game "$pid" "$run/Files/Debug.txt" 150 "display_lost"
  wait_for_title
  shot title || shot title || fail "screenshot"
  press z
  wait_for_shot game 60 "Z to start a game" differs_from title 800x600+0+0 100000 5%
) || exit 1
kill -9 "$own_xvfb"
wait "$own_xvfb" 2>/dev/null
own_xvfb=
wait_for_exit 60 "display_lost: the program to end once its display is gone"
ended_well display_lost 0 "$run/Files/Debug.txt"
grep -qF "The display went away" "$run/Files/Debug.txt" || fail "display_lost: the loss is not in the log"
[ -s "$run/Files/Setup.ini" ] || fail "display_lost: Setup.ini not written"
[ "$(runs "$run")" -eq $((before + 1)) ] || fail "display_lost: the game in progress was not recorded"
"$score_dump" "$run/Files/$game_folder" | head -n 1 | grep -q '|1$' || fail "display_lost: the run is not a quit run"
echo "display_lost: status 0, the game recorded as quit, Setup.ini written, the log closed"

# ---- Standard error a pipe without a reader -------------------------------------------------------
# Setup.ini too large to read says so at start-up, and every settings save
# fails (Tab); the score file cannot be saved either (a folder in its way).
copy dead_stderr
truncate -s 33M "$run/Files/Setup.ini"
mkdir -p "$run/Files/$game_folder/nuscores.dat/in the way"
python3 -c '
import os, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # as a shell would start it
r, w = os.pipe()
os.close(r)  # the reader has gone
os.dup2(w, 2)
os.execv(sys.argv[1], sys.argv[1:])' "$run/crownlift" >"$out/dead_stderr.stdout" &
pid=$!
wait_for_game "$pid" "$run/Files/Debug.txt" 150 "dead_stderr"
wait_for_title
press Tab
wait_for_shot dead_stderr.overlay 60 "Tab to bring the overlay down" overlay_down
press Tab
wait_for_log "$run/Files/Debug.txt" "Settings not saved: the old file could not be read" 60
wait_for_rest dead_stderr.closed 60 "Tab to take the overlay up" 800x300+0+0 overlay_gone
kill -TERM "$pid"
wait_for_exit 60 "dead_stderr: the program to end after TERM"
ended_well dead_stderr 74 "$run/Files/Debug.txt"
grep -qF "Setup.ini not read: too large" "$run/Files/Debug.txt" || fail "dead_stderr: start-up line missing"
grep -qF "Scores not saved: is a folder (Files/$game_folder)" "$run/Files/Debug.txt" || fail "dead_stderr: failed save not logged"
echo "dead_stderr: ran through a start-up line and failing saves, TERM gave status 74"

# ---- TERM during the display set-up ------------------------------------------------------------
copy calibration
"$run/crownlift" >"$out/calibration.stdout" 2>"$out/calibration.stderr" &
pid=$!
_marked() { [ -e "$run/Files/$game_folder/crash.dat" ]; }
wait_until 120 "calibration: crash.dat during the display set-up" _marked
kill -TERM "$pid"
wait_for_exit 60 "calibration: the program to end after TERM"
ended_well calibration 0 "$run/Files/Debug.txt"
grep -qF "Finished Loading" "$run/Files/Debug.txt" && fail "calibration: TERM came after the set-up (too late to tell)"
[ ! -e "$run/Files/$game_folder/crash.dat" ] || fail "calibration: crash.dat left behind"
echo "calibration: TERM during the set-up ended with status 0, no crash.dat left"

# ---- Two program folders sharing one game folder -------------------------------------------------
copy shared_first
first=$run
copy shared_second
second=$run
rm -rf "$second/Files/$game_folder"
ln -s "$first/Files/$game_folder" "$second/Files/$game_folder"
printf '[Audio]\r\nMaster = 17\r\n' >"$first/Files/Setup.ini"
cp "$first/Files/Setup.ini" "$out/first.ini"
"$first/crownlift" >"$out/shared_first.stdout" 2>"$out/shared_first.stderr" &
pid=$!
wait_for_game "$pid" "$first/Files/Debug.txt" 150 "shared_first"
# The second copy: its message box, Return on it, status 75, nothing of its own written.
"$second/crownlift" >"$out/shared_second.stdout" 2>"$out/shared_second.stderr" &
others+=($!)
box=
_box_or_end() {
  box=$(xdotool search --name '^Crownlift$' 2>/dev/null | head -n 1)
  [ -n "$box" ] || ! kill -0 "${others[-1]}" 2>/dev/null
}
wait_until 120 "shared_second: its message box or its end" _box_or_end
if [ -n "$box" ]; then
  _box_focused() {
    xdotool windowfocus "$box" 2>/dev/null
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ]
  }
  wait_until 60 "shared_second: the box to have the focus" _box_focused
  xdotool key Return
fi
_second_gone() { ! kill -0 "${others[-1]}" 2>/dev/null; }
wait_until 60 "shared_second: the second copy to end" _second_gone
wait "${others[-1]}"
status=$?
[ "$status" -eq 75 ] || fail "shared_game: the second copy ended with $status, not 75: $(cat "$out/shared_second.stderr")"
grep -qF "is already running from $second/" "$out/shared_second.stderr" || fail "shared_game: no refusal on stderr"
[ ! -e "$second/Files/Debug.txt" ] || fail "shared_game: the refused copy wrote its log"
kill -0 "$pid" 2>/dev/null || fail "shared_game: the first copy ended"
kill -TERM "$pid"
wait_for_exit 60 "shared_first: the program to end after TERM"
ended_well shared_first 0 "$first/Files/Debug.txt"
cp "$first/Files/Setup.ini" "$out/first.ini"
# The second alone: its settings go to its own Files/, the first's stay.
"$second/crownlift" >"$out/shared_alone.stdout" 2>"$out/shared_alone.stderr" &
pid=$!
wait_for_game "$pid" "$second/Files/Debug.txt" 150 "shared_alone"
kill -TERM "$pid"
wait_for_exit 60 "shared_alone: the program to end after TERM"
ended_well shared_alone 0 "$second/Files/Debug.txt"
[ -s "$second/Files/Setup.ini" ] || fail "shared_game: the second copy's settings are not in its Files/"
cmp -s "$first/Files/Setup.ini" "$out/first.ini" || fail "shared_game: the second copy wrote the first's Setup.ini"
echo "shared_game: refused with status 75 while the first ran; alone, it kept to its own Setup.ini"

# ---- As an ordinary user -----------------------------------------------------------------------
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
  echo "root_setup, closed_files: SKIPPED: need root and setpriv to run the program as another user"
  echo "world end-to-end: ok"
  exit 0
fi
as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent)

# A Setup.ini left by an earlier run with sudo.
copy root_setup
printf '[Audio]\r\nMaster = 17\r\n' >"$run/Files/Setup.ini"
chown -R 65534:65534 "$run"
chown 0:0 "$run/Files/Setup.ini"
chmod 600 "$run/Files/Setup.ini"
cp -p "$run/Files/Setup.ini" "$out/root_setup.ini"
"${as_user[@]}" "$run/crownlift" >"$out/root_setup.stdout" 2>"$out/root_setup.stderr" &
pid=$!
wait_for_game "$pid" "$run/Files/Debug.txt" 150 "root_setup"
kill -TERM "$pid"
wait_for_exit 60 "root_setup: the program to end after TERM"
ended_well root_setup 74 "$run/Files/Debug.txt"
line="Setup.ini not read: permission denied; it will not be replaced (Files)"
[ "$(grep -cF "$line" "$out/root_setup.stderr")" -eq 1 ] || fail "root_setup: '$line' not said once: $(cat "$out/root_setup.stderr")"
grep -qF "exiting with status 74: Settings not saved: the old file could not be read, permission denied (Files)" \
  "$out/root_setup.stderr" || fail "root_setup: the unsaved settings are not named"
cmp -s "$run/Files/Setup.ini" "$out/root_setup.ini" || fail "root_setup: Setup.ini changed"
[ "$(stat -c '%u %a' "$run/Files/Setup.ini")" = "0 600" ] || fail "root_setup: Setup.ini is now $(stat -c '%U %a' "$run/Files/Setup.ini")"
echo "root_setup: played on the defaults, said so once, Setup.ini still root's and unchanged, status 74"

# Files/ that its owner may enter and write but not read.
copy closed_files
chown -R 65534:65534 "$run"
chmod 300 "$run/Files"
"${as_user[@]}" "$run/crownlift" >"$out/closed_first.stdout" 2>"$out/closed_first.stderr" &
pid=$!
wait_for_game "$pid" "$run/Files/Debug.txt" 150 "closed_files"
note="Not locked against a second copy: permission denied (Files)"
grep -qF "$note" "$run/Files/Debug.txt" || fail "closed_files: the unlocked Files/ is not in the log"
grep -qF "$note" "$out/closed_first.stderr" || fail "closed_files: the unlocked Files/ is not on stderr"
"${as_user[@]}" "$run/crownlift" >"$out/closed_second.stdout" 2>"$out/closed_second.stderr" &
others+=($!)
box=
wait_until 120 "closed_files: the second copy's box or its end" _box_or_end
if [ -n "$box" ]; then
  wait_until 60 "closed_files: the box to have the focus" _box_focused
  xdotool key Return
fi
wait_until 60 "closed_files: the second copy to end" _second_gone
wait "${others[-1]}"
status=$?
[ "$status" -eq 75 ] || fail "closed_files: the second copy ended with $status, not 75: $(cat "$out/closed_second.stderr")"
kill -TERM "$pid"
wait_for_exit 60 "closed_files: the first copy to end after TERM"
ended_well closed_files 0 "$run/Files/Debug.txt"
echo "closed_files: said it could not lock Files/, and the game folder's lock refused the second copy"

echo "world end-to-end: ok"
