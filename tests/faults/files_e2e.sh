#!/usr/bin/env bash
# The whole program with its folder damaged, on a real X display (run under
# tests/e2e/with_xvfb.sh): a read-only Files/, no game folder Files/270/, no
# Files/ at all, and a missing game image (Files/270/wockit.png). Each case
# must end in one of two ways, never in a crash (a signal, or a sanitizer
# report):
#   - a clear message on stderr naming the missing file and a non-zero exit
#     status, or
#   - a quiet fallback: the program runs, plays a game through to the name
#     prompt and the score table, and leaves through the farewell screen
#     with status 0.
# The read-only case must run and play like the second way and leave Files/
# unchanged, but it cannot save: it names the settings and scores it could
# not save on standard error and exits with status 74.
#
# Then one folder shared by two copies of the program and a hostile
# neighbour (two_copies):
#   - start-up keeps the player's Setup.ini.backup, nuscores.dat.backup and
#     nuscores.dat.before, and removes a temporary a killed save left;
#   - a second copy started while one runs says so in a message box and on
#     standard error and ends with status 75, every file untouched; in turn
#     each copy is the one running, and the runs both record survive;
#   - F11 passes over a symbolic link, a hard link and a FIFO planted at the
#     screenshot's next names (nothing outside is written, nothing hangs),
#     and two F11 leave two files (" 2" when in one second);
#   - the first copy runs under umask 077, the second under 022: every file
#     each creates is 0600, or 0644; a file that was there keeps its mode.
#
#   files_e2e.sh GAME_DIR OUT_DIR SCORE_DUMP
#
# GAME_DIR is the built program folder; each case works on its own copy in
# OUT_DIR, so the build itself is never touched.
set -u
game_dir=${1:?game folder}
out=${2:?output folder}
score_dump=${3:?score_dump program}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../e2e/game_window.sh"

fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null; exit 1; }
rm -rf "$out" && mkdir -p "$out" || fail "cannot make $out"
wid=

copy() {  # copy NAME: a fresh program folder in $out/NAME
  run="$out/$1"
  mkdir -p "$run" && cp -r "$game_dir/." "$run/" || fail "cannot copy $game_dir"
  rm -f "$run/Files/Setup.ini" "$run/Files/$game_folder/nuscores.dat" "$run/Files/"*.png
}
# No crash: neither a signal nor a sanitizer's report.
no_crash() {  # no_crash CASE STATUS
  [ "$2" -lt 128 ] || fail "$1: ended by signal $(($2 - 128))"
  grep -qE 'AddressSanitizer|runtime error:|LeakSanitizer' "$out/$1.stderr" &&
    fail "$1: sanitizer report: $(head -n 5 "$out/$1.stderr")"
  return 0
}

# Runs the program of $run (through the optional wrapper in "${wrap[@]}") and
# waits for its window or its end. Sets status to the exit status, or empty
# when a window came up.
launch() {  # launch CASE
  "${wrap[@]}" "$run/crownlift" >"$out/$1.stdout" 2>"$out/$1.stderr" &
  pid=$!
  status= wid=
  local watched=$pid
  pid=  # its end is one of the two outcomes
  wait_until 120 "$1: a window or an exit" _window_or_end "$watched"
  if ! kill -0 "$watched" 2>/dev/null && [ -z "$wid" ]; then
    wait "$watched"
    status=$?
    return
  fi
  pid=$watched
}
_window_or_end() { ! kill -0 "$1" 2>/dev/null || _waits_window "$game_title"; }

# The fallback path: the title screen, the overlay down and up, a game
# quit through the pause menu to the name prompt, Return, the title screen
# again, Escape, the farewell screen and a key; each step waited for on the
# screen. The program may still end on its own before its title screen (a
# message and a failure status): then status is set and nothing more is done.
play_and_leave() {  # play_and_leave CASE
  local watched=$pid
  pid=
  wait_until 120 "$1: the title screen or an exit" _title_or_end "$watched"
  if ! kill -0 "$watched" 2>/dev/null; then
    wait "$watched"
    status=$?
    return
  fi
  pid=$watched
  timeout 30 xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  wait_for_title
  press Tab
  wait_for_shot "$1.overlay" 60 "$1: Tab to bring the overlay down" overlay_down
  press Tab
  wait_for_rest "$1.closed" 60 "$1: Tab to take the overlay up" 800x300+0+0 overlay_gone
  quit_game_to_name_prompt "$1.name"
  press Return
  wait_for_title
  press Escape
  wait_for_shot "$1.farewell" 60 "$1: the farewell screen" farewell_shown
  press space
  wait_for_exit 60 "$1: the program to end after the farewell screen"
}
# The title screen's difficulty words at rest, or the program's end.
_title_or_end() {
  ! kill -0 "$1" 2>/dev/null && return 0
  shot .start && has_colour .start 130x100+200+415 255,255,255 200 5%
}

