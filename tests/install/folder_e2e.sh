#!/usr/bin/env bash
# The portable folder of the release (dist/crownlift-<version>-linux-x86_64.tar.gz)
# unpacked into a fresh folder, on an X display (run under
# tests/e2e/with_xvfb.sh): it starts, keeps its log and settings beside
# itself in Files/ (Tab saves Setup.ini), and ends with status 0 after the
# farewell screen. Its README.txt names the packages it needs.
#   folder_e2e.sh TARBALL OUT_DIR
# Skips (status 77) with a line saying why when there is no tarball.
set -u
tarball=${1:?tarball}
out=${2:?output folder}
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_window.sh"
pid=
wid=
[ -f "$tarball" ] || { echo "folder_e2e: SKIPPED: no $tarball (bash scripts/release.sh makes it)"; exit 77; }
fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  exit 1
}
rm -rf "$out" && mkdir -p "$out/unpacked" || fail "cannot make $out"
tar -xzf "$tarball" -C "$out/unpacked" || fail "cannot unpack $tarball"
folder=$(find "$out/unpacked" -mindepth 1 -maxdepth 1 -type d)
[ "$(echo "$folder" | wc -l)" -eq 1 ] || fail "the tarball holds more than one folder"
[ -x "$folder/crownlift" ] || fail "no program in the folder"
grep -q 'libsdl2' "$folder/README.txt" || fail "README.txt does not name the packages it needs"
find "$folder/Files" -maxdepth 1 -type f | grep -q . && fail "the folder ships a player's files"

"$folder/crownlift" >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!
wait_for_game "$pid" "$folder/Files/Debug.txt" 300
wait_for_title
press Tab
wait_until 60 "Tab to save Setup.ini beside the program" test -s "$folder/Files/Setup.ini"
wait_for_shot .overlay 60 "the settings overlay" overlay_down
press Tab
wait_for_shot .overlay 60 "the overlay to slide away" overlay_gone
press Escape
wait_for_shot farewell 60 "the farewell screen" farewell_shown
press space
wait_for_exit 60 "the program to end after the farewell screen"
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$out/stderr.txt")"
grep -q "Play again, soon!!" "$folder/Files/Debug.txt" || fail "the log beside the program lacks the farewell"
echo "folder_e2e: the unpacked folder ran and saved beside itself"
