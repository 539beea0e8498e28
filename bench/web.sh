#!/usr/bin/env bash
# web.sh - the browser build beside the desktop build, in one run:
#
#   bash bench/web.sh
#
# Builds what is missing (scripts/web.sh; the desktop benchmark's own targets),
# then measures the browser build in Debian's headless Chromium with software
# WebGL (bench/web_bench.py: bytes downloaded, page load to title on a first
# and a second visit, the calibration's "Main sprites", frames per second in
# play) and right after it the desktop build under Xvfb with Mesa's software
# rasteriser (bench/pipeline.sh: the same figures for the program).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$root/build-web/site/crownlift.wasm" ]; then
  bash "$root/scripts/web.sh" >/dev/null || { echo "web bench: the browser build failed" >&2; exit 1; }
fi
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
/usr/bin/python3 "$root/bench/web_bench.py" "$root/build-web/site" || exit 1
echo
bash "$root/bench/pipeline.sh"
