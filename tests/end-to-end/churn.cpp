/*
 * Forks a process that changes the home at random until its parent kills it. Each round restores
 * the standing folders, lists the files afresh, tries one change and adds a byte to a tally file
 * if it worked. That file is how the parent learns of the progress: it counts the bytes, since the
 * two share no memory after the fork.
 */
#include "end-to-end/churn.h"

#include "base/files.h"
#include "base/kit.h"
#include "end-to-end/confinement.h"
#include "end-to-end/dice.h"
#include "support/sandbox.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto pause_between_changes = 100ms;
constexpr size_t fewest_files = 60;
constexpr size_t most_files = 600;
constexpr int burst_size = 120;
constexpr char picture[] =
    "/* XPM */\nstatic char* p[] = {\"2 1 2 1\", \"a c #f00\", \"b c #00f\", \"ab\"};\n";

// One byte for each change.
std::string tally_file() {
  return in_sandbox("logs/churn");
}

void add_files_in(const std::string& folder, Strings& files) {
  const Owned<GDir> listing = own(g_dir_open(folder.c_str(), 0, nullptr));
  while (const char* name = listing ? g_dir_read_name(listing.get()) : nullptr) {
    if (name[0] == '.')
      continue;
    // A copy, as the recursion grows the vector and would leave a reference dangling.
    const std::string path = files.emplace_back(join_path(folder, name));
    // lstat sees a link as a link, so one that points to "." does not send the recursion round in
    // circles.
    if (struct stat status{}; lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
      add_files_in(path, files);
  }
}

// Anything here may fail, since Sorbanel works on the same files; the next round tries another.
class Churner {
public:
  explicit Churner(unsigned seed) : dice_(seed) {}

  [[noreturn]] void run() {
    std::ofstream tally(tally_file());
    for (;;) {
      restore_folders();
      // Flushed at once, as SIGKILL would lose whatever is still buffered.
      if (change_something(files_in_home()))
        tally << '.' << std::flush;
      std::this_thread::sleep_for(pause_between_changes);
    }
  }

private:
  // mkdir fails harmlessly where a folder still stands. Parents come first in the list, so work
  // exists before work/drafts.
  static void restore_folders() {
    chmod(in_home().c_str(), 0755);
    for (const char* folder : churned_folders)
      mkdir(in_home(folder).c_str(), 0755);
  }

  // From 60 to 600 files, about a third of the rounds create, a third delete, and the rest append,
  // rename or, once in 60, make a burst. Below 60 every round creates, which also keeps one_of
  // from an empty list.
  bool change_something(const Strings& files) {
    if (files.size() < fewest_files || dice_.one_in(3))
      return create(dice_.one_in(churned_folders.size()) ? in_home() : some_folder());
    const std::string file = dice_.one_of(files);
    // On failure remove_all returns the largest number there is, so the error code has to be asked
    // as well.
    if (files.size() > most_files || dice_.one_in(2))
      return fs::remove_all(file, ignored_) > 0 && !ignored_;
    if (dice_.one_in(60))
      return create_burst();
    if (dice_.one_in(4))
      return bool(std::ofstream(file, std::ios::app) << "/* more */\n");
    return rename(file.c_str(),
                  new_name_in(dice_.one_in(3) ? some_folder()
                                              : take_text(g_path_get_dirname(file.c_str())))
                      .c_str()) == 0;
  }

  bool create(const std::string& folder) {
    const std::string path = new_name_in(folder);
    if (dice_.one_in(8))
      return mkdir(path.c_str(), 0755) == 0;
    if (dice_.one_in(8))
      return symlink(dice_.one_of({"nowhere", ".", "drafts"}), path.c_str()) == 0;
    return bool(std::ofstream(path) << (path.ends_with(".xpm") ? picture : "Some text\n"));
  }

  // Makes 120 attempts but counts as one change, by the result of the last.
  bool create_burst() {
    for (int i = 1; i < burst_size; ++i)
      create(in_home("crowd"));
    return create(in_home("crowd"));
  }

  std::string some_folder() { return in_home(dice_.one_of(churned_folders)); }

  std::string new_name_in(const std::string& folder) {
    const char* stem =
        dice_.one_of({"note", "a b", "-dash", "Überlänge & <more>", "bad\xff", "two\nlines"});
    const char* suffix = dice_.one_of({".txt", ".txt", ".xpm", ".xpm", ".desktop", "~", ""});
    return join_path(folder, format_text("%s %d%s", stem, dice_.below(1000), suffix));
  }

  Dice dice_;
  std::error_code ignored_;
};

} // namespace

Strings files_in_home() {
  Strings files;
  add_files_in(in_home(), files);
  return files;
}

Churn::Churn(unsigned seed) : pid_(fork()) {
  if (pid_ < 0)
    g_error("Failed to fork: %s", g_strerror(errno));
  // The child never returns from run, so it does not go on with the parent's test.
  if (pid_ == 0) {
    confine_this_thread();
    Churner(seed).run();
  }
}

Churn::~Churn() {
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

int Churn::changes_made() const {
  return int(read_file(tally_file().c_str()).value_or("").size());
}
