#!/usr/bin/env bash
# The whole program, on a real X display (run under tests/e2e/with_xvfb.sh),
# saving into folders that cannot take the save: a full disk, a read-only
# game folder, a read-only Files/, and a damaged score file whose backup copy
# does not fit on the disk. In each case, while the save cannot happen:
#   - the old file stays byte for byte what it was, and no temporary or
#     half-written file is left beside it;
#   - the failure is named on standard error and in Debug.txt (where Debug.txt
#     itself can be written);
# and once the folder can take it again, Tab saves the run that was kept in
# memory, says so, and the program ends with status 0. One more case keeps
# the disk full to the end: the farewell screen names the unsaved scores and
# the program ends with status 74.
#
#   saves_e2e.sh GAME_DIR OUT_DIR SCORE_DUMP
#
# Needs root, for tmpfs and bind mounts; they are made in a private mount
# namespace (unshare -m), so they vanish with the script. Without root or
# without unshare the script says SKIPPED and passes.
set -u
game_dir=${1:?game folder}
out=${2:?output folder}
score_dump=${3:?score_dump program}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../e2e/game_window.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "saves end-to-end: SKIPPED: not root, so no tmpfs or read-only bind mounts can be made"
  exit 0
fi
if [ -z "${SAVES_E2E_PRIVATE:-}" ]; then
  if unshare -m --propagation private true 2>/dev/null; then
    SAVES_E2E_PRIVATE=1 exec unshare -m --propagation private bash "${BASH_SOURCE[0]}" "$@"
  fi
  echo "saves end-to-end: SKIPPED: no private mount namespace (unshare -m) here"
  exit 0
fi

fail() {
  echo "FAIL: $*" >&2
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}
rm -rf "$out" && mkdir -p "$out" || fail "cannot make $out"

# Held a quarter of a second: on a busy machine the calibration may choose
# the slow-system mode, where menus see only every other frame.
tap() {
  xdotool keydown "$1"
  sleep 0.25
  xdotool keyup "$1"
  sleep 0.3
}
# Waits (tests/e2e/waits.sh) for a fixed text in a file.
wait_for_text() {  # FILE TEXT WHAT
  wait_until 60 "$case: $3: \"$2\" in $(basename "$1")" grep -qF -- "$2" "$1"
}
# Escape on the front end, once the settings overlay is up again: the
# farewell screen. Each press is made once and waited for: a press the
# program loses or doubles is a fault this test reports.
to_farewell() {
  wait_for_rest .closed 60 "$case: the settings overlay to be up" 800x300+0+0 overlay_gone
  wait_for_title
  press Escape
  wait_for_shot "$case.farewell" 60 "$case: the farewell screen after Escape" farewell_shown
}
# A key on the farewell screen ends the program. Sets status.
end_from_farewell() {
  press space
  wait_for_exit 60 "$case: the program to end after a key on the farewell screen"
  grep -qE 'AddressSanitizer|runtime error:|LeakSanitizer' "$err" &&
    fail "$case: sanitizer report: $(head -n 5 "$err")"
  return 0
}
leave() {
  to_farewell
  end_from_farewell
}

