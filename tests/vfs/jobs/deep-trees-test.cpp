// Trees deeper than a desktop session's usual limit of open files, which a walk that holds a
// descriptor for each level needs far more of.
#include "job-fixture.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <ostream>

namespace {

constexpr rlim_t usual_soft_limit = 1024;
constexpr char level_name[] = "d";
// Long enough that the paths of a few hundred levels pass PATH_MAX.
constexpr char long_level_name[] = "a-longer-name";
constexpr char file_name[] = "f";
constexpr char file_content[] = "kept";
constexpr int reach_flags = O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;

rlimit file_limit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  return limit;
}

// Set before the library starts, as a session gives it to the programs that it starts.
class FileLimit {
public:
  explicit FileLimit(bool lower_hard_limit) {
    rlimit limit = file_limit();
    limit.rlim_cur = std::min(usual_soft_limit, limit.rlim_max);
    if (lower_hard_limit)
      limit.rlim_max = limit.rlim_cur;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
};

// The paths of these trees grow past PATH_MAX, so they are made, read and removed a level at a
// time, holding one folder at once. Each level holds a file, made before the folder below it, so
// that a job that works in the order of the inodes comes to it first.

// `depth` folders, one in the other, each named `name`.
void make_chain(const std::string& top, int depth, const char* name) {
  Descriptor folder(open(make_folder(top).c_str(), reach_flags));
  for (int level = 0; folder && level <= depth; ++level) {
    const Descriptor file(
        openat(folder.get(), file_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    ASSERT_TRUE(file && write_all(file.get(), file_content));
    if (level < depth && mkdirat(folder.get(), name, 0755) == 0)
      folder = Descriptor(openat(folder.get(), name, reach_flags));
  }
}

// What a chain holds: how many folders, and how many files that hold what they were given.
struct Chain {
  bool operator==(const Chain&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Chain& chain) {
    return out << chain.depth << " levels, " << chain.files << " files";
  }

  int depth = -1;
  int files = 0;
};

Chain whole(int depth) {
  return {depth, depth + 1};
}

Chain chain_at(const std::string& top, const char* level) {
  Chain chain;
  Descriptor folder(open(top.c_str(), reach_flags));
  while (folder) {
    ++chain.depth;
    char content[sizeof file_content] = {};
    const Descriptor file(openat(folder.get(), file_name, O_RDONLY | O_CLOEXEC));
    if (file && read(file.get(), content, sizeof content) == ssize_t(strlen(file_content)))
      ++chain.files;
    folder = Descriptor(openat(folder.get(), level, reach_flags));
  }
  return chain;
}

void remove_chain(const std::string& top, const char* level) {
  Descriptor folder(open(top.c_str(), reach_flags));
  if (!folder)
    return;
  int depth = 0;
  for (Descriptor below; (below = Descriptor(openat(folder.get(), level, reach_flags))); ++depth)
    folder = std::move(below);
  for (; depth > 0; --depth) {
    unlinkat(folder.get(), file_name, 0);
    folder = Descriptor(openat(folder.get(), "..", reach_flags));
    unlinkat(folder.get(), level, AT_REMOVEDIR);
  }
  unlinkat(folder.get(), file_name, 0);
  rmdir(top.c_str());
}

enum class Job { copy, remove, move_to_other_disk, trash_from_other_disk };

struct DeepTree {
  const char* name;
  Job job;
  int depth;
  // The name of each folder.
  const char* level = level_name;
};

Transcript run(const DeepTree& tree, const std::string& source, const std::string& target) {
  switch (tree.job) {
  case Job::copy: return run_copy(source, target);
  case Job::remove: return finish(korvan_vfs_unlink_file(path_of(source).get(), nullptr));
  case Job::move_to_other_disk: return run_move(source, target);
  case Job::trash_from_other_disk: return run_move(source, "trash:///any");
  }
  return {};
}

class DeepTreeTest : public testing::TestWithParam<DeepTree> {
protected:
  explicit DeepTreeTest(bool lower_hard_limit)
      : limit_(lower_hard_limit), source_(is_trashed() ? other_tree() : in_home("tree")),
        target_(is_trashed() ? join_path(g_get_user_data_dir(), "Trash/files/tree")
                             : other_tree()) {}
  ~DeepTreeTest() override {
    remove_chain(source_, GetParam().level);
    remove_chain(target_, GetParam().level);
  }

  // The trash lies in the home, so what is trashed from another disk comes from there.
  static bool is_trashed() { return GetParam().job == Job::trash_from_other_disk; }
  static std::string other_tree() { return other_file_system() + "/tree"; }

  FileLimit limit_;
  VfsLibrary library_;
  const std::string source_;
  const std::string target_;
};

class ADeepTree : public DeepTreeTest {
protected:
  ADeepTree() : DeepTreeTest(false) {}
};

TEST_P(ADeepTree, IsDoneWholeUnderTheUsualLimitOfOpenFiles) {
  become_unprivileged();
  const DeepTree& tree = GetParam();
  // A copy holds two descriptors a level.
  if (file_limit().rlim_max < rlim_t(2 * tree.depth + 64))
    GTEST_SKIP() << "the hard limit of open files is too low";
  EXPECT_EQ(file_limit().rlim_cur, file_limit().rlim_max);
  make_chain(source_, tree.depth, tree.level);

  const Transcript said = run(tree, source_, target_);
  EXPECT_TRUE(said.quiet()) << said.questions.size() << " questions, " << said.errors.size()
                            << " errors";
  EXPECT_EQ(chain_at(source_, tree.level), tree.job == Job::copy ? whole(tree.depth) : Chain());
  EXPECT_EQ(chain_at(target_, tree.level), tree.job == Job::remove ? Chain() : whole(tree.depth));
}

INSTANTIATE_TEST_SUITE_P(
    DeepTrees, ADeepTree,
    testing::Values(DeepTree{"copy", Job::copy, 600}, DeepTree{"delete", Job::remove, 1100},
                    DeepTree{"move_to_another_disk", Job::move_to_other_disk, 900},
                    DeepTree{"trash_from_another_disk", Job::trash_from_other_disk, 900},
                    // Their paths grow past what a system call takes.
                    DeepTree{"copy_of_long_names", Job::copy, 500, long_level_name},
                    DeepTree{"move_of_long_names", Job::move_to_other_disk, 500, long_level_name},
                    DeepTree{"trash_of_long_names", Job::trash_from_other_disk, 500,
                             long_level_name}),
    [](const auto& info) { return std::string(info.param.name); });

class ATooDeepTree : public DeepTreeTest {
protected:
  ATooDeepTree() : DeepTreeTest(true) {}
};

// However far the library raises its limit, some tree is deeper. The job fails, naming the tree,
// before it has removed anything of it, or copied anything that would have to be taken back.
TEST_P(ATooDeepTree, FailsByNameWithNothingOfItRemoved) {
  become_unprivileged();
  const DeepTree& tree = GetParam();
  make_chain(source_, tree.depth, tree.level);

  const Transcript said = run(tree, source_, target_);
  EXPECT_THAT(said.questions, IsEmpty());
  EXPECT_THAT(said.errors, ElementsAre(testing::AllOf(HasSubstr("\"" + source_),
                                                      HasSubstr("Too many open files"))));
  EXPECT_EQ(chain_at(source_, tree.level), whole(tree.depth));
  EXPECT_EQ(chain_at(target_, tree.level), Chain());
}

// Under a hard limit of 1024, a walk reaches about 1000 levels, and a copy, which holds its source
// and its target at each level, about half as many.
INSTANTIATE_TEST_SUITE_P(DeepTrees, ATooDeepTree,
                         testing::Values(DeepTree{"copy_of_700", Job::copy, 700},
                                         DeepTree{"delete_of_1100", Job::remove, 1100},
                                         DeepTree{"move_of_700", Job::move_to_other_disk, 700},
                                         DeepTree{"move_of_1100", Job::move_to_other_disk, 1100}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
