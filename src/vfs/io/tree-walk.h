// Walking and changing a tree through descriptors.
//
// Each folder is opened from its parent's descriptor without following a link, and each entry is
// reached by name within its folder's descriptor. So a folder that another program swaps for a link
// while a job runs leads nowhere: nothing outside the tree is read, changed or removed.
#pragma once

#include "base/error.h"
#include "base/files.h"
#include "base/owned.h"
#include "vfs/io/file-identity.h"
#include "vfs/io/mount-points.h"
#include "vfs/paths/korvan-vfs-path.h"

#include <dirent.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File names, kept in blocks that never move: what points into them stays valid however many
// are added, and a large folder's names take little more room than their bytes.
class NameStore {
public:
  const char* add(std::string_view name);

private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = 0;
  size_t size_ = 0;
};

class DirectoryFd {
public:
  struct Entry {
    // In the listing's names.
    const char* name;
    unsigned char type;
    ino_t inode;
  };

  // What a folder held.
  struct Listing {
    NameStore names;
    std::vector<Entry> entries;

    size_t size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
  };

  DirectoryFd() = default;

  // The folder as the user named it: what leads to it is followed, a link in its own place only
  // with `follow_link`. Sets errno; ENOTDIR or ELOOP mean that it is no folder.
  static DirectoryFd open(const char* file, bool follow_link);
  // A folder within this one that can be searched as well as read. Sets errno.
  DirectoryFd open_child(const char* name, bool follow_link = false) const;

  explicit operator bool() const { return folder_ != nullptr; }
  int get() const { return dirfd(folder_.get()); }
  FileIdentity identity() const;

  // Without "." and "..", in the order of their inodes: whatever is then done to each of them
  // reaches the file system's table of inodes in sequence rather than in the order of the names'
  // hashes, which in a large folder costs far more. A listing that fails midway fails whole. Sets
  // errno.
  std::optional<Listing> entries() const;

  // Without "." and "..", in the order of the folder: `expect` is told how many there are, then
  // `take` is given each. The folder is read twice, the first time only to count, so that what a
  // caller keeps of a large folder is made room for once, rather than grown by steps that each
  // hold the old room and the new at once. Another program may add some in between, so the count is
  // only a hint. A listing that fails midway fails whole, and what `take` was given of it is then
  // to be dropped. Sets errno.
  bool list(const std::function<void(size_t count)>& expect,
            const std::function<void(const dirent& entry)>& take) const;

private:
  explicit DirectoryFd(int fd);

  Owned<DIR> folder_;
};

// A node of a tree as it was found, as a visit is told it.
struct WalkNode {
  Ref<KorvanVfsPath> path;
  // Within its folder; a trash entry's path bears its trash's number as well.
  std::string name;
  bool is_folder = false;
  // Of a walk that stops at mount points: its entries were not read.
  bool is_mount_point = false;
  // Of a folder whose entries were read: one found in its place later is not it.
  std::optional<FileIdentity> identity = {};
};

class TreeWalk {
public:
  // Told each node after all of its descendants, with the descriptor of the folder that holds it.
  // `unreached` is set for a folder that was no longer the one found, or that the walk stops at as
  // a mount point, so its contents were not visited and it must be left alone. False stops the
  // walk.
  using Visit = std::function<bool(const WalkNode& node, int folder, const Error& unreached)>;

  // Whether the walk goes on into a folder that lies on another mount than the root. What is
  // removed must stop there: the user chose that tree, not the other place that a mount shows
  // within it.
  enum class AtMountPoints { go_on, stop };

  // Nothing is followed below the root. A root that is missing or no folder stands alone; a
  // subfolder that has gone or may not be read counts as empty. Any other failure, a listing that
  // fails midway among them, fails the whole, naming the folder.
  static std::optional<TreeWalk> collect(KorvanVfsPath* root, bool follow_root,
                                         AtMountPoints at_mount_points,
                                         const std::atomic<bool>* cancelled, GError** error);

  // Of all nodes, the root among them.
  size_t size() const { return size_; }
  // False if a visit stopped it. A tree whose folder has gone since is gone with it: no node is
  // told.
  bool visit(const Visit& visit) const;

private:
  // What was found in a folder. A tree holds little more than the names of its files, since a
  // large one would otherwise take far more memory than the tools that do the same; each node's
  // path is made only when it is visited.
  struct Folder;
  struct Child {
    // In the names of the folder that holds it.
    const char* name;
    // Of a folder, whether or not it could be read.
    std::unique_ptr<Folder> folder;
  };
  struct Folder {
    // Of one whose entries were read.
    std::optional<FileIdentity> identity;
    // Of a walk that stops at mount points: its entries were not read.
    bool is_mount_point = false;
    NameStore names;
    std::vector<Child> children;
  };

  TreeWalk() = default;

  bool read_folder(Folder& found, KorvanVfsPath* path, const DirectoryFd& folder, GError** error);
  bool is_beyond_mount(int folder) const;
  bool visit_node(const WalkNode& node, const Folder* found, const Descriptor& parent, bool is_root,
                  const Visit& visit) const;

  WalkNode root_;
  Folder root_folder_;
  std::string parent_file_;
  bool follow_root_ = false;
  const std::atomic<bool>* cancelled_ = nullptr;
  // Of a walk that stops at mount points.
  std::optional<MountIdentity> root_mount_;
  size_t size_ = 1;
};

// Fails if what was found to be a folder no longer is one: another program has swapped it, for a
// link perhaps. It is `name` within `folder`, a descriptor or AT_FDCWD.
bool check_still_folder(int folder, const char* name, GError** error);

// Removes the entry of `folder` that the node stands for. A missing one counts as gone with
// `missing_is_gone`. A folder that is not empty fails with G_FILE_ERROR_EXIST.
bool _korvan_vfs_io_remove_at(int folder, const WalkNode& node, bool missing_is_gone,
                              GError** error);

// Removes a whole tree, which is never followed out of, nor into a mount point. Whatever cannot be
// removed stays.
void _korvan_vfs_io_remove_tree(KorvanVfsPath* root);
