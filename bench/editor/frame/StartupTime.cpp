// startup_time RUNS PROGRAM...: starts each PROGRAM RUNS times on the X display of $DISPLAY, the
// programs taking turns so that a change in the machine's load touches all alike, and prints
// for each, in milliseconds, the time from starting the process to its first top-level window
// being mapped (the window shown): the median and every run. Meant for a display without a
// window manager (Xvfb), where top-level windows are the root window's children.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// Waits for the next window mapped on `display`; false after `timeout`.
bool waitForMappedWindow(Display* display, Clock::time_point deadline) {
  const int fd = ConnectionNumber(display);
  while (Clock::now() < deadline) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) return true;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval tick{0, 1000};
    select(fd + 1, &readable, nullptr, nullptr, &tick);
  }
  return false;
}

/// One run: milliseconds from fork to the first window mapped, or a negative number on failure.
double timeOneRun(Display* display, const char* program) {
  XSync(display, True);  // drop events of earlier runs
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  const bool shown = waitForMappedWindow(display, start + std::chrono::seconds(30));
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return shown ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_time: no X display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  const int programs = argc - 2;
  std::vector<std::vector<double>> times(programs);
  for (int i = 0; i < runs; ++i) {
    for (int p = 0; p < programs; ++p) {
      const double ms = timeOneRun(display, argv[2 + p]);
      if (ms < 0) {
        std::fprintf(stderr, "startup_time: %s showed no window\n", argv[2 + p]);
        return 1;
      }
      times[p].push_back(ms);
    }
  }
  for (int p = 0; p < programs; ++p) {
    std::vector<double> sorted = times[p];
    std::sort(sorted.begin(), sorted.end());
    std::printf("%s: median %.1f ms over %d runs (", argv[2 + p], sorted[sorted.size() / 2], runs);
    for (std::size_t i = 0; i < times[p].size(); ++i) std::printf("%s%.1f", i ? " " : "", times[p][i]);
    std::printf(")\n");
  }
  XCloseDisplay(display);
  return 0;
}
