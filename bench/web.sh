#!/usr/bin/env bash
# web.sh - the browser build measured, beside its earlier self or the desktop:
#
#   bash bench/web.sh                           build-web/site, then the desktop build
#   bash bench/web.sh --before DIR [SITE]       DIR and SITE (build-web/site) side by side
#   bash bench/web.sh --web-only [SITE]         the browser build alone
#
# Builds build-web/site when it is missing (scripts/web.sh), then measures the
# site folders in Debian's headless Chromium with software WebGL
# (bench/web_bench.py: download size, page load to title on a first and a
# second visit, the calibration's "Main sprites" and verdict on both, frames a
# second in play and their 95th-percentile interval with frame skip as the
# calibration left it and with it off, a bare WebGL 2 page's frames a second,
# and for SITE the calibration's frame drawn without the game at 0 to 4000
# sprites, bench/web_probe.html). Without --before or --web-only the desktop
# build follows under Xvfb with Mesa's software rasteriser (bench/pipeline.sh).
# Where the time of a frame goes: bench/web_profile.py SITE.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
before="" desktop=1 site="$root/build-web/site"
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before=$2; desktop=0; shift 2 ;;
    --web-only) desktop=0; shift ;;
    *) site=$1; shift ;;
  esac
done
if [ ! -f "$site/crownlift.wasm" ] && [ "$site" = "$root/build-web/site" ]; then
  bash "$root/scripts/web.sh" >/dev/null || { echo "web bench: the browser build failed" >&2; exit 1; }
fi
for folder in $before "$site"; do
  [ -f "$folder/crownlift.wasm" ] || { echo "web bench: no crownlift.wasm in $folder" >&2; exit 1; }
done
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
/usr/bin/python3 "$root/bench/web_bench.py" ${before:+--before "$before"} "$site" || exit 1
if [ "$desktop" = 1 ]; then
  echo
  bash "$root/bench/pipeline.sh"
fi
