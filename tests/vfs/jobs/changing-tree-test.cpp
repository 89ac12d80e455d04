// Jobs whose trees change, or fail to be read, under them: what they do stays inside the trees,
// and what fails is said, naming the folder.
#include "faults.h"
#include "job-fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

namespace {

using ChangingTrees = VfsTest;

// Of every entry: its content, mode and owners.
std::map<std::string, std::string> state_of(const std::string& folder) {
  std::map<std::string, std::string> state;
  for (const auto& [name, description] : tree_at(folder)) {
    struct stat status {};
    lstat(in_home(join_path(folder, name)).c_str(), &status);
    state[name] = format_text("%s %o %u:%u", description.c_str(), status.st_mode, status.st_uid,
                              status.st_gid);
  }
  return state;
}

// Another program moves the folder away and leaves a link to a folder outside in its place.
int swap_for_link(const char* folder, const char* outside) {
  std::filesystem::rename(in_home(folder), in_home("moved away"));
  std::filesystem::create_symlink(in_home(outside), in_home(folder));
  return 0;
}

struct TreeJob {
  const char* name;
  // The calls at the first of which the folder is swapped.
  std::vector<std::string_view> calls;
  std::function<Ref<KorvanVfsJob>(KorvanVfsPath* tree)> launch;
  bool needs_root = false;
};

const TreeJob tree_jobs[] = {
    {"Delete",
     {"remove", "unlink", "rmdir", "unlinkat"},
     [](KorvanVfsPath* tree) { return korvan_vfs_unlink_file(tree, nullptr); }},
    {"ChangeMode",
     {"fchmodat"},
     [](KorvanVfsPath* tree) {
       const auto all = KorvanVfsFileMode(0777);
       return korvan_vfs_change_mode(tree, all, KorvanVfsFileMode(0700), all,
                                     KorvanVfsFileMode(0666), true, nullptr);
     }},
    {"ChangeOwner",
     {"fchownat"},
     [](KorvanVfsPath* tree) { return korvan_vfs_change_owner(tree, 1234, true, nullptr); },
     true},
    {"MoveToAnotherFileSystem",
     {"remove", "unlink", "rmdir", "unlinkat"},
     [](KorvanVfsPath* tree) {
       const Ref<KorvanVfsPath> target =
           korvan_vfs_path_new(join_path(other_file_system(), "tree").c_str(), nullptr);
       return korvan_vfs_move_file(tree, target, nullptr);
     }},
};

class ASwappedFolder : public VfsTest, public testing::WithParamInterface<TreeJob> {};

TEST_P(ASwappedFolder, LeadsNoJobOutOfTheTree) {
  const TreeJob& job = GetParam();
  if (job.needs_root && geteuid() != 0)
    GTEST_SKIP() << "only root can give files away";
  make_tree("tree", {{"a", "one"}, {"sub/file", "mine"}, {"sub/deeper/file", "mine too"}});
  make_tree("outside", {{"file", "theirs"}, {"deeper/file", "theirs too"}});
  const auto outside = state_of("outside");

  const Fault fault(job.calls, 1, [] { return swap_for_link("tree/sub", "outside"); });
  // Skips what fails, and replaces nothing.
  finish(job.launch(path_of("tree").get()), {no});
  EXPECT_EQ(state_of("outside"), outside);
}

INSTANTIATE_TEST_SUITE_P(ChangingTrees, ASwappedFolder, testing::ValuesIn(tree_jobs),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChangingTrees, ACountDoesNotFollowAFolderSwappedForALink) {
  make_tree("tree", {{"a", "mine"}, {"sub/file", "mine too"}});
  make_tree("outside", {{"x", "theirs"}, {"y", "theirs"}, {"z", "theirs"}});
  std::string report;
  {
    // Just as the count opens "sub".
    const Fault fault("openat", [] { return swap_for_link("tree/sub", "outside"); });
    const Ref<KorvanVfsJob> job =
        korvan_vfs_deep_count(path_of("tree").get(), KORVAN_VFS_DEEP_COUNT_FLAGS_NONE, nullptr);
    on_signal(job, "status-ready", [&](guint64, guint files, guint folders, guint unreadable) {
      report = format_text("%u %u %u", files, folders, unreadable);
    });
    EXPECT_TRUE(finish(job).quiet());
  }
  EXPECT_EQ(report, "1 0 1");
}

TEST_F(ChangingTrees, TheTrashsFolderFailingToBeReachedAgainIsNamed) {
  run_move(make_file("a"), "trash:///a");
  const std::string trash = join_path(g_get_user_data_dir(), "Trash");
  Transcript said;
  {
    // The second opening is the one that goes back to the folder that holds the trash's objects.
    const Fault fault({"open"}, 2, [] { return EACCES; });
    said = finish(korvan_vfs_unlink_file(korvan_vfs_path_get_for_trash().get(), nullptr), {no});
  }
  EXPECT_THAT(said.questions, ElementsAre(HasSubstr("Failed to read folder contents of \"" + trash +
                                                    "\": Permission denied")));
  EXPECT_TRUE(exists(join_path(trash, "files/a")));
}

struct ListingJob {
  const char* name;
  std::function<Ref<KorvanVfsJob>()> launch;
  const char* folder;
  // Of the calls that read a folder, those before the folder's own: the emptying of the trash
  // first notes the records, three of them with the dots, and the end of the list.
  int calls_before = 0;
};

TEST_F(ChangingTrees, AListingThatFailsMidwayIsAnErrorOfItsFolder) {
  const ListingJob jobs[] = {
      {"empty the trash",
       [] { return korvan_vfs_unlink_file(korvan_vfs_path_get_for_trash().get(), nullptr); },
       "trash:///", 6},
      {"delete", [] { return korvan_vfs_unlink_file(path_of("tree").get(), nullptr); }, "tree"},
      {"copy",
       [] { return korvan_vfs_copy_file(path_of("tree").get(), path_of("copy").get(), nullptr); },
       "tree"},
      {"count",
       [] {
         return korvan_vfs_deep_count(path_of("tree").get(), KORVAN_VFS_DEEP_COUNT_FLAGS_NONE,
                                      nullptr);
       },
       "tree"},
  };
  for (const char* name : {"x", "y", "z"})
    run_move(make_file(format_text("%s in trash", name)), format_text("trash:///%s", name));
  make_tree("tree", {{"x", "1"}, {"y", "2"}, {"z", "3"}});
  const Tree tree = tree_at("tree");
  const std::string trash = join_path(g_get_user_data_dir(), "Trash/files");
  const Tree trashed = tree_at(trash);

  for (const ListingJob& job : jobs) {
    SCOPED_TRACE(job.name);
    const std::string folder = std::string(job.folder).starts_with("trash:")
                                   ? std::string(job.folder)
                                   : in_home(job.folder);
    // A folder is read twice, first to count its entries: six calls each, with the dots and the
    // end. Either reading fails after three of the five entries.
    for (const int call : {4, 10}) {
      SCOPED_TRACE(call);
      Transcript said;
      {
        const Fault fault({"readdir"}, job.calls_before + call, [] { return EIO; });
        said = finish(job.launch());
      }
      EXPECT_THAT(said.errors, ElementsAre("Failed to read folder contents of \"" + folder +
                                           "\": Input/output error"));
      EXPECT_EQ(tree_at("tree"), tree);
      EXPECT_EQ(tree_at(trash), trashed);
    }
  }
}

TEST_F(ChangingTrees, AnUnreadableFolderInACopiedTreeIsNamed) {
  become_unprivileged();
  make_tree("tree", {{"file", "text"}, {"closed/file", "text"}});
  chmod(in_home("tree/closed").c_str(), 0);
  EXPECT_THAT(run_copy("tree", "copy").errors,
              ElementsAre("Failed to read folder contents of \"" + in_home("tree/closed") +
                          "\": Permission denied"));
}

// Another program swaps the folder that a copy has made for a link to a folder outside, just as the
// copy makes a folder in it. The rest of the copy goes on in the folder that the job made.
TEST_F(ChangingTrees, ACopyFollowsNoLinkPutInPlaceOfAFolderThatItMade) {
  make_tree("tree", {{"a", "mine"}, {"sub/file", "mine too"}, {"sub/deeper/file", "mine as well"}});
  make_tree("outside", {{"x", "theirs"}});
  const auto outside = state_of("outside");
  {
    const Fault fault({"mkdir", "mkdirat"}, 2, [] { return swap_for_link("copy", "outside"); });
    finish(korvan_vfs_copy_file(path_of("tree").get(), path_of("copy").get(), nullptr), {no});
  }
  EXPECT_EQ(state_of("outside"), outside);
  EXPECT_EQ(tree_at("moved away"), tree_at("tree"));
}

// Another program removes the folder that a copy is filling, and makes it anew, while a file goes
// wrong. Trying again puts the file, and those after it, into the folder that is there now.
TEST_F(ChangingTrees, ARetryReachesATargetFolderThatWasMadeAnew) {
  make_tree("tree", {{"sub/a", "1"}, {"sub/b", "2"}, {"sub/c", "3"}});
  const Fault fault("copy_file_range", [] {
    std::filesystem::remove_all(in_home("copy/sub"));
    make_folder("copy/sub");
    return EIO;
  });
  const Transcript said = run_copy("tree", "copy", {retry, cancel});
  EXPECT_THAT(said.questions, testing::SizeIs(1));
  EXPECT_EQ(tree_at("copy"), tree_at("tree"));
}

// Another program moves a folder away while it is moved to another disk, and makes a new one of the
// same name. A source is removed only where it is the file that was copied, so every content is
// still somewhere.
TEST_F(ChangingTrees, AMoveToAnotherDiskRemovesOnlyTheFilesThatItRead) {
  make_tree("folder", {{"a", "old a"}, {"b", "old b"}, {"c", "old c"}, {"d", "old d"}});
  const std::string other_disk = other_file_system();
  const Fault fault("copy_file_range", [] {
    std::filesystem::rename(in_home("folder"), in_home("folder moved away"));
    for (const char* name : {"b", "c", "d"})
      make_file("folder/" + std::string(name), "new " + std::string(name));
    return 0;
  });
  finish(korvan_vfs_move_file(path_of("folder").get(),
                              path_of(join_path(other_disk, "folder")).get(), nullptr),
         {no});

  std::multiset<std::string> contents;
  for (const std::string& root : {in_home(""), other_disk})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file() &&
          entry.path().parent_path().filename().string().starts_with("folder"))
        contents.insert(content_of(entry.path().string()));
  for (const char* content : {"old a", "old b", "old c", "old d", "new b", "new c", "new d"})
    EXPECT_GE(contents.count(content), 1) << content;
}