# One damaged-folder case: message and failure, or a quiet fallback.
expect_message_or_fallback() {  # CASE NEEDLE
  launch "$1"
  if [ -n "$status" ]; then
    no_crash "$1" "$status"
    [ "$status" -ne 0 ] || fail "$1: ended at once with status 0 and no window"
    grep -qF "$2" "$out/$1.stderr" || fail "$1: exit $status without naming $2: $(cat "$out/$1.stderr")"
    echo "$1: exit status $status, message: $(grep -F "$2" "$out/$1.stderr" | head -n 1)"
    return
  fi
  play_and_leave "$1"
  no_crash "$1" "$status"
  if [ "$status" -ne 0 ]; then
    grep -qF "$2" "$out/$1.stderr" || fail "$1: exit $status without naming $2"
    echo "$1: exit status $status after its window, message: $(grep -F "$2" "$out/$1.stderr" | head -n 1)"
  else
    echo "$1: quiet fallback, exit status 0"
  fi
}

# ---- A missing game image ---------------------------------------------------------------------
wrap=()
copy missing_image
rm -f "$run/Files/$game_folder/wockit.png"
expect_message_or_fallback missing_image wockit.png

# ---- No game folder, and no Files/ at all: start-up names the missing folder.
copy missing_game_folder
rm -rf "$run/Files/$game_folder"
expect_message_or_fallback missing_game_folder "Missing folder: "
grep -q "Missing folder: .*/Files/$game_folder/\$" "$out/missing_game_folder.stderr" || fail "missing_game_folder: folder not named"

copy missing_files
rm -rf "$run/Files"
expect_message_or_fallback missing_files "Missing folder: "
grep -q "Missing folder: .*/Files/\$" "$out/missing_files.stderr" || fail "missing_files: folder not named"

# ---- A read-only Files/ -------------------------------------------------------------------------
copy read_only
ro="$run/Files"
printf '[Graphics]\r\nWidth=800\r\nHeight=600\r\n' >"$ro/Setup.ini"
: >"$ro/Debug.txt"
if [ "$(id -u)" -ne 0 ]; then
  chmod -R a-w "$ro"
  wrap=()
