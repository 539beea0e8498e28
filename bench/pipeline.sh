#!/usr/bin/env bash
# pipeline.sh - the whole frame pipeline of the real build, measured as a new
# user would meet it: the program folder copied fresh, an 800 x 600 window on
# its own Xvfb (Mesa's software rasteriser), started twice.
#
#   bash bench/pipeline.sh [BUILD_DIR] [--favoured]
#       BUILD_DIR defaults to build/ (what the benchmark needs is built first).
#       --favoured (as root) runs the program, the bare window and the Xvfb
#       server at nice -15: on a machine shared with other work this comes
#       close to the figures of a quiet one; say which way was measured.
#
# Prints, with the load average before and after:
#   - "Main sprites : " and any slow-system verdict of the calibration on a
#     first start (no Setup.ini) and on a second start (the Setup.ini the first
#     one wrote when it was quit);
#   - the time from launch to the title on both starts: the later of "Finished
#     Loading" in Debug.txt and 2.5 s after "Applying Graphical Settings" (the
#     start-up holds its last frame until then), polled every 10 ms;
#   - frames per second in play (a game started with Z, first 2 s skipped, then
#     10 s), counted by bench/libswap_counter.so, which SDL loads in place of
#     libGL (SDL_OPENGL_LIBRARY) and which counts buffer swaps; frame skip is
#     off unless that start's calibration switched it on (printed);
#   - processor use of the idle title screen, the farewell screen and the
#     pause menu against bench/bare_window (an empty SDL2 + GL window of the
#     same size paced the same way), both running side by side over the same
#     10 s, as a ratio; each also with the pointer moving over the window
#     (one xdotool moving it 25 times a second), with the frames the program
#     presented a second meanwhile;
#   - peak resident memory (VmHWM) of the program at the title (after the
#     calibration) and after 10 s of play, against that of the bare window,
#     as ratios;
#   - the worst cost of a font size's first draw (bench/font_first_draw);
#   - first of all, bench/stall_meter's count of late wake-ups over 10 s: on a
#     virtual machine the host's scheduling alone can fail a calibration step.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
favoured=
for arg in "$@"; do
  case $arg in
    --favoured) favoured=1 ;;
    *) build=$(cd "$arg" && pwd) ;;
  esac
done
if [ -z "${PIPELINE_BENCH_INNER:-}" ]; then
  # On a fresh clone: the packages and a release build first.
  if [ "$build" = "$root/build" ] && [ ! -f "$build/CMakeCache.txt" ]; then
    bash "$root/scripts/setup.sh" && bash "$root/scripts/build.sh" build ||
      { echo "pipeline: set-up or build failed" >&2; exit 1; }
  fi
  if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" --target crownlift bare_window swap_counter stall_meter -j2 >/dev/null ||
      { echo "pipeline: build failed" >&2; exit 1; }
    # Absent from builds older than it: then its line is left out.
    cmake --build "$build" --target font_first_draw -j2 >/dev/null 2>&1 || true
  fi
  PIPELINE_BENCH_INNER=1 exec "$root/tests/e2e/with_xvfb.sh" bash "$0" "$@"
fi
run=()
if [ -n "$favoured" ]; then
  run=(nice -n -15)
  xvfb=$(pgrep -P "$PPID" -x Xvfb | head -n 1)
  [ -n "$xvfb" ] && renice -n -15 -p "$xvfb" >/dev/null
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "pipeline: $*" >&2; exit 1; }

. "$build/crownlift_game.env"  # CROWNLIFT_WEEK and CROWNLIFT_GAME_FOLDER, from games.cmake
game_folder=$CROWNLIFT_GAME_FOLDER
cp -r "$build/game" "$work/game"
rm -f "$work/game/Files/Setup.ini" "$work/game/Files/Debug.txt" "$work/game/Files/$game_folder/nuscores.dat"
log="$work/game/Files/Debug.txt"
counter="$build/bench/libswap_counter.so"
title="#$CROWNLIFT_WEEK : Reelpack -  Crownlift"

now_ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, clock ticks
peak_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)

press() {  # to the program's window, held long enough for a 60 Hz poll to see it
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.2
}

# Starts the program and waits for the title; sets pid and title_ms.
start_game() {
  rm -f "$log"
  : >"$work/swaps"
  local t0 applied='' finished=''
  t0=$(now_ms)
  (cd "$work/game" && SDL_OPENGL_LIBRARY="$counter" SWAP_COUNTER_FILE="$work/swaps" \
     exec "${run[@]}" ./crownlift >/dev/null 2>&1) &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 1 12000); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended during start-up"
    if [ -z "$applied" ] && grep -q "Applying Graphical Settings" "$log" 2>/dev/null; then
      applied=$(now_ms)
    fi
    if grep -q "Finished Loading" "$log" 2>/dev/null; then finished=$(now_ms); break; fi
    sleep 0.01
  done
  [ -n "$finished" ] || fail "start-up did not finish in 120 s"
  [ -n "$applied" ] || applied=$t0
  local held=$((applied + 2500))
  title_ms=$(( (finished > held ? finished : held) - t0 ))
  while [ "$(now_ms)" -lt $((t0 + title_ms)) ]; do sleep 0.05; done
  wid=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)
  [ -n "$wid" ] || fail "no window titled '$title'"
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
}

calibration() {  # "Main sprites : N" and the verdict of the log
  local main verdict=''
  main=$(grep -a "Main sprites : " "$log" | tail -n 1 | sed 's/.*Main sprites : //' | tr -d '\r')
  grep -aq "Set to Default Lower Limits at 30fps" "$log" && verdict=", slow-system verdict (30 fps, frame skip on)"
  echo "$main$verdict"
}

