#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as
# errors, and runs the whole test suite (unit and end-to-end; the end-to-end
# tests start their own Xvfb): first the release build, then again under
# AddressSanitizer (with its leak checker), UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
echo "== checking the formatting"
"$root/scripts/format.sh" --check

run_suite() {  # run_suite BUILD_DIR [cmake options...]
  local dir=$1; shift
  echo "== building $dir"
  "$root/scripts/build.sh" "$dir" -DCROWNLIFT_WERROR=ON "$@"
  echo "== testing $dir"
  (cd "$root/$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 900)
}

# The browser build first, so that the release suite plays it in Chromium too
# (tests/web/; the sanitizer pass leaves that test out).
echo "== building build-web (the browser version)"
bash "$root/scripts/web.sh" >/dev/null
# The release artifacts too, so that the release suite validates them and
# installs the package as a player would (tests/install/).
echo "== making the release (dist/)"
bash "$root/scripts/release.sh" >/dev/null
run_suite build
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan -DCROWNLIFT_SANITIZE=ON -DCROWNLIFT_BENCH=OFF -DCROWNLIFT_WEB_TESTS=OFF \
  -DCROWNLIFT_RELEASE_TESTS=OFF
