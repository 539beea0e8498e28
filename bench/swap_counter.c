/* swap_counter.c - counts a program's buffer swaps, for bench/pipeline.sh.
 *
 * SDL loads its OpenGL library by name, and SDL_OPENGL_LIBRARY can name
 * this one instead: it defines glXSwapBuffers, and the two glXGetProcAddress
 * calls through which SDL asks for it, and depends on libGL for everything
 * else, which SDL then finds through it. Each swap adds one to a count
 * written (as text, over the last) to the file named by SWAP_COUNTER_FILE,
 * so the benchmark reads frames per second from outside the program without
 * changing it. With SWAP_TIMES_FILE set, the time of every swap (steady
 * clock, microseconds) is appended there too, one a line. */
#define _GNU_SOURCE
#include <GL/glx.h> /* Required for: the GLX signatures */
#include <dlfcn.h>  /* Required for: the real entry points */
#include <fcntl.h>  /* Required for: open */
#include <stdio.h>  /* Required for: snprintf */
#include <stdlib.h> /* Required for: getenv */
#include <string.h> /* Required for: strcmp */
#include <time.h>   /* Required for: clock_gettime */
#include <unistd.h> /* Required for: pwrite, write */

typedef void (*SwapFunction)(Display*, GLXDrawable);
typedef void (*(*LookupFunction)(const GLubyte*))(void);

static unsigned long swaps;
static int countFile = -2, timesFile = -2; /* -2 not opened yet, -1 none */

static int OpenNamed(const char* variable, int flags) {
  const char* path = getenv(variable);
  return path ? open(path, flags, 0644) : -1;
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static SwapFunction real;
  if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, "glXSwapBuffers");
  real(display, drawable);
  if (countFile == -2) countFile = OpenNamed("SWAP_COUNTER_FILE", O_WRONLY | O_CREAT | O_TRUNC);
  if (timesFile == -2) timesFile = OpenNamed("SWAP_TIMES_FILE", O_WRONLY | O_CREAT | O_APPEND);
  char text[32];
  int length = snprintf(text, sizeof text, "%lu\n", ++swaps);
  if (countFile >= 0 && pwrite(countFile, text, (size_t)length, 0) != length) return;
  if (timesFile >= 0) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    length =
        snprintf(text, sizeof text, "%lld\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000);
    if (write(timesFile, text, (size_t)length) != length) return;
  }
}

static void (*Lookup(const char* name, const GLubyte* procName))(void) {
  if (strcmp((const char*)procName, "glXSwapBuffers") == 0) {
    return (void (*)(void))glXSwapBuffers;
  }
  LookupFunction real;
  *(void**)(&real) = dlsym(RTLD_NEXT, name);
  return real ? real(procName) : NULL;
}

void (*glXGetProcAddressARB(const GLubyte* procName))(void) {
  return Lookup("glXGetProcAddressARB", procName);
}

void (*glXGetProcAddress(const GLubyte* procName))(void) {
  return Lookup("glXGetProcAddress", procName);
}
