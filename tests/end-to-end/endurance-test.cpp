// A random walk through the real program while another process changes the files under it.
// SORBANEL_WALK_SECONDS and SORBANEL_WALK_SEED choose another walk. A seed repeats the choices but
// not the timing, so a failure also tells the latest steps.
#include "end-to-end/churn.h"
#include "end-to-end/confinement.h"
#include "end-to-end/random-user.h"
#include "support/test.h"

#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto longest_silence = 45s;
// On a busy machine the walk goes on until it has done one of everything.
constexpr auto longest_overtime = 150s;
constexpr auto longest_closing = 60s;

unsigned number_from_environment(const char* name, unsigned fallback) {
  const char* text = g_getenv(name);
  return text ? unsigned(std::stoul(text)) : fallback;
}

// Anything else in the log is a thumbnailer's word on a file that went away, or the like.
bool complains(const std::string& log) {
  return std::ranges::any_of(std::array{"WARNING", "CRITICAL", "Sanitizer", "runtime error"},
                             [&](const char* word) { return log.find(word) != std::string::npos; });
}

struct Goal {
  const char* kind;
  size_t count;
  const char* keys;
};

constexpr Goal goals[] = {{"folders", 4, "Home Return"},    {"windows", 2, "ctrl+n"},
                          {"dialogs", 3, "End alt+Return"}, {"views", 2, "ctrl+alt+d"},
                          {"views", 2, "ctrl+alt+l"},       {"renamed", 1, "End F2"},
                          {"created", 1, "ctrl+shift+n"},   {"copied", 1, "End ctrl+c ctrl+v"},
                          {"trashed", 1, "End Delete"}};

// What the walk can be seen to have done, on the screen and on the disk.
class Evidence {
public:
  void gather() {
    gather_from_windows();
    gather_from_files();
    const std::string settings = content_of(join_path(g_get_user_config_dir(), "Korvan/korvanrc"));
    for (const std::string_view line : split(settings, '\n'))
      if (line.starts_with("LastView="))
        seen_["views"].emplace(line);
  }

  // Keys that may bring about what has not been seen yet.
  Strings errands() {
    Strings keys;
    for (const Goal& goal : goals)
      if (seen_[goal.kind].size() < goal.count)
        keys.emplace_back(goal.keys);
    return keys;
  }

  std::string summary() const {
    std::string text;
    for (const auto& [kind, things] : seen_)
      text += format_text(", %zu %s", things.size(), kind.c_str());
    return text;
  }

private:
  void gather_from_windows() {
    for (const DesktopWindow window : desktop_windows()) {
      const bool browses = is_browser(window);
      seen_[browses ? "folders" : "dialogs"].insert(window.title());
      if (browses)
        seen_["windows"].insert(std::to_string(window.id));
    }
  }

  void gather_from_files() {
    for (const std::string& path : files_in_home())
      for (const auto& [kind, prefix] :
           {std::pair<const char*, const char*>{"renamed", renamed_prefix},
            {"created", created_prefix},
            {"copied", "copy of "}})
        if (const std::string name = take_text(g_path_get_basename(path.c_str()));
            name.starts_with(prefix))
          seen_[kind].insert(name);
    for (const std::string& name : names_in(join_path(g_get_user_data_dir(), "Trash/files")))
      seen_["trashed"].insert(name);
  }

  std::map<std::string, std::set<std::string>> seen_;
};

class Endurance : public testing::Test {
protected:
  void SetUp() override {
    if (!can_confine())
      GTEST_SKIP() << "Random input is not safe on a kernel without Landlock";
    furnish_sandbox();
    start_window_manager();
    become_unprivileged();
    // A warning ends the program, and a sanitizer then tells where it was.
    g_setenv("G_DEBUG", "fatal-warnings", TRUE);
    const std::string options = or_empty(g_getenv("ASAN_OPTIONS"));
    g_setenv("ASAN_OPTIONS", (options + ":handle_abort=1:handle_sigtrap=1").c_str(), TRUE);
  }