elif unshare -m true 2>/dev/null; then
  # chmod does not stop root: run inside a private mount namespace where Files/
  # is bound read-only over itself.
  wrap=(unshare -m sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" "$0" && exec "$1"' "$ro")
  if ! unshare -m sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" "$0" && ! touch "$0/probe" 2>/dev/null' "$ro"; then
    wrap=
  fi
else
  wrap=
fi
if [ "${wrap-x}" = "" ] && [ "$(id -u)" -eq 0 ]; then
  echo "read_only: SKIPPED: running as root without a read-only bind mount (unshare -m), Files/ cannot be made read-only"
else
  (cd "$ro" && find . -type f -exec md5sum {} + | sort) >"$out/read_only.before"
  launch read_only
  [ -z "$status" ] || { no_crash read_only "$status"; fail "read_only: ended at start-up with $status: $(cat "$out/read_only.stderr")"; }
  play_and_leave read_only
  no_crash read_only "$status"
  [ "$status" -eq 74 ] || fail "read_only: exit status $status, not 74: $(cat "$out/read_only.stderr")"
  for note in "Settings not saved: read-only (Files)" "Scores not saved: read-only (Files/$game_folder)"; do
    grep -qF "exiting with status 74: $note" "$out/read_only.stderr" || fail "read_only: not named: $note"
  done
  (cd "$ro" && find . -type f -exec md5sum {} + | sort) >"$out/read_only.after"
  [ "$(id -u)" -ne 0 ] && chmod -R u+w "$ro"
  cmp -s "$out/read_only.before" "$out/read_only.after" || fail "read_only: Files/ changed"
  echo "read_only: ran, named both unsaved files and left with status 74, Files/ unchanged"
fi
# ---- Two copies from one folder, backups, screenshots and umasks --------------------------------
copy two_copies
files="$run/Files"
printf 'my settings\r\n' >"$files/Setup.ini.backup"
printf 'my scores\r\n' >"$files/$game_folder/nuscores.dat.backup"
printf 'my scores before\r\n' >"$files/$game_folder/nuscores.dat.before"
# What a save killed between writing and renaming leaves.
cp "$here/nuscores.dat" "$files/$game_folder/nuscores.dat.tmp-Ab12Cd"
rm -f "$files/Debug.txt"
mkdir -p "$out/outside"
printf 'private bytes' >"$out/outside/secret" && chmod 600 "$out/outside/secret"

mode_of() { stat -c %a "$1"; }
expect_mode() {  # WHEN MODE FILE...
  local when=$1 mode=$2 f
  shift 2
  for f in "$@"; do
    [ -f "$f" ] || fail "two_copies: $when: $(basename "$f") missing"
    [ "$(mode_of "$f")" = "$mode" ] || fail "two_copies: $when: $(basename "$f") is $(mode_of "$f"), not $mode"
  done
}
backups_kept() {
  [ "$(cat "$files/Setup.ini.backup")" = $'my settings\r' ] &&
    [ "$(cat "$files/$game_folder/nuscores.dat.backup")" = $'my scores\r' ] &&
    [ "$(cat "$files/$game_folder/nuscores.dat.before")" = $'my scores before\r' ] ||
    fail "two_copies: $1: a backup of the player's was changed or removed"
}
shots() { find "$files" -maxdepth 1 -name '*.png' -type f -links 1 | sort; }
runs() { "$score_dump" "$files/$game_folder" | cut -d'|' -f1,4 | sort | tr '\n' ' '; }

# Starts one copy under UMASK and waits for its title screen.
start_copy() {  # NAME UMASK
  (umask "$2" && exec "$run/crownlift" >"$out/$1.stdout" 2>"$out/$1.stderr") &
  pid=$!
  wait_for_game "$pid" "$files/Debug.txt" 150 "$1"
  wait_for_title
}
# Starts another copy while $pid runs: its message box, Return on it, and
# its end with status 75, naming the folder; not a file changed.
refused_copy() {  # NAME
  local who=$1 before box status2 second
  before=$(cd "$run" && find . -type f -exec md5sum {} + | sort)
  "$run/crownlift" >"$out/$1.stdout" 2>"$out/$1.stderr" &
  second=$!
  _box_or_end() {
    box=$(xdotool search --name '^Crownlift$' 2>/dev/null | head -n 1)
    [ -n "$box" ] || ! kill -0 "$second" 2>/dev/null
  }
  wait_until 120 "$1: the second copy's message box" _box_or_end
  if [ -n "$box" ]; then
    # The message drawn in it: its first line, pale orange (the title screen
    # behind has hardly any of that colour).
    _box_drawn() {
      timeout 30 import -window "$box" "$out/$who.box.png" 2>/dev/null &&
        has_colour "$who.box" 500x50+0+0 255,210,180 600 4%
    }
    wait_until 60 "$1: the message drawn in the second copy's box" _box_drawn
    # One Return, to the box once it has the focus; a press it loses is a fault.
    _box_focused() {
      xdotool windowfocus "$box" 2>/dev/null
      [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ]
    }
    wait_until 60 "$1: the second copy's box to have the focus" _box_focused
    xdotool key Return
    _second_ended() { ! kill -0 "$second" 2>/dev/null; }
    wait_until 60 "$1: the second copy to end once its box is dismissed" _second_ended
  fi
  wait "$second"
  status2=$?
  [ "$status2" -eq 75 ] || fail "$1: the second copy ended with $status2, not 75: $(cat "$out/$1.stderr")"
  grep -qxF "crownlift: Crownlift is already running from $run/" "$out/$1.stderr" ||
    fail "$1: the folder is not named: $(cat "$out/$1.stderr")"
  [ "$before" = "$(cd "$run" && find . -type f -exec md5sum {} + | sort)" ] ||
    fail "$1: the second copy changed files"
  kill -0 "$pid" 2>/dev/null || fail "$1: the first copy ended"
  timeout 30 xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  echo "$1: refused with status 75, message box in $out/$1.box.png, no file changed"
}
# A game left to itself until the craft has crashed its last life (however
# slowly the machine draws it), entered under NAME.
record_run() {  # NAME
  shot .before_game || shot .before_game || fail "screenshot"
  press z
  wait_for_name_prompt "two_copies.$1.prompt" 300
  clear_name
  type_name "$1"
  press Return
  wait_for_title
}
# Tab down and up: Setup.ini written.
write_settings() {
  press Tab
  wait_for_shot two_copies.overlay 60 "Tab to bring the overlay down" overlay_down
  press Tab
  wait_for_rest two_copies.closed 60 "Tab to take the overlay up" 800x300+0+0 overlay_gone
}
leave_copy() {  # NAME
  press Escape
  wait_for_shot "$1.farewell" 60 "$1: the farewell screen" farewell_shown
  press space
  wait_for_exit 60 "$1: the program to end after the farewell screen"
  [ "$status" -eq 0 ] || fail "$1: exit status $status: $(tail -n 3 "$out/$1.stderr")"
}
_shots_are() { [ "$(shots | wc -l)" -eq "$1" ]; }

# -- The first copy, umask 077.
start_copy first 077
backups_kept "start-up"
[ -e "$files/$game_folder/nuscores.dat.tmp-Ab12Cd" ] && fail "two_copies: the leftover temporary was not removed"
echo "two_copies: start-up kept the three backups and removed the leftover temporary"
refused_copy second_while_first
# Two F11 in a row: two files, the second under the name with " 2" when both
# fall into one second (each press waited for in the log, as one frame takes
# one press; a busy machine may need more than a second per shot, and the
# planted names below take the same path for certain).
_saved_count() { [ "$(grep -c 'Saved Screenshot 1' "$files/Debug.txt")" -ge "$1" ]; }
press F11
wait_until 120 "the first F11's screenshot" _saved_count 1
press F11
wait_until 120 "the second F11's screenshot" _saved_count 2
_shots_are 2 || fail "two_copies: two F11 did not leave two files: $(shots)"
if shots | grep -q ') 2\.png$'; then
  echo "two_copies: two F11 in one second left two files"
else
  echo "two_copies: two F11 left two files (in two seconds on this machine)"
fi
record_run Apple
write_settings
leave_copy first
mapfile -t made < <(shots)
expect_mode "under umask 077" 600 "$files/Debug.txt" "$files/Setup.ini" "$files/$game_folder/nuscores.dat" "${made[@]}"
echo "two_copies: under umask 077, Debug.txt, Setup.ini, nuscores.dat and both screenshots are 0600"

# -- The second copy, umask 022, with the log and settings gone and the
# screenshot's next names planted by someone else.
rm -f "$files/Debug.txt" "$files/Setup.ini" "$files/"*.png
start_copy second 022
refused_copy first_while_second
plant_from=$(date +%s)
for ((t = plant_from; t < plant_from + 180; t++)); do
  stem="$files/Reelpack -  Crownlift (Screenshot_$(LC_ALL=C date -d "@$t" '+%d %b %Y_%H%M%S'))"
  ln -s "$out/outside/secret" "$stem.png"
  ln "$out/outside/secret" "$stem 2.png"
  mkfifo "$stem 3.png"
done
press F11
wait_for_log "$files/Debug.txt" "Saved Screenshot 1" 120
[ "$(shots | wc -l)" -eq 1 ] && shots | grep -q ') 4\.png$' ||
  fail "two_copies: the screenshot did not pass over the planted names: $(shots)"
[ "$(cat "$out/outside/secret")" = "private bytes" ] && [ "$(mode_of "$out/outside/secret")" = 600 ] ||
  fail "two_copies: the file outside was written through a planted name"
find "$files" -maxdepth 1 -name '*.png' -type l | grep -q . || fail "two_copies: a planted link was removed"
echo "two_copies: F11 passed over a link, a hard link and a FIFO; nothing outside written"
record_run Berry
write_settings
leave_copy second
mapfile -t made < <(shots)
expect_mode "under umask 022" 644 "$files/Debug.txt" "$files/Setup.ini" "${made[@]}"
expect_mode "kept from umask 077" 600 "$files/$game_folder/nuscores.dat"
backups_kept "the end"
[ "$(runs)" = "Apple|0 Berry|0 " ] || fail "two_copies: the runs are not both there: $(runs)"
echo "two_copies: under umask 022 new files are 0644, nuscores.dat kept 0600; runs: $(runs)"

echo "files end-to-end: ok"
