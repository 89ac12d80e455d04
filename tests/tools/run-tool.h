// The command line that runs a tool of the real executable.
#pragma once

#include "support/test.h"

inline Strings tool_command(const char* name, Strings arguments = {}) {
  arguments.insert(arguments.begin(), {sorbanel_executable(), "--internal-command", name});
  return arguments;
}
