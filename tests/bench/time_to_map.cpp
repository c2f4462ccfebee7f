// How long a program takes from exec to its first window mapped on the X
// display: the parent watches the root window's children being mapped, then
// starts the program and stops the clock at the first MapNotify. Each run
// starts the program afresh and ends it with SIGTERM.
//   kerulino_time_to_map RUNS PROGRAM [ARGS...]
// Prints each run's milliseconds and the median.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kerulino_time_to_map RUNS PROGRAM [ARGS...]\n");
    return 2;
  }
  int runs = std::max(1, std::atoi(argv[1]));
  Display* x = XOpenDisplay(nullptr);
  if (!x) {
    std::fprintf(stderr, "kerulino_time_to_map: no X display\n");
    return 1;
  }
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  XSync(x, True);
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    XSync(x, True);  // drop what earlier runs left
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
      execv(argv[2], argv + 2);
      std::perror("kerulino_time_to_map: exec");
      _exit(127);
    }
    double ms = -1;
    for (;;) {
      XEvent e;
      XNextEvent(x, &e);
      if (e.type == MapNotify) {
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        break;
      }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("run %d: %.1f ms\n", r + 1, ms);
    times.push_back(ms);
    usleep(200 * 1000);
  }
  std::sort(times.begin(), times.end());
  std::printf("median: %.1f ms from exec to the first window mapped\n", times[times.size() / 2]);
  XCloseDisplay(x);
  return 0;
}
