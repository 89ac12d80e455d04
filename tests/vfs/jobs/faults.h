// This test program puts its own file-system calls in front of the C library's, so that any one of
// those that a job's worker makes can go wrong.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Fault {
public:
  // `strike` runs in the worker at its call of that number, counted from 1, and returns the errno
  // that the call is to fail with, or 0 to let it through. With `not_yet` the call goes through
  // and `strike` runs again at the next one.
  static constexpr int not_yet = -1;

  Fault(int call_number, std::function<int()> strike);
  // At its first call of that function.
  Fault(const char* function, std::function<int()> strike);
  // At the call of that number among those of these functions.
  Fault(std::vector<std::string_view> functions, int call_number, std::function<int()> strike);
  // At the call of that number among those of these functions that name a file of this name.
  Fault(std::vector<std::string_view> functions, std::string name, int call_number,
        std::function<int()> strike);
  Fault(const Fault&) = delete;
  Fault& operator=(const Fault&) = delete;
  ~Fault();

  // Empty while the worker has not come that far.
  static std::string struck_call();
};

// From now on renameat2() knows no flags, as on many network file systems.
void forget_rename_flags();

// While it lives, the worker sees this file claim a size that it does not hold, as a file under
// /sys claims a page and holds a line: fstat gives that size and no blocks, and lseek takes it for
// the end of a file that is all data. Reads still end where its content does.
class ClaimedSize {
public:
  ClaimedSize(const std::string& file, off_t size);
  ClaimedSize(const ClaimedSize&) = delete;
  ClaimedSize& operator=(const ClaimedSize&) = delete;
  ~ClaimedSize();
};

// While it lives, the worker sees the times of every file in whole seconds, as on a file system
// that keeps no finer ones.
class WholeSeconds {
public:
  WholeSeconds();
  WholeSeconds(const WholeSeconds&) = delete;
  WholeSeconds& operator=(const WholeSeconds&) = delete;
  ~WholeSeconds();
};
