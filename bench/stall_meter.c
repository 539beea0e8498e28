/* stall_meter.c - how often this machine keeps a waiting thread from running.
 *
 * The frame pacing sleeps 1 ms at a time and the calibration judges each step
 * by a running average of whole-millisecond frame times, so a single late
 * wake-up of 10 ms or more near the end of a step fails it. On a virtual
 * machine the host decides when a virtual processor runs, and such stalls
 * happen with nothing else running inside the machine. This program measures
 * them with nothing of ours involved: for SECONDS (default 10) it sleeps 1 ms
 * at a time and counts how late each sleep ended.
 *
 *   build/bench/stall_meter [SECONDS]
 *
 * Prints one line: the sleeps, how many ended 2, 5, 10 and 20 ms or more
 * late, and the latest.
 */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? atof(argv[1]) : 10.0;
  if (!(seconds > 0 && seconds <= 3600)) {
    fprintf(stderr, "usage: stall_meter [SECONDS]  (0 < SECONDS <= 3600)\n");
    return 2;
  }
  static const double kBounds[] = {2, 5, 10, 20};
  long late[4] = {0, 0, 0, 0}, sleeps = 0;
  double worst = 0;
  const double end = NowMs() + seconds * 1e3;
  for (double before = NowMs(); before < end; before = NowMs()) {
    const struct timespec oneMs = {0, 1000000};
    nanosleep(&oneMs, NULL);
    const double overshoot = NowMs() - before - 1.0;
    ++sleeps;
    if (overshoot > worst) worst = overshoot;
    for (int i = 0; i < 4; ++i) late[i] += overshoot >= kBounds[i];
  }
  printf(
      "%ld sleeps of 1 ms in %.0f s; ended late by >= 2 ms: %ld, >= 5 ms: %ld, "
      ">= 10 ms: %ld, >= 20 ms: %ld; latest %.1f ms\n",
      sleeps, seconds, late[0], late[1], late[2], late[3], worst);
  return 0;
}
