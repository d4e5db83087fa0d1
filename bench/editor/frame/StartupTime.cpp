// startup_time RUNS PROGRAM...: starts each PROGRAM RUNS times on the X display of $DISPLAY, the
// programs taking turns so that a change in the machine's load touches all alike, and prints
// for each, in milliseconds, the time from starting the process to its first top-level window
// being mapped (the window shown): the median and every run. A second line gives the time its
// main thread spent on a CPU until then, which a loaded machine disturbs less. Meant for a
// display without a window manager (Xvfb), where top-level windows are the root window's
// children.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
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

/// Milliseconds the main thread of `process` has spent on a CPU (from the scheduler's count).
double mainThreadCpuMs(pid_t process) {
  const std::string path = "/proc/" + std::to_string(process) + "/schedstat";
  unsigned long long ns = 0;
  if (FILE* f = std::fopen(path.c_str(), "r")) {
    if (std::fscanf(f, "%llu", &ns) != 1) ns = 0;
    std::fclose(f);
  }
  return static_cast<double>(ns) / 1e6;
}

struct Run {
  double wallMs = -1;  // from fork to the first window mapped; negative when none was
  double cpuMs = 0;    // the main thread's time on a CPU until then
};

Run timeOneRun(Display* display, const char* program) {
  XSync(display, True);  // drop events of earlier runs
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  const bool shown = waitForMappedWindow(display, start + std::chrono::seconds(30));
  Run run;
  run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.cpuMs = mainThreadCpuMs(child);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  if (!shown) run.wallMs = -1;
  return run;
}

void printMedianAndRuns(const char* program, const char* what, const std::vector<double>& times) {
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%s: %s median %.1f ms over %zu runs (", program, what, sorted[sorted.size() / 2],
              times.size());
  for (std::size_t i = 0; i < times.size(); ++i) std::printf("%s%.1f", i ? " " : "", times[i]);
  std::printf(")\n");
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
  std::vector<std::vector<double>> wall(programs), cpu(programs);
  for (int i = 0; i < runs; ++i) {
    for (int p = 0; p < programs; ++p) {
      const Run run = timeOneRun(display, argv[2 + p]);
      if (run.wallMs < 0) {
        std::fprintf(stderr, "startup_time: %s showed no window\n", argv[2 + p]);
        return 1;
      }
      wall[p].push_back(run.wallMs);
      cpu[p].push_back(run.cpuMs);
    }
  }
  for (int p = 0; p < programs; ++p) {
    printMedianAndRuns(argv[2 + p], "shown", wall[p]);
    printMedianAndRuns(argv[2 + p], "main thread on a CPU", cpu[p]);
  }
  XCloseDisplay(display);
  return 0;
}