# Processor use of the program and of the bare window over the same 10 s,
# the pointer still or moving over the program's window ($1 = move), and the
# frames the program presented a second meanwhile (a still screen presents
# only what changes); prints "program% bare% ratio frames".
idle_cpu() {
  local mover='' game_a bare_a game_b bare_b swaps_a swaps_b t_a t_b
  # Both windows open centred: the program's goes on top, or the pointer
  # would move over the bare window.
  xdotool windowraise "$wid" 2>/dev/null
  if [ "${1:-}" = move ]; then
    # One xdotool for all the moves (a process per move is slow on a busy machine).
    local chain=() i
    for i in $(seq 0 299); do
      chain+=(mousemove --window "$wid" $((60 + i * 37 % 680)) $((60 + i * 23 % 480)) sleep 0.04)
    done
    xdotool "${chain[@]}" 2>/dev/null &
    mover=$!
  fi
  sleep 1
  game_a=$(cpu_ticks "$pid"); bare_a=$(cpu_ticks "$bare"); swaps_a=$(cat "$work/swaps"); t_a=$(now_ms)
  sleep 10
  game_b=$(cpu_ticks "$pid"); bare_b=$(cpu_ticks "$bare"); swaps_b=$(cat "$work/swaps"); t_b=$(now_ms)
  if [ -n "$mover" ]; then kill "$mover" 2>/dev/null; wait "$mover" 2>/dev/null; fi
  local g=$(( (game_b - game_a) * 100 / hz )) b=$(( (bare_b - bare_a) * 100 / hz ))  # x10
  echo "$(ratio "$g" 10)% $(ratio "$b" 10)% $(ratio "$g" "$b") $(ratio $(( (swaps_b - swaps_a) * 1000 )) $((t_b - t_a)))"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
cpu_line() {  # label, "program% bare% ratio frames"
  local label=$1
  set -- $2
  printf '%-28s%s of one processor; bare window %s; ratio %s (%s frames presented a second)\n' \
    "$label" "$1" "$2" "$3" "$4"
}

to_farewell() {  # Escape on the title; returns once the farewell screen is drawn
  press Escape
  for _ in $(seq 1 200); do grep -aq "Play again, soon" "$log" && break; sleep 0.05; done
  sleep 1
}

quit_game() {  # a key on the farewell screen: Setup.ini is written
  press space
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

echo "pipeline: real build $build/game, 800 x 600 window under Xvfb${favoured:+, favoured (nice -15)}"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
# The machine's own late wake-ups, before anything of ours runs: a calibration
# step fails on one of 10 ms or more near its end.
echo "machine stalls, 10 s:       $("$build/bench/stall_meter" 10)"

# --- First start: calibration, launch to title, idle title against the bare window.
start_game
first_title=$title_ms
first_calibration=$(calibration)
"${run[@]}" "$build/bench/bare_window" >/dev/null 2>&1 &
bare=$!
pids+=("$bare")
sleep 1
title_still=$(idle_cpu)
title_moving=$(idle_cpu move)
title_peak=$(peak_kb "$pid")
to_farewell
farewell_still=$(idle_cpu)
farewell_moving=$(idle_cpu move)
quit_game

# --- Second start: with the Setup.ini the first one wrote; then a game.
[ -f "$work/game/Files/Setup.ini" ] || fail "the first start wrote no Setup.ini"
start_game
second_title=$title_ms
second_calibration=$(calibration)
skip="frame skip off"; per_frame=1  # game frames per presented frame
if grep -aq "Set to Default Lower Limits at 30fps" "$log"; then
  skip="frame skip ON (slow system: every other frame presented)"; per_frame=2
fi
press z
sleep 2
swaps_a=$(cat "$work/swaps"); t_a=$(now_ms)
sleep 10
swaps_b=$(cat "$work/swaps"); t_b=$(now_ms)
play_peak=$(peak_kb "$pid")
press Escape  # the pause menu
sleep 1
pause_still=$(idle_cpu)
pause_moving=$(idle_cpu move)
bare_peak=$(peak_kb "$bare")
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
kill "$bare" 2>/dev/null; wait "$bare" 2>/dev/null

fps_x10=$(( (swaps_b - swaps_a) * 10000 / (t_b - t_a) ))

echo
echo "calibration, first start:   Main sprites : $first_calibration"
echo "calibration, second start:  Main sprites : $second_calibration"
echo "launch to title:            first start $(ratio "$first_title" 1000) s, second start $(ratio "$second_title" 1000) s"
echo "play, 10 s after 2:         $((fps_x10 / 10)).$((fps_x10 % 10)) frames per second presented ($skip; game speed $(awk -v f="$fps_x10" -v k="$per_frame" 'BEGIN { printf "%.0f", f * k / 6 }') %)"
cpu_line "idle title:" "$title_still"
cpu_line "  pointer moving:" "$title_moving"
cpu_line "farewell screen:" "$farewell_still"
cpu_line "  pointer moving:" "$farewell_moving"
cpu_line "pause menu:" "$pause_still"
cpu_line "  pointer moving:" "$pause_moving"
echo "peak resident memory:       $((title_peak / 1024)) MiB at the title, $((play_peak / 1024)) MiB after play; bare window $((bare_peak / 1024)) MiB; ratios $(ratio "$title_peak" "$bare_peak") and $(ratio "$play_peak" "$bare_peak")"
if [ -x "$build/bench/font_first_draw" ]; then
  echo "font first draw:            $("$build/bench/font_first_draw" "$build/game/Files/Common/" | tail -n 1)"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