  void start() {
    std::thread([this] {
      confine_this_thread();
      sorbanel.emplace(Strings{in_home()});
    }).join();
    ASSERT_TRUE(wait_for_window("* - File Manager")) << sorbanel->errors();
  }

  // Waiting for the program's answer also keeps the input from running ahead of it.
  void expect_health() {
    const auto answers = [&] {
      const std::vector<DesktopWindow> windows = desktop_windows();
      return windows.empty() ? !sorbanel->running() : windows.back().answers_within(500ms);
    };
    if (!run_until(answers, longest_silence)) {
      kill(sorbanel->pid(), SIGABRT);
      ADD_FAILURE() << "It hangs";
      sorbanel->wait();
    }
    has_ended = !sorbanel->running();
    if (complains(sorbanel->errors()) || (has_ended && sorbanel->wait() != 0)) {
      screenshot("endurance-failure");
      FAIL() << user.latest_steps() << sorbanel->errors();
    }
  }

  void walk(std::chrono::seconds length) {
    const auto end = Clock::now() + length;
    while (!HasFailure() &&
           Clock::now() < (evidence.errands().empty() ? end : end + longest_overtime)) {
      // Now and then the walk closes the last window.
      if (has_ended && desktop_windows().empty())
        start();
      user.step(evidence.errands());
      ++steps;
      expect_health();
      evidence.gather();
    }
  }

  // Leaks are reported when the program exits.
  void close_everything() {
    const auto end = Clock::now() + longest_closing;
    while (!HasFailure() && (!has_ended || !desktop_windows().empty())) {
      ASSERT_LT(Clock::now(), end) << "It does not close\n" << user.latest_steps();
      user.close_something();
      expect_health();
    }
  }

  const unsigned seed = number_from_environment("SORBANEL_WALK_SEED", 1);
  RandomUser user{seed};
  Evidence evidence;
  std::optional<RunningSorbanel> sorbanel;
  bool has_ended = true;
  int steps = 0;

private:
  static void furnish_sandbox() {
    // A tree view drops a copy of its cursor's path on keys that do not apply to the row. Only here
    // is that excused, since the same name would cover our own copies.
    const std::string suppressions = in_sandbox("leaks.supp");
    if (exists(suppressions))
      make_file(suppressions, content_of(suppressions) + "leak:^gtk_tree_path_copy$\n");

    // Out of the walk's reach, or it would delete its own settings.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
      g_setenv(variable, make_folder(in_sandbox(variable)).c_str(), TRUE);
    make_file(in_sandbox("XDG_DATA_HOME/applications/viewer.desktop"),
              "[Desktop "
              "Entry]\nType=Application\nName=Viewer\nMimeType=text/plain;image/x-xpixmap;\nExec=" +
                  RecordingProgram("viewer").path() + " %F\n");
    make_file(
        in_sandbox("XDG_DATA_HOME/applications/defaults.list"),
        "[Default Applications]\ntext/plain=viewer.desktop\nimage/x-xpixmap=viewer.desktop\n");
  }
};

TEST_F(Endurance, SurvivesARandomWalkAmongChangingFiles) {
  const Churn churn(seed);
  walk(std::chrono::seconds(number_from_environment("SORBANEL_WALK_SECONDS", 60)));
  screenshot("endurance");
  close_everything();

  g_print("Seed %u: %d steps, %d changes from outside%s\n", seed, steps, churn.changes_made(),
          evidence.summary().c_str());
  EXPECT_THAT(evidence.errands(), IsEmpty());
  EXPECT_GT(churn.changes_made(), 0);
}

TEST_F(Endurance, TheWalkCannotReachBeyondItsHome) {
  std::thread([] {
    confine_this_thread();
    const auto succeeds = [](const std::string& script) {
      return std::system(script.c_str()) == 0;
    };
    EXPECT_TRUE(succeeds("echo > inside && viewer inside"));
    EXPECT_FALSE(succeeds("echo > ../outside"));
    EXPECT_FALSE(succeeds("/bin/true"));
    EXPECT_THAT(names_in("/tmp"), IsEmpty());
  }).join();
}

} // namespace
