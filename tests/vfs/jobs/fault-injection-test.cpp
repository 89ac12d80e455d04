// Whichever file-system call fails, and wherever the user cancels, nothing is lost, nothing is left
// half done, and nothing looks like success that is not.
#include "faults.h"
#include "job-fixture.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>

namespace {

const Tree new_tree = {{"tree", "/"},
                       {"tree/big", std::string(10'000, 'n')},
                       {"tree/empty", ""},
                       {"tree/link", "-> big"},
                       {"tree/sub", "/"},
                       {"tree/sub/one", "first"},
                       {"tree/sub/two", "second"}};

// A file meets a file, a link meets a file, a file meets a link and a folder meets a file.
const Tree old_tree = {{"tree", "/"},
                       {"tree/big", std::string(9'000, 'o')},
                       {"tree/empty", "-> nowhere"},
                       {"tree/link", "old link"},
                       {"tree/sub", "old sub"}};

enum class Place { home, other_disk, trash };

struct Scenario {
  const char* name;
  bool move;
  Place from;
  Place to;
  bool replaces = false;
};

const Scenario scenarios[] = {
    {"Copy", false, Place::home, Place::home},
    {"Replace", false, Place::home, Place::home, true},
    {"ReplaceAcrossDisks", false, Place::home, Place::other_disk, true},
    {"Move", true, Place::home, Place::home},
    {"MoveAcrossDisks", true, Place::home, Place::other_disk},
    {"MoveAndReplace", true, Place::other_disk, Place::home, true},
    {"Trash", true, Place::home, Place::trash},
    {"TrashAcrossDisks", true, Place::other_disk, Place::trash},
    {"Restore", true, Place::trash, Place::home},
    {"RestoreAcrossDisks", true, Place::trash, Place::other_disk, true},
};

bool holds(const Tree& tree, const Tree::value_type& entry) {
  const auto found = tree.find(entry.first);
  return found != tree.end() && found->second == entry.second;
}

class FaultInjection : public VfsTest, public testing::WithParamInterface<Scenario> {
protected:
  // A trashing that fails after its record was written takes the record back.
  void expect_stale_record_warnings() {
    if (scenario.from == Place::other_disk && scenario.to == Place::trash)
      stale_record_warning.emplace("Failed to remove stale trash handle tree in 0");
  }

  // `code` 0 cancels instead of failing. False once the job ends before the call of that number.
  bool run_with_fault(int call_number, int code) {
    arrange();
    std::promise<KorvanVfsJob*> launched;
    const Fault fault(call_number, [&] {
      if (code == 0)
        korvan_vfs_job_cancel(launched.get_future().get());
      return code;
    });
    const Ref<KorvanVfsJob> job = (scenario.move ? korvan_vfs_move_files : korvan_vfs_copy_files)(
        paths_of({tree_in(scenario.from, source)}), paths_of({tree_in(scenario.to, target)}),
        nullptr);
    launched.set_value(job);
    const Transcript said = finish(job, {yes});

    const std::string struck = Fault::struck_call();
    SCOPED_TRACE(format_text("call %d, %s, errno %d", call_number, struck.c_str(), code));
    if (struck == "unlink" && exists(join_path(target, "tree$1")))
      pass_over_stale_record();
    expect_nothing_lost();
    expect_nothing_partial(struck, said);
    expect_records_match();
    if (said.quiet() && !korvan_vfs_job_cancelled(job))
      expect_done();
    if (struck.empty() || code == 0) {
      EXPECT_TRUE(said.quiet());
    }
    return !struck.empty() && !HasFailure();
  }

  // At the call of that number another program swaps the source's "tree/sub" for a link to a
  // folder outside. False once the job ends before that call.
  bool run_with_swap(int call_number) {
    arrange();
    const std::string moved_away = join_path(source, "../moved away");
    for (const std::string& folder : {moved_away, in_home("outside")})
      remove_tree(folder);
    make_tree("outside", outside);
    const std::string swapped = join_path(source, "tree/sub");
    const Fault fault(call_number, [&] {
      if (!std::filesystem::is_symlink(swapped) && std::filesystem::is_directory(swapped)) {
        std::filesystem::rename(swapped, moved_away);
        std::filesystem::create_symlink(in_home("outside"), swapped);
      }
      return 0;
    });
    const Transcript said = finish((scenario.move ? korvan_vfs_move_files : korvan_vfs_copy_files)(
                                       paths_of({tree_in(scenario.from, source)}),
                                       paths_of({tree_in(scenario.to, target)}), nullptr),
                                   {yes});

    const std::string struck = Fault::struck_call();
    SCOPED_TRACE(format_text("swapped at call %d, %s", call_number, struck.c_str()));
    Tree at_source = tree_at(source);
    if (exists(moved_away)) {
      at_source["tree/sub"] = "/";
      for (const auto& [name, description] : tree_at(moved_away))
        at_source[join_path("tree/sub", name)] = description;
    }
    const Tree at_target = tree_at(target);
    for (const auto& entry : new_tree)
      EXPECT_TRUE(holds(at_source, entry) || (scenario.move && holds(at_target, entry)))
          << entry.first << " is lost";
    for (const auto& entry : before)
      EXPECT_TRUE(holds(at_target, entry) || holds(at_target, *new_tree.find(entry.first)) ||
                  entry.first == "tree/sub")
          << entry.first << " is neither old nor new";
    EXPECT_EQ(tree_at("outside"), outside);
    return !struck.empty() && !HasFailure();
  }

private:
  std::string folder_for(Place place, const char* name) const {
    if (place == Place::trash)
      return join_path(trash, "files");
    return place == Place::home ? in_home(name) : join_path(other_disk, name);
  }

  static std::string tree_in(Place place, const std::string& folder) {
    return place == Place::trash ? "trash:///0-tree" : join_path(folder, "tree");
  }

  void arrange() const {
    for (const std::string& folder : {source, target, trash})
      remove_tree(folder);
    make_tree(source, new_tree);
    if (scenario.to != Place::trash)
      make_tree(target, before);
    if (scenario.from == Place::trash)
      make_file(record, "[Trash Info]\nPath=/tree\nDeletionDate=2020-01-01T00:00:00\n");
  }

  // The record for the rename that was tried first would not go, so the copy took the next name.
  void pass_over_stale_record() const {
    std::filesystem::rename(join_path(trash, "info/tree$1.trashinfo"), record);
    std::filesystem::rename(join_path(target, "tree$1"), join_path(target, "tree"));
  }

  void expect_nothing_lost() const {
    const Tree at_source = tree_at(source);
    const Tree at_target = tree_at(target);
    for (const auto& entry : new_tree)
      EXPECT_TRUE(holds(at_source, entry) || (scenario.move && holds(at_target, entry)))
          << entry.first << " is lost";
    for (const auto& entry : before)
      EXPECT_TRUE(holds(at_target, entry) || holds(at_target, *new_tree.find(entry.first)))
          << entry.first << " is neither old nor new";
  }

  void expect_nothing_partial(const std::string& struck, const Transcript& said) const {
    const Tree at_target = tree_at(target);
    for (const auto& entry : at_target) {
      const bool old_file_would_not_go = struck == "unlink" && entry.second == "old sub";
      EXPECT_TRUE(holds(new_tree, entry) || holds(before, entry) || old_file_would_not_go)
          << entry.first << " is left over";
    }
    // Unless the user has skipped some of it, a folder takes a file's place only when complete.
    if (scenario.replaces && said.questions.empty() && at_target.at("tree/sub") == "/") {
      EXPECT_TRUE(at_target.contains("tree/sub/one") && at_target.contains("tree/sub/two"));
    }
  }

  void expect_records_match() const {
    const bool has_object = exists(join_path(trash, "files/tree"));
    if (has_object) {
      EXPECT_THAT(content_of(record), HasSubstr("DeletionDate="));
    } else if (scenario.to == Place::trash) {
      EXPECT_FALSE(exists(record));
    }
  }

  void expect_done() const {
    EXPECT_TRUE(tree_at(target) == new_tree);
    EXPECT_TRUE(tree_at(source) == (scenario.move ? Tree() : new_tree));
  }

  const Scenario scenario = GetParam();
  const std::string other_disk = other_file_system();
  const std::string trash = join_path(g_get_user_data_dir(), "Trash");
  const std::string record = join_path(trash, "info/tree.trashinfo");
  const std::string source = folder_for(scenario.from, "source");
  const std::string target = folder_for(scenario.to, "target");
  const Tree before = scenario.replaces ? old_tree : Tree();
  std::optional<ExpectedLog> stale_record_warning;
  const Tree outside = {{"one", "theirs"}, {"two", "theirs too"}};
};

TEST_P(FaultInjection, LosesNothing) {
  expect_stale_record_warnings();
  for (const int code : {ENOSPC, EIO, 0}) {
    int call_number = 1;
    while (run_with_fault(call_number, code))
      ++call_number;
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(call_number, 1) << "the worker's calls are not intercepted";
  }
}

TEST_P(FaultInjection, StaysInsideItsTreesWhenAFolderIsSwappedForALink) {
  int call_number = 1;
  while (run_with_swap(call_number))
    ++call_number;
  ASSERT_FALSE(HasFailure());
  ASSERT_GT(call_number, 1);
}

INSTANTIATE_TEST_SUITE_P(Transfers, FaultInjection, testing::ValuesIn(scenarios),
                         [](const auto& row) { return row.param.name; });

// The jobs that work on single paths or walk a tree of their own. Their work lies in "work", and
// "outside" is what a link in the tree leads to.
struct SimpleScenario {
  const char* name;
  Tree before;
  std::function<Ref<KorvanVfsJob>()> launch;
  // When all of the work is done. "~/" in a link stands for the home.
  Tree done;
  // Of a tree that the job walks: a folder within it that another program may swap for a link to
  // "outside".
  const char* swappable = nullptr;
};

const SimpleScenario simple_scenarios[] = {
    {"Delete",
     {{"tree", "/"},
      {"tree/a", "first"},
      {"tree/sub", "/"},
      {"tree/sub/b", "second"},
      {"tree/sub/link", "-> ../../../outside"},
      {"tree/sub/deeper", "/"},
      {"tree/sub/deeper/c", "third"}},
     [] { return korvan_vfs_unlink_file(path_of("work/tree").get(), nullptr); },
     {},
     "work/tree/sub"},
    {"Create",
     {{"kept", "old"}},
     [] {
       return korvan_vfs_create_files(paths_of({"work/new", "work/kept"}), nullptr);
     },
     {{"new", ""}, {"kept", ""}}},
    {"Link",
     {{"a", "text"}, {"taken", "old"}},
     [] {
       return korvan_vfs_link_files(paths_of({"work/a", "work/a"}),
                                    paths_of({"work/link", "work/taken"}), nullptr);
     },
     {{"a", "text"}, {"link", "-> ~/work/a"}, {"taken", "-> ~/work/a"}}},
    {"MakeFolders",
     {},
     [] {
       return korvan_vfs_make_directories(paths_of({"work/x", "work/y"}), nullptr);
     },
     {{"x", "/"}, {"y", "/"}}},
};

class SimpleFaultInjection : public VfsTest, public testing::WithParamInterface<SimpleScenario> {
protected:
  // `strike` gives the errno of the call, 0 to let it through. False once the job ends before the
  // call of that number.
  bool run_with_fault(int call_number, const std::function<int(KorvanVfsJob*)>& strike) {
    for (const char* folder : {"work", "outside", "moved away"})
      remove_tree(folder);
    make_tree("work", scenario.before);
    for (auto& [name, description] : done)
      description = replace_all(description, "-> ~/", "-> " + in_home() + "/");
    make_tree("outside", outside);

    std::promise<KorvanVfsJob*> launched;
    std::shared_future<KorvanVfsJob*> job_of = launched.get_future().share();
    const Fault fault(call_number, [&] { return strike(job_of.get()); });
    const Ref<KorvanVfsJob> job = scenario.launch();
    launched.set_value(job);
    const Transcript said = finish(job, {yes});

    const std::string struck = Fault::struck_call();
    SCOPED_TRACE(format_text("call %d, %s", call_number, struck.c_str()));
    const Tree work = work_with_swapped_folder_back();
    for (const auto& entry : work)
      EXPECT_TRUE(holds(scenario.before, entry) || holds(done, entry))
          << entry.first << " is neither as before nor as done";
    for (const auto& entry : scenario.before)
      EXPECT_TRUE(holds(work, entry) || done.contains(entry.first) || !work.contains(entry.first))
          << entry.first << " is damaged";
    // What another program moved away before the job came to it is not the job's to finish.
    if (said.quiet() && !korvan_vfs_job_cancelled(job) && !exists("moved away")) {
      EXPECT_EQ(work, done) << "a failure looks like success";
    }
    EXPECT_EQ(tree_at("outside"), outside);
    return !struck.empty() && !HasFailure();
  }

  void run_with_each_fault(const std::function<int(KorvanVfsJob*)>& strike) {
    int call_number = 1;
    while (run_with_fault(call_number, strike))
      ++call_number;
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(call_number, 1) << "the worker's calls are not intercepted";
  }

  // Whatever the job did to the folder that was moved away, it did within its own tree.
  Tree work_with_swapped_folder_back() const {
    Tree work = tree_at("work");
    if (!scenario.swappable || !exists("moved away"))
      return work;
    const std::string swapped = std::string(scenario.swappable).substr(strlen("work/"));
    work.erase(swapped);
    for (const auto& [name, description] : tree_at("moved away"))
      work[join_path(swapped, name)] = description;
    work[swapped] = "/";
    return work;
  }

  const SimpleScenario scenario = GetParam();
  Tree done = scenario.done;
  const Tree outside = {{"b", "theirs"}, {"deeper", "/"}, {"deeper/c", "theirs too"}};
};

TEST_P(SimpleFaultInjection, LosesNothing) {
  for (const int code : {ENOSPC, EIO, 0}) {
    SCOPED_TRACE(format_text("errno %d", code));
    run_with_each_fault([code](KorvanVfsJob* job) {
      if (code == 0)
        korvan_vfs_job_cancel(job);
      return code;
    });
  }
}

// Of the jobs that walk a tree.
using SwappingFaultInjection = SimpleFaultInjection;

TEST_P(SwappingFaultInjection, StaysInsideItsTreeWhenAFolderIsSwappedForALink) {
  run_with_each_fault([this](KorvanVfsJob*) {
    const std::string folder = in_home(scenario.swappable);
    if (!std::filesystem::is_symlink(folder) && std::filesystem::is_directory(folder)) {
      std::filesystem::rename(folder, in_home("moved away"));
      std::filesystem::create_symlink(in_home("outside"), folder);
    }
    return 0;
  });
}

const auto scenario_name = [](const auto& row) { return std::string(row.param.name); };
INSTANTIATE_TEST_SUITE_P(SimpleJobs, SimpleFaultInjection, testing::ValuesIn(simple_scenarios),
                         scenario_name);
INSTANTIATE_TEST_SUITE_P(SimpleJobs, SwappingFaultInjection,
                         testing::Values(simple_scenarios[0] /* the delete */), scenario_name);

} // namespace