# A fresh program folder with an old Setup.ini and an old score file. WHO
# is the name the case's run is entered under (the name prompt takes seven
# characters).
copy() {  # copy CASE WHO
  case=$1
  who=$2
  run="$out/$case"
  mkdir -p "$run" && cp -r "$game_dir/." "$run/" || fail "cannot copy $game_dir"
  rm -f "$run/Files/"*.png "$run/Files/Debug.txt"
  printf '[Graphics]\r\nWidth=800\r\nHeight=600\r\n' >"$run/Files/Setup.ini"
  cp "$here/nuscores.dat" "$run/Files/$game_folder/nuscores.dat" || fail "no score fixture"
  files="$run/Files"
  game="$run/Files/$game_folder"
  watch=$game
  err="$out/$case.stderr"
}
# Moves the game folder onto a tmpfs of SIZE kilobytes and fills what is left
# of it, leaving about LEFT kilobytes free.
game_on_small_disk() {  # SIZE LEFT
  mkdir -p "$out/$case.keep" && cp -a "$game/." "$out/$case.keep/" || fail "$case: cannot keep $game"
  mount -t tmpfs -o "size=${1}k" tmpfs "$game" || fail "$case: cannot mount a tmpfs"
  cp -a "$out/$case.keep/." "$game/" || fail "$case: the game folder does not fit on the tmpfs"
  local free
  free=$(df -k --output=avail "$game" | tail -n 1)
  [ "$free" -gt "$2" ] && { dd if=/dev/zero of="$game/filler" bs=1k count=$((free - $2)) 2>/dev/null || true; }
}
read_only() {  # FOLDER
  mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" || fail "$case: cannot bind $1 read-only"
  touch "$1/probe" 2>/dev/null && fail "$case: $1 is still writable"
  return 0
}
# What the folder that cannot take the save ($watch) holds, file by file,
# with checksums. The run's replay is a file of its own, saved when it fits
# (a few hundred bytes where a score file's backup did not), so replays/ is
# left out; after mending the replay must be there.
snapshot() {
  (cd "$watch" && find . \( -path ./Debug.txt -o -path ./replays -o -path ./$game_folder/replays \) -prune \
    -o -type f ! -name filler -print0 | sort -z | xargs -0 md5sum)
}
no_debris() {  # WHEN
  local debris
  debris=$(find "$files" -maxdepth 3 -regextype posix-extended \
    -regex '.*/(Setup\.ini|nuscores\.dat(\.bad[0-9]*)?|-?[0-9]+\.clrp)\.tmp-[A-Za-z0-9]{6}$')
  [ -z "$debris" ] || fail "$case: $1: temporary files left: $debris"
}
# Runs of a score file, read from a copy so a damaged file is never touched.
runs_in() {  # FILE
  rm -rf "$out/dump" && mkdir -p "$out/dump" && cp "$1" "$out/dump/nuscores.dat"
  "$score_dump" "$out/dump" | cut -d'|' -f1
}

start() {
  "$run/crownlift" >"$out/$case.stdout" 2>"$err" &
  pid=$!
  wait_for_game "$pid" "$files/Debug.txt" 300 "$case"
  wait_for_title
}
# Like start, for a Files/ where Debug.txt cannot be written: waits for the
# window only, then for the start-up's end by the line on standard error.
start_without_log() {
  "$run/crownlift" >"$out/$case.stdout" 2>"$err" &
  pid=$!
  wait_for_text "$err" "Debug.txt not written: read-only" "start-up"
  wait_for_window "$game_title" 120
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  wait_for_title
}
# A game, quit at once from the pause menu, the name typed, Return: the run
# is recorded and its save tried. Each step waits for what it leads to on the
# screen (tests/e2e/game_window.sh), then for NEEDLE on standard error.
play_run() {  # NAME NEEDLE
  local before
  before=$(grep -cF -- "$2" "$err")
  wait_for_title
  quit_game_to_name_prompt .prompt
  clear_name
  type_name "$1"
  press Return
  _needle_count() {
    kill -0 "$pid" 2>/dev/null || fail "$case: the program ended while playing: $(tail -n 5 "$err")"
    [ "$(grep -cF -- "$2" "$err")" -gt "$1" ]
  }
  wait_until 120 "$case: \"$2\" on standard error after a run" _needle_count "$before" "$2"
}
# One case that the player can mend while the program runs: the run is saved
# by the first Tab after that.
#   mendable CASE NOTE MEND [LOG]
# NOTE is the failure as reported; MEND a command that makes the folder
# writable again; LOG "nolog" when Debug.txt cannot be written either.
mendable() {
  local note=$2 mend=$3 log=${4:-log}
  local before after
  before=$(snapshot)
  if [ "$log" = nolog ]; then start_without_log; else start; fi
  play_run "$who" "$note"
  [ "$case" = full_disk ] && import -window root "$out/message_log.png" 2>/dev/null
  grep -qxF "crownlift: $note" "$err" || fail "$case: standard error lacks the exact line: $note"
  if [ "$log" = log ]; then
    wait_for_text "$files/Debug.txt" "$note" "the log"
  else
    # Setup.ini is in the read-only Files/ too: Tab tries it (and the scores again).
    tap Tab
    wait_for_text "$err" "crownlift: Settings not saved: read-only (Files)" "Tab"
    tap Tab
  fi
  after=$(snapshot)
  [ "$before" = "$after" ] || fail "$case: files changed while the save failed: $(diff <(echo "$before") <(echo "$after"))"
  no_debris "while failing"
  [ "$(runs_in "$game/nuscores.dat" | wc -l)" -eq 1 ] || fail "$case: the file's runs changed"
  echo "$case: while failing: old files byte-identical, no debris, reported: $note"

  eval "$mend" || fail "$case: cannot mend the folder"
  tap Tab
  wait_for_text "$err" "Scores saved (Files/$game_folder)" "the save after mending"
  tap Tab
  # The old run and the new one (whatever name a busy machine let through).
  [ "$(runs_in "$game/nuscores.dat" | wc -l)" -eq 2 ] ||
    fail "$case: the run is not in nuscores.dat after Tab: $(runs_in "$game/nuscores.dat" | tr '\n' ' ')"
  runs_in "$game/nuscores.dat" | grep -qx Alpha || fail "$case: the old run Alpha was lost"
  _replay_kept() { compgen -G "$game/replays/*.clrp" >/dev/null; }
  wait_until 60 "$case: the run's replay in $game/replays after mending" _replay_kept
  [ "$log" = log ] && { grep -qF "Scores saved (Files/$game_folder)" "$files/Debug.txt" || fail "$case: the save after mending is not in the log"; }
  no_debris "after mending"
  leave
  [ "$status" -eq 0 ] || fail "$case: exit status $status after everything was saved: $(tail -n 3 "$err")"
  echo "$case: mended: the run saved at the next Tab, reported, exit status 0"
}

