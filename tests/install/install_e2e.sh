#!/usr/bin/env bash
# The package installed as a player installs it, on an X display (run under
# tests/e2e/with_xvfb.sh):
#   apt-get install ./dist/crownlift_<version>_<arch>.deb; two ordinary users,
#   each with a fresh home, start /usr/games/crownlift, play a game to the name
#   prompt and type their name; each finds the run in their own
#   ~/.local/share/crownlift/270/nuscores.dat and none of the other's; the
#   window's class is the desktop entry's name. apt-get remove takes the
#   program away and leaves both users' files.
#
#   install_e2e.sh DEB OUT_DIR SCORE_DUMP
#
# Needs root (apt-get, useradd); skips (status 77) with a line saying why
# when not root, when the package is missing or already installed. However
# it ends it leaves the machine as it found it: the game's processes ended,
# the package and anything it brought in purged, the users and their homes
# removed.
set -u
deb=${1:?package}
out=${2:?output folder}
dump=${3:?score_dump program}
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_window.sh"
pid=
wid=
skip() {
  echo "install_e2e: SKIPPED: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "not root: installing a package and adding users needs root"
[ -f "$deb" ] || skip "no package at $deb (bash scripts/release.sh makes it)"
command -v apt-get >/dev/null || skip "no apt-get here"
if dpkg-query -W -f='${db:Status-Abbrev}' crownlift 2>/dev/null | grep -q '^.i'; then
  skip "crownlift is installed already; this test installs and removes it"
fi

rm -rf "$out" && mkdir -p "$out" || { echo "FAIL: cannot make $out" >&2; exit 1; }
homes=$(mktemp -d /tmp/crownlift-install.XXXXXX)
chmod 755 "$homes"
users=()
dpkg-query -W -f='${Package}\n' | sort >"$out/packages.before"

cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  local user
  for user in "${users[@]}"; do
    pkill -9 -u "$user" 2>/dev/null
    userdel -r "$user" >/dev/null 2>&1 || userdel "$user" >/dev/null 2>&1
  done
  # The package, and whatever it brought in that was not there before.
  dpkg-query -W -f='${Package}\n' | sort >"$out/packages.after"
  local new
  new=$(comm -13 "$out/packages.before" "$out/packages.after")
  if [ -n "$new" ] || dpkg-query -W crownlift >/dev/null 2>&1; then
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq crownlift $new >"$out/purge.txt" 2>&1
  fi
  rm -rf "$homes"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*" >&2
  xdotool keyup Down 2>/dev/null
  exit 1
}

echo "== apt-get install $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >"$out/install.txt" 2>&1 || fail "apt-get install: $(tail -n 5 "$out/install.txt")"
[ -x /usr/games/crownlift ] || fail "no /usr/games/crownlift after installing"
desktop=$(dpkg -L crownlift | grep '^/usr/share/applications/.*\.desktop$')
[ -n "$desktop" ] || fail "the package has no desktop entry"
desktop_id=$(basename "$desktop" .desktop)

# play_as USER NAME: the user's first start of the installed game, a game
# quit to the name prompt, NAME typed, and the way out.
play_as() {
  local user=$1 name=$2 home=$homes/$1
  useradd -m -d "$home" -s /bin/sh "$user" || fail "useradd $user"
  users+=("$user")
  local data=$home/.local/share/crownlift
  # setpriv runs the game itself (no shell between), so $pid is the game's.
  (cd "$home" && exec setpriv --reuid="$user" --regid="$user" --init-groups \
    env -i HOME="$home" USER="$user" DISPLAY="$DISPLAY" PATH=/usr/games:/usr/bin:/bin \
    /usr/games/crownlift) >"$out/$user.stdout" 2>"$out/$user.stderr" &
  pid=$!
  wait_until 120 "$user's folder for the game's files" test -s "$data/Debug.txt"
  wait_for_game "$pid" "$data/Debug.txt" 300 "$user's copy"
  local class
  class=$(xprop -id "$wid" WM_CLASS 2>/dev/null)
  [[ "$class" == *"\"$desktop_id\""* ]] || fail "window class $class is not $desktop_id"
  xdotool mousemove --window "$wid" 790 590
  wait_for_title
  quit_game_to_name_prompt "$user.prompt"
  clear_name
  type_name "$name"
  press Return
  wait_until 120 "$name's run in $user's score file" sh -c "'$dump' '$data/$game_folder' | grep -q '^$name|'"
  wait_for_title
  press Escape
  wait_for_shot "$user.farewell" 60 "the farewell screen" farewell_shown
  press space
  wait_for_exit 60 "$user's copy to end after the farewell screen"
  [ "$status" -eq 0 ] || fail "$user's copy ended with status $status: $(cat "$out/$user.stderr")"
  [ "$(stat -c %U "$data/$game_folder/nuscores.dat")" = "$user" ] || fail "$user does not own their scores"
  [ -f "$data/Setup.ini" ] || fail "no Setup.ini in $data"
}

suffix=$$
play_as "clift${suffix}a" Ann
play_as "clift${suffix}b" Bob
ann=$homes/clift${suffix}a/.local/share/crownlift/$game_folder
bob=$homes/clift${suffix}b/.local/share/crownlift/$game_folder
"$dump" "$ann" | grep -q '^Bob|' && fail "Bob's run is in Ann's scores"
"$dump" "$bob" | grep -q '^Ann|' && fail "Ann's run is in Bob's scores"
[ -z "$(find /usr/share/games/crownlift -newer "$deb" -type f 2>/dev/null)" ] ||
  fail "something was written beside the installed data"

echo "== apt-get remove crownlift"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq crownlift >"$out/remove.txt" 2>&1 ||
  fail "apt-get remove: $(tail -n 5 "$out/remove.txt")"
[ ! -e /usr/games/crownlift ] || fail "/usr/games/crownlift is still there after removing"
"$dump" "$ann" | grep -q '^Ann|' || fail "Ann's scores went with the package"
"$dump" "$bob" | grep -q '^Bob|' || fail "Bob's scores went with the package"
echo "install_e2e: installed, played by two users with their own scores, removed; files kept"
