#include "FailingThreads.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace testsupport {
namespace {
std::atomic<bool> failing{false};
std::atomic<int> startsLeft{0};
std::atomic<int> refused{0};
}  // namespace

FailingThreadStarts::FailingThreadStarts(int allowed) {
  startsLeft = allowed;
  refused = 0;
  failing = true;
}

FailingThreadStarts::~FailingThreadStarts() { failing = false; }

int FailingThreadStarts::Refused() const { return refused; }

/// Whether the thread about to be started is refused.
static bool refuseThisStart() {
  if (!failing) return false;
  if (startsLeft.fetch_sub(1) > 0) return false;
  ++refused;
  return true;
}

}  // namespace testsupport

// Takes the place of the C library's pthread_create in a GUI test program that uses
// FailingThreadStarts. Not for the sanitizer builds, whose runtime has its own.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) noexcept {
  if (testsupport::refuseThisStart()) return EAGAIN;
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto real = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
  return real(thread, attr, start, arg);
}
