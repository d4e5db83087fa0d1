// startup_time RUNS PROGRAM [ARGS...]: starts PROGRAM RUNS times on the X display of $DISPLAY
// and prints, in milliseconds, the time from starting the process to its first top-level
// window being mapped (the window shown), as the median and every run. Meant for a display
// without a window manager (Xvfb), where top-level windows are the root window's children.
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
double timeOneRun(Display* display, char** command) {
  XSync(display, True);  // drop events of earlier runs
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(command[0], command);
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
    std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_time: no X display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = timeOneRun(display, argv + 2);
    if (ms < 0) {
      std::fprintf(stderr, "startup_time: %s showed no window\n", argv[2]);
      return 1;
    }
    times.push_back(ms);
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%s: median %.1f ms over %d runs (", argv[2], sorted[sorted.size() / 2], runs);
  for (std::size_t i = 0; i < times.size(); ++i) std::printf("%s%.1f", i ? " " : "", times[i]);
  std::printf(")\n");
  XCloseDisplay(display);
  return 0;
}
