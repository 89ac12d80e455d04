// The throw-away home that every test and benchmark runs in, and files to put there.
#pragma once

#include "base/text.h"

#include <sys/types.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool is_sanitized = true;
#else
constexpr bool is_sanitized = false;
#endif

// Runs this program again with these arguments in a new sandbox, and afterwards removes the
// sandbox and whatever processes are left. Returns the exit status.
int run_in_new_sandbox(const Strings& arguments);

// Whether this process has been given a sandbox; if so, HOME and the XDG folders now point into it.
// To debug a test, give it one by hand: SORBANEL_SANDBOX=$(mktemp -d) gdb --args …
bool enter_sandbox();

// Hands `--internal-command` on to the real executable, since the code under test takes this
// program for it. Does not return in that case.
void forward_internal_command(int argc, char** argv);

// Root ignores permissions, so a test of them first becomes somebody else, who is given the
// sandbox, all but these paths, which stay root's.
void become_unprivileged(const Strings& kept_by_root = {});

// Paths. The sandbox holds the home, the temporary folder and a "bin" that comes first in PATH.
std::string in_sandbox(std::string_view name);
std::string in_home(std::string_view name = {});
std::string in_build_tree(std::string_view name);
std::string in_source_tree(std::string_view name);
std::string sorbanel_executable();

// A new folder on another file system than the home's, removed with the sandbox.
std::string other_file_system();

// These take a path that is absolute or relative to the home, create missing parents, return the
// absolute path, and abort when they fail.
std::string make_folder(std::string_view path);
std::string make_file(std::string_view path, std::string_view content = {}, mode_t mode = 0644);
std::string make_link(std::string_view path, std::string_view target);
// A folder of empty files "file-000000.txt" and so on.
std::string make_large_folder(std::string_view path, int count);
void remove_tree(std::string_view path);

// A dangling link exists too.
bool exists(std::string_view path);
// "<missing>" for a file that cannot be read.
std::string content_of(std::string_view path);
// Sorted.
Strings names_in(std::string_view folder);

// Stands in for an outside program: a script in PATH that notes its arguments.
class RecordingProgram {
public:
  explicit RecordingProgram(std::string_view name);

  const std::string& path() const { return path_; }
  // The arguments of each run so far.
  std::vector<Strings> runs() const;

private:
  std::string path_;
};
