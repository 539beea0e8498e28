#!/usr/bin/env bash
# Makes every release artifact in dist/, named with the one version the
# project has (CMakeLists.txt's project(... VERSION ...)):
#   dist/crownlift_<version>_amd64.deb             the package: the installed layout
#                                                  (cmake/install.cmake), Debian's build
#                                                  flags, dependencies from the binary
#   dist/crownlift-<version>-linux-x86_64.tar.gz   the portable program folder
#   dist/crownlift-<version>-web.zip               the browser build, index.html at its root
# Installs what is missing first (scripts/setup.sh). Builds in
# build-release/package/ and build-release/portable/ (tests and benchmarks
# left out) and the browser build with scripts/web.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

version=$(sed -n 's/^project(Crownlift VERSION \([0-9][0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt's project()" >&2; exit 1; }
arch=$(dpkg --print-architecture)
dist=$root/dist
work=$root/build-release
stage=$work/stage
rm -rf "$dist" "$stage"
mkdir -p "$dist" "$stage"
# Files in the archives get a fixed time and owner, so the same sources give
# the same archives.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}

# Debian's flags for a package (hardening: fortify, stack protector, PIE,
# full RELRO with immediate binding).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags=(
  "-DCMAKE_C_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
  -DCROWNLIFT_TESTS=OFF -DCROWNLIFT_BENCH=OFF
)

# ---- The package ---------------------------------------------------------------------------------
echo "== release: the package"
"$root/scripts/build.sh" build-release/package "${flags[@]}" -DCROWNLIFT_INSTALLED_LAYOUT=ON \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
tree=$stage/deb
DESTDIR=$tree cmake --install "$work/package" --strip >/dev/null
# As Debian's own packages are stripped: the compiler's notes go too.
strip --remove-section=.comment --remove-section=.note "$tree/usr/games/crownlift"
mkdir -p "$tree/DEBIAN"

# The libraries the program links, as Debian packages (dpkg-shlibdeps reads
# a debian/control, so it gets a minimal one of its own).
shlibs_dir=$stage/shlibs
mkdir -p "$shlibs_dir/debian"
printf 'Source: crownlift\n\nPackage: crownlift\nArchitecture: any\n' >"$shlibs_dir/debian/control"
libraries=$(cd "$shlibs_dir" && dpkg-shlibdeps -O "$tree/usr/games/crownlift" 2>/dev/null |
            sed -n 's/^shlibs:Depends=//p')
[ -n "$libraries" ] || { echo "release: dpkg-shlibdeps found no libraries" >&2; exit 1; }
# The fonts the game links to (cmake/fonts.cmake), and the OpenGL drivers
# SDL opens at run time.
fonts=$(sed -n 's/^ *"[^|]*|[^|]*|\([^"]*\)"$/\1/p' "$root/cmake/fonts.cmake" | sort -u | paste -sd, - | sed 's/,/, /g')

chmod -R u+rwX,go+rX,go-w "$tree"
installed_size=$(du -sk --exclude=DEBIAN "$tree" | cut -f1)
cat >"$tree/DEBIAN/control" <<CONTROL
Package: crownlift
Version: $version
Architecture: $arch
Maintainer: The Crownlift developers <crownlift@users.noreply.github.com>
Installed-Size: $installed_size
Depends: $libraries, $fonts
Recommends: libgl1-mesa-dri
Section: games
Priority: optional
Homepage: https://github.com/crownlift/crownlift
Description: thrust-and-gravity arcade game
 Crownlift is a single-screen arcade game: steer a small craft, lower its
 grip over the two stranded royals and fly them off the top of the screen,
 level after level, while drifting hazards, poles and terrain wait for one
 careless touch. A level bonus counts down while you fly, there are three
 spare lives, and every run joins a local hiscore table.
 .
 Keyboard, mouse and joysticks are supported; up to four players can bind
 their own controls. Each user's settings and scores are kept in
 ~/.local/share/crownlift/.
CONTROL
(cd "$tree" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$tree/DEBIAN/control" "$tree/DEBIAN/md5sums"
deb=$dist/crownlift_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$tree" "$deb" >/dev/null

# ---- The portable folder -------------------------------------------------------------------------
echo "== release: the portable folder"
# The same libraries, by package name alone, for the folder's README.txt.
runtime=$(echo "$libraries" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -v '^$' | sort -u | paste -sd' ' -)
"$root/scripts/build.sh" build-release/portable "${flags[@]}" -DCROWNLIFT_INSTALLED_LAYOUT=OFF \
  "-DCROWNLIFT_RUNTIME_PACKAGES=$runtime libgl1-mesa-dri" >/dev/null
folder=crownlift-$version
cmake --install "$work/portable" --prefix "$stage/$folder" --strip >/dev/null
chmod -R u+rwX,go+rX,go-w "$stage/$folder"
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
  -C "$stage" -czf "$dist/crownlift-$version-linux-x86_64.tar.gz" "$folder"

# ---- The web zip ---------------------------------------------------------------------------------
echo "== release: the browser build"
bash "$root/scripts/web.sh" >/dev/null
site=$root/build-web/site
[ -f "$site/index.html" ] || { echo "release: no $site/index.html" >&2; exit 1; }
mkdir -p "$stage/web"
cp -pr "$site"/. "$stage/web/"
find "$stage/web" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$stage/web" && zip -q -X -r "$dist/crownlift-$version-web.zip" .)

echo "== release: dist/"
(cd "$dist" && ls -l)
echo "installed size of the package: $installed_size KiB"
