/*
 * Runs the default main context until a condition holds, nothing is ready or a time has passed.
 */
#include "support/main-loop.h"

#include "base/source.h"

using Clock = std::chrono::steady_clock;

bool run_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  // The condition may hang on the disk or on another process, which wake nobody.
  constexpr guint poll_interval_ms = 5;
  // Wakes the blocking iteration below even when no event comes. The largest priority number is
  // the lowest priority, so real work goes first.
  Source poll;
  poll.start_timeout(
      poll_interval_ms, [] { return true; }, G_MAXINT);

  const auto deadline = Clock::now() + timeout;
  // The condition is tested before the deadline, so even a timeout of zero tries it once.
  while (!condition()) {
    if (Clock::now() > deadline)
      return false;
    g_main_context_iteration(nullptr, TRUE);
  }
  return true;
}

void run_pending() {
  const auto deadline = Clock::now() + 30s;
  // An idle that keeps adding itself would loop here forever; g_error() aborts instead.
  while (g_main_context_iteration(nullptr, FALSE))
    if (Clock::now() > deadline)
      g_error("The main loop never comes to rest");
}

void run_for(std::chrono::milliseconds duration) {
  std::ignore = run_until([] { return false; }, duration);
}
