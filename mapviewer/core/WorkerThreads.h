// Worker threads started all or none. A run that needs several threads either gets every one of
// them or none runs its work: when a thread cannot be started (the process is out of threads or
// memory), those started already end without having run it, and the constructor throws.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vrkmap {

/// How many cores this process may run on: those of its affinity mask (which `taskset` and
/// container limits narrow), at least one; every online core when the mask cannot be read.
unsigned UsableCores();

/// A worker thread could not be started; the message says why.
class ThreadsNotStarted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WorkerThreads {
 public:
  /// Runs `work`(worker) on `count` threads (at least one), worker = 0 to count - 1; `work` must
  /// not throw. Throws ThreadsNotStarted when a thread cannot be started; then no work has run.
  WorkerThreads(unsigned count, std::function<void(unsigned worker)> work);
  /// Waits for every worker to end.
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  /// Waits up to `timeout` for every worker to end; true when they have.
  bool WaitFor(std::chrono::milliseconds timeout);
  /// Waits for every worker to end.
  void Join();

 private:
  enum class Gate { Closed, Open, Cancelled };
  void Run(unsigned worker);

  const std::function<void(unsigned)> work_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Gate gate_ = Gate::Closed;
  unsigned running_ = 0;  // workers whose work has not ended
  std::vector<std::thread> threads_;
};

}  // namespace vrkmap
