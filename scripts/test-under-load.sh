#!/usr/bin/env bash
# Runs the test suite while the machine is kept busy, the way a player's or a
# developer's machine often is: BUSY processes (default 4, two per core on a
# two-core machine) spin for as long as the tests run. The script starts them
# itself and always ends them, however the run ends (success, failure,
# Ctrl+C).
#
#   scripts/test-under-load.sh [--release] [--busy N]
#
# Without options it runs scripts/test.sh (set-up, release and sanitizer
# passes); --release runs only the release pass (build/). At the end it prints
# the run's wall time and the load average.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
busy=4
release_only=
while [ $# -gt 0 ]; do
  case $1 in
    --release) release_only=1 ;;
    --busy) busy=${2:?--busy needs a number}; shift ;;
    *) echo "usage: $0 [--release] [--busy N]" >&2; exit 2 ;;
  esac
  shift
done

spinners=()
stop_spinners() {
  local p
  for p in "${spinners[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${spinners[@]}"; do wait "$p" 2>/dev/null || true; done
  spinners=()
}
trap stop_spinners EXIT
trap 'exit 130' INT TERM HUP

# Each spins, and also ends by itself soon after this script is gone, even
# if it was killed outright.
for _ in $(seq 1 "$busy"); do
  bash -c 'while kill -0 "$1" 2>/dev/null; do for _ in {1..20000}; do :; done; done' spin $$ &
  spinners+=($!)
done
echo "== $busy busy processes on $(nproc) cores: ${spinners[*]}"

start=$SECONDS
status=0
if [ -n "$release_only" ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" build
  (cd "$root/build" && ctest --output-on-failure -j "$(nproc)" --timeout 900) || status=$?
else
  "$root/scripts/test.sh" || status=$?
fi
echo "== under load: $((SECONDS - start)) s, exit status $status; load average $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