// The folders of a wide tree are read side by side; the one reported is still the one that a walk
// in order meets first, though a shallow one later in that order may be found sooner.
TEST_F(ChangingTrees, OfSeveralUnreadableFoldersTheFirstInTheWalkIsNamed) {
  become_unprivileged();
  Tree tree;
  for (int folder = 0; folder < 12; ++folder)
    for (const char* below : {"file", "a/file", "a/b/file", "a/b/c/file"})
      tree[format_text("%d/%s", folder, below)] = "text";
  make_tree("tree", tree);
  // The walk takes a folder's entries in the order of their inodes.
  Strings folders = names_in("tree");
  const auto inode = [](const std::string& name) {
    struct stat status {};
    lstat(in_home("tree/" + name).c_str(), &status);
    return status.st_ino;
  };
  std::ranges::sort(folders, {}, inode);
  const std::string deep = in_home("tree/" + folders.front() + "/a/b/c");
  chmod(deep.c_str(), 0);
  chmod(in_home("tree/" + folders.back()).c_str(), 0);
  for (int run = 0; run < 5; ++run) {
    EXPECT_THAT(
        run_copy("tree", "copy").errors,
        ElementsAre("Failed to read folder contents of \"" + deep + "\": Permission denied"));
    remove_tree("copy");
  }
}

} // namespace
