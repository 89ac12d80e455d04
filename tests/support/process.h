// Other programs, run while this one's main loop goes on.
#pragma once

#include "base/text.h"

#include <sys/types.h>

class Process {
public:
  explicit Process(const Strings& command, const char* working_folder = nullptr);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  // Ends the process if it still runs.
  ~Process();

  pid_t pid() const { return pid_; }
  bool running();
  // The exit status; 128 plus the number of a fatal signal; -1 when it does not end in time.
  int wait();

  std::string output() const;
  std::string errors() const;

private:
  std::string log_prefix_;
  pid_t pid_ = 0;
  std::optional<int> status_;
};

struct Outcome {
  int status;
  std::string output;
  std::string errors;
};

Outcome run_command(const Strings& command, const char* working_folder = nullptr);
