#!/usr/bin/env bash
# The release artifacts in dist/ (scripts/release.sh), checked as a
# distribution and a game portal would:
#   - lintian on the package: no error, no warning (every warning is mended
#     or overridden in the package with its reason), nothing at all printed;
#   - desktop-file-validate on its desktop entry and appstreamcli validate
#     --pedantic on its metainfo: nothing printed;
#   - the package's files where Debian keeps a game's (/usr/games, data under
#     /usr/share/games/crownlift, hicolor icons, a man page in section 6);
#   - the web zip: index.html at its root, fewer than 1000 files, nothing
#     that needs cross-origin isolation (threads, SharedArrayBuffer).
#   release_check.sh DIST_DIR VERSION OUT_DIR
# Skips (status 77) with a line saying why when dist/ holds no release.
set -u
game_folder=${CROWNLIFT_GAME_FOLDER:?the game folder from games.cmake: run under CTest}
dist=${1:?dist folder}
version=${2:?version}
out=${3:?output folder}
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
deb=$(ls "$dist"/crownlift_"$version"_*.deb 2>/dev/null | head -n 1)
zip=$dist/crownlift-$version-web.zip
[ -n "$deb" ] && [ -f "$zip" ] ||
  { echo "release_check: SKIPPED: no release of $version in $dist (bash scripts/release.sh makes it)"; exit 77; }
rm -rf "$out" && mkdir -p "$out/tree" "$out/web"

# ---- The package -------------------------------------------------------------------------------
# As root, lintian warns that it runs as root: that line is no finding.
lintian --fail-on none "$deb" 2>&1 | grep -vx 'running with root privileges is not recommended!' \
  >"$out/lintian.txt"
[ ! -s "$out/lintian.txt" ] || fail "lintian $(basename "$deb"):
$(cat "$out/lintian.txt")"
dpkg-deb -x "$deb" "$out/tree"
for path in usr/games/crownlift usr/share/games/crownlift/Common/icons.png \
  usr/share/games/crownlift/$game_folder/wockit.png usr/share/man/man6/crownlift.6.gz \
  usr/share/doc/crownlift/copyright; do
  [ -e "$out/tree/$path" ] || fail "the package lacks /$path"
done
desktop=$(ls "$out"/tree/usr/share/applications/*.desktop 2>/dev/null)
[ -n "$desktop" ] || fail "the package has no desktop entry"
id=$(basename "$desktop" .desktop)
for size in 48 64 128 256; do
  icon=$out/tree/usr/share/icons/hicolor/${size}x$size/apps/$id.png
  [ "$(identify -format %wx%h "$icon" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}x$size icon $id.png"
done
desktop-file-validate "$desktop" >"$out/desktop.txt" 2>&1
[ ! -s "$out/desktop.txt" ] || fail "desktop-file-validate: $(cat "$out/desktop.txt")"
metainfo=$out/tree/usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo $id.metainfo.xml"
appstreamcli validate --pedantic --no-net --no-color "$metainfo" >"$out/appstream.txt" 2>&1 ||
  fail "appstreamcli validate failed"
# It prints a verdict line when all is well; anything else is a finding.
grep -v '^✔ Validation was successful' "$out/appstream.txt" | grep -q . &&
  fail "appstreamcli validate --pedantic: $(cat "$out/appstream.txt")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
dpkg-deb -f "$deb" Depends | grep -q 'fonts-liberation' || fail "the package does not depend on its fonts"

# ---- The web zip -------------------------------------------------------------------------------
unzip -q "$zip" -d "$out/web" || fail "cannot unzip $zip"
[ -f "$out/web/index.html" ] || fail "no index.html at the root of $(basename "$zip")"
files=$(find "$out/web" -type f | wc -l)
[ "$files" -lt 1000 ] || fail "$files files in the web zip"
if grep -lE 'new SharedArrayBuffer|crossOriginIsolated|Atomics\.wait' "$out/web"/* >/dev/null 2>&1; then
  fail "the web build uses a feature that needs cross-origin isolation"
fi
[ "$failed" -eq 0 ] || exit 1
echo "release_check: lintian, desktop-file-validate and appstreamcli quiet; $files files in the web zip"
