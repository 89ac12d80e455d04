// For leaks of the toolkit's whose stacks hold no name that leaks.supp could list.
#pragma once

#include "base/kit.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

// What this thread allocates while the result lives is not reported.
[[nodiscard]] inline auto excuse_leaks() {
#ifdef __SANITIZE_ADDRESS__
  __lsan_disable();
  return ScopeExit([] { __lsan_enable(); });
#else
  return ScopeExit([] {});
#endif
}
