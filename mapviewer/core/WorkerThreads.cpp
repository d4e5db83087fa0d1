/*
 * Starts a fixed set of threads behind a gate. Each thread blocks in Run until the constructor
 * opens or cancels the gate, so work_ runs only once every thread exists. running_ counts the
 * threads not yet past Run, which lets WaitFor detect the end. Join joins and clears the threads,
 * so a second call, as from the destructor, does nothing.
 */
#include "WorkerThreads.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <string>

namespace vrkmap {

unsigned UsableCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // CPU_COUNT counts the cores in the affinity mask. The sysconf fallback can return -1, hence the
  // floor of 1.
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(CPU_COUNT(&allowed), 1);
  return static_cast<unsigned>(std::max(::sysconf(_SC_NPROCESSORS_ONLN), 1L));
}

WorkerThreads::WorkerThreads(unsigned count, std::function<void(unsigned)> work)
    : work_(std::move(work)), running_(std::max(count, 1u)) {
  // Every thread waits at the gate until all are started, so none runs its work for a run
  // that cannot have all its workers.
  try {
    threads_.reserve(running_);
    for (unsigned i = 0; i < running_; ++i) threads_.emplace_back([this, i] { Run(i); });
  } catch (const std::exception& e) {
    {
      const std::lock_guard lock(mutex_);
      // A cancelled gate makes the started threads skip work_ and just decrement running_. Join
      // must run before the throw, because destroying a joinable std::thread terminates the
      // program.
      gate_ = Gate::Cancelled;
    }
    changed_.notify_all();
    Join();
    throw ThreadsNotStarted(std::string("Cannot start a worker thread: ") + e.what());
  }
  {
    const std::lock_guard lock(mutex_);
    gate_ = Gate::Open;
  }
  changed_.notify_all();
}

WorkerThreads::~WorkerThreads() { Join(); }

void WorkerThreads::Run(unsigned worker) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return gate_ != Gate::Closed; });
  if (gate_ == Gate::Open) {
    lock.unlock();
    work_(worker);
    lock.lock();
  }
  --running_;
  changed_.notify_all();
}

bool WorkerThreads::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return running_ == 0; });
}

void WorkerThreads::Join() {
  for (std::thread& thread : threads_)
    if (thread.joinable()) thread.join();
  threads_.clear();
}

}  // namespace vrkmap