# ---- A full disk under the game folder -------------------------------------------------------
copy full_disk Disk
game_on_small_disk 4096 0
mendable full_disk "Scores not saved: disk full (Files/$game_folder)" 'rm -f "$game/filler"'
umount "$game"

# ---- A read-only game folder ------------------------------------------------------------------
copy read_only_game_folder RoGame
read_only "$game"
mendable read_only_game_folder "Scores not saved: read-only (Files/$game_folder)" \
  'mount -o remount,bind,rw "$game" "$game"'
umount "$game"

# ---- A read-only Files/: no log, no settings, no scores --------------------------------------
copy read_only_files RoFiles
printf 'from before\r\n' >"$files/Debug.txt"
watch=$files
read_only "$files"
mendable read_only_files "Scores not saved: read-only (Files/$game_folder)" \
  'mount -o remount,bind,rw "$files" "$files"' nolog
grep -qxF "crownlift: Settings not saved: read-only (Files)" "$err" ||
  fail "read_only_files: the settings' failure is not on standard error"
grep -qxF "crownlift: Settings saved (Files)" "$err" ||
  fail "read_only_files: the settings' save after mending is not on standard error"
umount "$files"

# ---- A damaged score file whose backup does not fit -------------------------------------------
# About 1 MB of damaged lines after the good ones; the backup copy of it
# cannot fit in the 256 KB left, so the damaged file must stay as it is.
copy backup_does_not_fit Backup
for _ in $(seq 1 4000); do echo "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABC"; done |
  sed 's/$/\r/' >>"$game/nuscores.dat"
cp "$game/nuscores.dat" "$out/damaged.dat"
game_on_small_disk 8192 256
mendable backup_does_not_fit "Scores not saved: damaged file not backed up, disk full (Files/$game_folder)" \
  'rm -f "$game/filler"'
cmp -s "$game/nuscores.dat.bad" "$out/damaged.dat" || fail "backup_does_not_fit: nuscores.dat.bad is not the damaged file"
echo "backup_does_not_fit: nuscores.dat.bad holds the damaged file"
umount "$game"

# ---- Still full at the end: named on the farewell screen, exit status 74 -----------------------
copy full_to_the_end ToEnd
game_on_small_disk 4096 0
before=$(snapshot)
start
play_run "$who" "Scores not saved: disk full (Files/$game_folder)"
exiting="exiting with status 74: Scores not saved: disk full (Files/$game_folder)"
to_farewell
wait_for_text "$err" "$exiting" "the farewell screen"
# The farewell screen draws the unsaved file's note in salmon red at its top.
wait_for_shot farewell_unsaved 60 "$case: the farewell screen naming the unsaved scores" \
  has_colour 800x100+0+0 255,120,100 50 12%
end_from_farewell
[ "$status" -eq 74 ] || fail "$case: exit status $status, not 74"
[ "$before" = "$(snapshot)" ] || fail "$case: files changed"
no_debris "at the end"
grep -qF "Scores not saved: disk full (Files/$game_folder)" "$files/Debug.txt" || fail "$case: not in the log"
echo "$case: exit status 74, old files byte-identical, farewell screen in $out/farewell_unsaved.png"
umount "$game"

echo "saves end-to-end: ok"
