/*
 * Runs commands with their output going to log files in the sandbox, so no pipe can fill up and
 * block them. A Process owns its child: running() collects the exit status once and keeps it, and
 * the destructor kills what still runs.
 */
#include "support/process.h"

#include "base/error.h"
#include "base/files.h"
#include "support/main-loop.h"
#include "support/sandbox.h"

#include <fcntl.h>
#include <sys/wait.h>

namespace {

std::string next_log_prefix() {
  static int count = 0;
  return format_text("%s/%d", make_folder(in_sandbox("logs")).c_str(), ++count);
}

Descriptor open_log(const std::string& path) {
  return Descriptor(open(make_file(path).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
}

} // namespace

Process::Process(const Strings& command, const char* working_folder)
    : log_prefix_(next_log_prefix()) {
  Error error;
  // Without G_SPAWN_DO_NOT_REAP_CHILD the child could not be waited for here, and running() would
  // never learn its status.
  if (!g_spawn_async_with_fds(working_folder, to_strv(command).get(), nullptr,
                              GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                              nullptr, &pid_, -1, open_log(log_prefix_ + ".out").get(),
                              open_log(log_prefix_ + ".err").get(), error.out()))
    g_error("%s", error.message());
}

Process::~Process() {
  // The child is not yet reaped here, so its pid cannot have passed to another process. Waiting
  // afterwards leaves no zombie.
  if (running() && kill(pid_, SIGKILL) == 0)
    waitpid(pid_, nullptr, 0);
}

bool Process::running() {
  constexpr int signal_base = 128;
  int status = 0;
  // A child can be reaped just once, hence the stored status. Death by signal 9 becomes 128 + 9 =
  // 137, as in a shell.
  if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_)
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : signal_base + WTERMSIG(status);
  return !status_;
}

int Process::wait() {
  return run_until([this] { return !running(); }, 120s) ? *status_ : -1;
}

std::string Process::output() const {
  return content_of(log_prefix_ + ".out");
}

std::string Process::errors() const {
  return content_of(log_prefix_ + ".err");
}

Outcome run_command(const Strings& command, const char* working_folder) {
  Process process(command, working_folder);
  const int status = process.wait();
  // After a timeout the status is -1, the texts are what was written so far, and the process is
  // killed on return.
  return {status, process.output(), process.errors()};
}
