// Trees that hold a mount point: what a job removes stays on the tree's own mount, and the other
// place that the mount shows keeps all that it holds. The mounts are of another folder of the same
// disk, which only the mount's own number tells apart.
#include "faults.h"
#include "job-fixture.h"

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

// A folder shown in another's place, for as long as the test lasts.
class BindMount {
public:
  BindMount(const std::string& folder, std::string place) : place_(std::move(place)) {
    mounted_ = mount(folder.c_str(), place_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    EXPECT_TRUE(mounted_) << place_ << ": " << g_strerror(errno);
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;
  ~BindMount() {
    if (mounted_)
      umount2(place_.c_str(), MNT_DETACH);
  }

private:
  std::string place_;
  bool mounted_ = false;
};

class MountPoints : public VfsTest {
protected:
  void SetUp() override {
    if (geteuid() != 0)
      GTEST_SKIP() << "Only root may mount a folder in another's place";
    // A container may deny it even to root.
    const std::string probe = make_folder("probe");
    if (mount(probe.c_str(), probe.c_str(), nullptr, MS_BIND, nullptr) != 0)
      GTEST_SKIP() << "This system lets no one mount a folder: " << g_strerror(errno);
    umount2(probe.c_str(), MNT_DETACH);
    remove_tree("probe");
  }

  static std::string in_trash(const char* name) {
    return join_path(join_path(g_get_user_data_dir(), "Trash"), name);
  }

  // The other place, made anew.
  static std::string make_elsewhere() {
    remove_tree("elsewhere");
    make_tree("elsewhere", elsewhere);
    return in_home("elsewhere");
  }

  static Strings about_mount_points(const Strings& said) {
    Strings found;
    std::ranges::copy_if(said, std::back_inserter(found), [](const std::string& text) {
      return text.find("mount point") != std::string::npos;
    });
    return found;
  }

  static inline const Tree elsewhere = {
      {"theirs", "text"}, {"deeper", "/"}, {"deeper/theirs", "text"}};
};

struct Removal {
  const char* name;
  // The folder that holds "sub/m".
  std::string tree;
  std::function<Ref<KorvanVfsJob>(const std::string& tree)> launch;
};

TEST_F(MountPoints, NoRemovalGoesBelowOne) {
  const std::string other_disk = other_file_system();
  const Removal removals[] = {
      {"delete", in_home("tree"),
       [](const std::string& tree) {
         return korvan_vfs_unlink_file(path_of(tree).get(), nullptr);
       }},
      {"empty the trash", in_trash("files/tree"),
       [](const std::string&) {
         return korvan_vfs_unlink_file(korvan_vfs_path_get_for_trash().get(), nullptr);
       }},
      {"move to another disk", in_home("tree"),
       [&](const std::string& tree) {
         return korvan_vfs_move_file(path_of(tree).get(),
                                     path_of(join_path(other_disk, "tree")).get(), nullptr);
       }},
  };
  for (const Removal& removal : removals) {
    SCOPED_TRACE(removal.name);
    make_tree(removal.tree, {{"mine", "text"}, {"sub/mine", "text"}, {"sub/m", "/"}});
    make_file(in_trash("info/tree.trashinfo"), "[Trash Info]\nPath=" + in_home("tree") + "\n");
    Transcript said;
    {
      const BindMount mount(make_elsewhere(), join_path(removal.tree, "sub/m"));
      said = finish(removal.launch(removal.tree), {no});
    }
    EXPECT_EQ(tree_at("elsewhere"), elsewhere);
    EXPECT_THAT(about_mount_points(said.questions),
                ElementsAre(HasSubstr("Failed to remove \"m\": The folder is a mount point.")));
    EXPECT_THAT(names_in(removal.tree), ElementsAre("sub"));
    EXPECT_THAT(names_in(join_path(removal.tree, "sub")), ElementsAre("m"));
    // The entry that holds it keeps its record.
    EXPECT_TRUE(exists(in_trash("info/tree.trashinfo")));
    remove_tree(removal.tree);
  }
  // Copying goes through it as ever.
  EXPECT_EQ(tree_at(join_path(other_disk, "tree/sub/m")), elsewhere);
}

// Another program mounts a folder within a trashed folder's copy, just before the copy fails. What
// the copy had made goes, and the mounted folder stays whole.
TEST_F(MountPoints, ACopyThatFailsTakesBackNothingBelowOne) {
  const std::string folder = join_path(other_file_system(), "tree");
  make_tree(folder, {{"sub/a", "text"}, {"sub/b", "text"}});
  std::optional<BindMount> mount;
  Transcript said;
  {
    const Fault fault("copy_file_range", [&] {
      mount.emplace(make_elsewhere(), in_trash("files/tree/sub"));
      return ENOSPC;
    });
    said = run_move(folder, "trash:///any");
  }
  EXPECT_THAT(said.errors, ElementsAre(HasSubstr("No space left on device")));
  EXPECT_EQ(tree_at("elsewhere"), elsewhere);
  EXPECT_EQ(tree_at(folder), (Tree{{"sub", "/"}, {"sub/a", "text"}, {"sub/b", "text"}}));
}

TEST_F(MountPoints, TrashingAFolderThatHoldsOneIsRefused) {
  for (const std::string& disk : {in_home(), other_file_system()}) {
    SCOPED_TRACE(disk);
    const std::string tree = join_path(disk, "tree");
    make_tree(tree, {{"mine", "text"}, {"sub/m", "/"}});
    Transcript said;
    {
      const BindMount mount(make_elsewhere(), join_path(tree, "sub/m"));
      said = run_move(tree, "trash:///any");
    }
    EXPECT_THAT(said.errors, ElementsAre(HasSubstr(": \"" + join_path(tree, "sub/m") +
                                                   "\" within it is a mount point")));
    EXPECT_THAT(said.new_files, IsEmpty());
    EXPECT_EQ(tree_at(tree), (Tree{{"mine", "text"}, {"sub", "/"}, {"sub/m", "/"}}));
    EXPECT_EQ(tree_at("elsewhere"), elsewhere);
    EXPECT_THAT(names_in(in_trash("files")), IsEmpty());
    EXPECT_THAT(names_in(in_trash("info")), IsEmpty());
  }
}

} // namespace
