#include "vfs/system/file-limit.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>

namespace {

// Read in children forked by any thread.
std::atomic<rlim_t> soft_limit_at_start = RLIM_INFINITY;
std::atomic<bool> raised = false;

} // namespace

void _korvan_vfs_raise_file_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
    return;
  // A later start-up, after a shutdown, finds the limit that the first one set.
  if (!raised.exchange(true))
    soft_limit_at_start = limit.rlim_cur;
  if (limit.rlim_cur == limit.rlim_max)
    return;
  limit.rlim_cur = limit.rlim_max;
  // Short of the raise, the jobs still work on all but the deepest trees.
  setrlimit(RLIMIT_NOFILE, &limit);
}

void _korvan_vfs_give_back_file_limit(gpointer /*unused*/) {
  if (!raised)
    return;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == soft_limit_at_start)
    return;
  limit.rlim_cur = std::min(soft_limit_at_start.load(), limit.rlim_max);
  setrlimit(RLIMIT_NOFILE, &limit);
}
