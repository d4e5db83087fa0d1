// A process that cannot start more threads: while a FailingThreadStarts lives, the threads
// started after the first `allowed` fail to start with EAGAIN, as they do when the process has
// reached its limit of threads or memory.
#pragma once

namespace testsupport {

class FailingThreadStarts {
 public:
  explicit FailingThreadStarts(int allowed = 0);
  ~FailingThreadStarts();
  FailingThreadStarts(const FailingThreadStarts&) = delete;
  FailingThreadStarts& operator=(const FailingThreadStarts&) = delete;

  /// How many starts were refused.
  int Refused() const;
};

}  // namespace testsupport
