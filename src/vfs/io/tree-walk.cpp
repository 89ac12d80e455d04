#include "vfs/io/tree-walk.h"

#include "base/kit.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/io/korvan-vfs-trash-ops.h"
#include "vfs/io/korvan-vfs-trash.h"
#include "vfs/system/korvan-vfs-util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int walk_flags = O_DIRECTORY | O_CLOEXEC;
// The one trash whose folder is the trash root's.
constexpr unsigned home_trash_id = 0;

int link_flag(bool follow_link) {
  return follow_link ? 0 : O_NOFOLLOW;
}

bool is_no_folder(int code) {
  return code == ENOTDIR || code == ELOOP;
}

// Of a folder that was there when its parent was read.
bool may_be_passed_over(int code) {
  return code == EACCES || code == EPERM || code == ENOENT;
}

bool is_trash_root(KorvanVfsPath* path) {
  return korvan_vfs_path_is_trash(path) && korvan_vfs_path_is_root(path);
}

// The entries of the trash's own folder are its entries, which bear the trash's number.
Ref<KorvanVfsPath> child_path(KorvanVfsPath* parent, const std::string& name) {
  if (is_trash_root(parent))
    return _korvan_vfs_trash_path_new({home_trash_id, name, {}});
  return _korvan_vfs_path_child(parent, name);
}

OptionalText file_of(KorvanVfsPath* path, GError** error) {
  if (is_trash_root(path))
    return _korvan_vfs_trash_files_dir();
  return _korvan_vfs_io_real_file(path, error);
}

// A folder only to reach what is in it, which needs no permission to read it.
Descriptor reach(int parent, const char* name, bool follow_link) {
  return Descriptor(openat(parent, name, O_PATH | walk_flags | link_flag(follow_link)));
}

bool set_replaced_error(GError** error) {
  g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_FAILED,
                      _("The folder has been replaced meanwhile"));
  return false;
}

bool is_folder_found(int folder, const FileIdentity& found, GError** error) {
  struct stat status {};
  return (fstat(folder, &status) == 0 && FileIdentity(status) == found) ||
         set_replaced_error(error);
}

bool set_removal_error(GError** error, int code, KorvanVfsPath* path) {
  // GLib has no code for this one, and the callers must tell it from a busy or a failing disk.
  const GFileError reason = code == ENOTEMPTY ? G_FILE_ERROR_EXIST : g_file_error_from_errno(code);
  g_set_error(error, G_FILE_ERROR, reason, _("Failed to remove \"%s\": %s"),
              korvan_vfs_path_dup_display_name(path).c_str(), g_strerror(code));
  return false;
}

} // namespace

const char* NameStore::add(std::string_view name) {
  // A tree holds a store for each of its folders, most of which hold a few names: the blocks start
  // small and grow to far more than the longest name, so that little is lost at the end of each.
  constexpr size_t first_block_size = 256;
  constexpr size_t block_size = size_t{64} * 1024;
  if (used_ + name.size() + 1 > size_) {
    size_ = std::max(blocks_.empty() ? first_block_size : std::min(2 * size_, block_size),
                     name.size() + 1);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size_));
    used_ = 0;
  }
  char* stored = blocks_.back().get() + used_;
  std::ranges::copy(name, stored);
  stored[name.size()] = '\0';
  used_ += name.size() + 1;
  return stored;
}

DirectoryFd::DirectoryFd(int fd) {
  Descriptor descriptor(fd);
  // A folder that cannot be searched is of no use either, however readable its names are.
  if (descriptor && faccessat(descriptor.get(), ".", X_OK, 0) == 0)
    folder_ = own(fdopendir(descriptor.get()));
  if (folder_) {
    std::ignore = descriptor.release();
    return;
  }
  const int code = errno;
  descriptor = Descriptor();
  errno = code;
}

DirectoryFd DirectoryFd::open(const char* file, bool follow_link) {
  return DirectoryFd(::open(file, O_RDONLY | walk_flags | link_flag(follow_link)));
}

DirectoryFd DirectoryFd::open_child(const char* name, bool follow_link) const {
  return DirectoryFd(openat(get(), name, O_RDONLY | walk_flags | link_flag(follow_link)));
}

FileIdentity DirectoryFd::identity() const {
  struct stat status {};
  fstat(get(), &status);
  return FileIdentity(status);
}

std::optional<DirectoryFd::Listing> DirectoryFd::entries() const {
  Listing listing;
  const auto take = [&listing](const dirent& entry) {
    listing.entries.push_back({listing.names.add(entry.d_name), entry.d_type, entry.d_ino});
  };
  if (!list([&listing](size_t count) { listing.entries.reserve(count); }, take))
    return std::nullopt;
  std::ranges::sort(listing.entries, {}, &Entry::inode);
  return listing;
}

bool DirectoryFd::list(const std::function<void(size_t count)>& expect,
                       const std::function<void(const dirent& entry)>& take) const {
  rewinddir(folder_.get());
  size_t count = 0;
  while (next_entry(folder_.get()))
    ++count;
  if (errno != 0)
    return false;
  expect(count);
  rewinddir(folder_.get());
  while (const dirent* entry = next_entry(folder_.get()))
    take(*entry);
  return errno == 0;
}

std::optional<TreeWalk> TreeWalk::collect(KorvanVfsPath* root, bool follow_root,
                                          AtMountPoints at_mount_points,
                                          const std::atomic<bool>* cancelled, GError** error) {
  const OptionalText file = file_of(root, error);
  if (!file)
    return std::nullopt;

  TreeWalk walk;
  walk.root_ = {share(root), own(g_path_get_basename(file->c_str())).get()};
  walk.parent_file_ = own(g_path_get_dirname(file->c_str())).get();
  // The trash keeps its objects wherever its own folder leads, as its listing shows them.
  walk.follow_root_ = follow_root || is_trash_root(root);
  walk.cancelled_ = cancelled;

  const DirectoryFd folder = DirectoryFd::open(file->c_str(), walk.follow_root_);
  if (!folder) {
    const int code = errno;
    if (code == ENOENT || is_no_folder(code))
      return walk;
    _korvan_vfs_io_set_listing_error(error, code, root);
    return std::nullopt;
  }
  walk.root_.is_folder = true;
  walk.root_.identity = folder.identity();
  if (at_mount_points == AtMountPoints::stop) {
    walk.root_mount_ = mount_of(folder.get());
    if (!walk.root_mount_) {
      _korvan_vfs_io_set_listing_error(error, errno, root);
      return std::nullopt;
    }
  }
  return walk.read_folder(walk.root_folder_, root, folder, error) ? std::optional(std::move(walk))
                                                                  : std::nullopt;
}

bool TreeWalk::read_folder(Folder& found, KorvanVfsPath* path, const DirectoryFd& folder,
                           GError** error) {
  auto entries = folder.entries();
  if (!entries)
    return _korvan_vfs_io_set_listing_error(error, errno, path);

  found.names = std::move(entries->names);
  found.children.reserve(entries->size());
  size_ += entries->size();
  for (const DirectoryFd::Entry& entry : *entries) {
    if (cancelled_ && *cancelled_)
      return set_errno_error(error, EINTR);
    Child& child = found.children.emplace_back(entry.name);
    if (entry.type != DT_DIR && entry.type != DT_UNKNOWN)
      continue;

    const DirectoryFd subfolder = folder.open_child(entry.name);
    const int code = errno;
    if (subfolder || code == EACCES || code == EPERM)
      child.folder = std::make_unique<Folder>();
    if (subfolder) {
      child.folder->identity = subfolder.identity();
      child.folder->is_mount_point = is_beyond_mount(subfolder.get());
      if (!child.folder->is_mount_point &&
          !read_folder(*child.folder, child_path(path, entry.name).get(), subfolder, error))
        return false;
    } else if (!may_be_passed_over(code) && !is_no_folder(code)) {
      return _korvan_vfs_io_set_listing_error(error, code, child_path(path, entry.name).get());
    }
  }
  return true;
}

bool TreeWalk::is_beyond_mount(int folder) const {
  return root_mount_ && is_other_mount(folder, *root_mount_);
}

bool TreeWalk::visit(const Visit& visit) const {
  const Descriptor parent(::open(parent_file_.c_str(), O_PATH | walk_flags));
  if (parent)
    return visit_node(root_, &root_folder_, parent, true, visit);
  const int code = errno;
  // It went with its folder, as when an earlier tree of the same job held it.
  if (code == ENOENT)
    return true;
  // By its own file, since the trash's root has no parent to name it by.
  const Ref<KorvanVfsPath> parent_path = korvan_vfs_path_new(parent_file_.c_str(), nullptr);
  Error unreached;
  _korvan_vfs_io_set_listing_error(unreached.out(), code, parent_path);
  return visit(root_, -1, unreached);
}

bool TreeWalk::visit_node(const WalkNode& node, const Folder* found, const Descriptor& parent,
                          bool is_root, const Visit& visit) const {
  Error unreached;
  if (node.is_mount_point) {
    set_mount_point_error(unreached.out());
  } else if (node.identity && found && !found->children.empty()) {
    const Descriptor folder = reach(parent.get(), node.name.c_str(), is_root && follow_root_);
    const int code = errno;
    // One that has gone is left to the visit, which finds it gone as well.
    if (!folder && code != ENOENT)
      set_errno_error(unreached.out(), code);
    // A folder mounted on itself is found the same, but shows another mount.
    else if (folder && is_folder_found(folder.get(), *node.identity, unreached.out()) &&
             (!is_beyond_mount(folder.get()) || set_mount_point_error(unreached.out())))
      for (const Child& child : found->children) {
        const Folder* subfolder = child.folder.get();
        const WalkNode child_node{.path = child_path(node.path, child.name),
                                  .name = child.name,
                                  .is_folder = subfolder != nullptr,
                                  .is_mount_point = subfolder && subfolder->is_mount_point,
                                  .identity = subfolder ? subfolder->identity : std::nullopt};
        if (!visit_node(child_node, subfolder, folder, false, visit))
          return false;
      }
  }
  return visit(node, parent.get(), unreached);
}

bool check_still_folder(int folder, const char* name, GError** error) {
  struct stat status {};
  return (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)) ||
         set_replaced_error(error);
}

bool _korvan_vfs_io_remove_at(int folder, const WalkNode& node, bool missing_is_gone,
                              GError** error) {
  if (unlinkat(folder, node.name.c_str(), node.is_folder ? AT_REMOVEDIR : 0) == 0)
    return true;
  const int code = errno;
  return (code == ENOENT && missing_is_gone) || set_removal_error(error, code, node.path);
}

void _korvan_vfs_io_remove_tree(KorvanVfsPath* root) {
  const auto tree = TreeWalk::collect(root, false, TreeWalk::AtMountPoints::stop, nullptr, nullptr);
  if (!tree) {
    _korvan_vfs_io_remove(root, KORVAN_VFS_IO_FLAGS_NONE, nullptr);
    return;
  }
  tree->visit([](const WalkNode& node, int folder, const Error& unreached) {
    // The trash forgets an entry along with its object.
    if (is_trash_entry(node.path))
      _korvan_vfs_io_remove(node.path, KORVAN_VFS_IO_FLAGS_NONE, nullptr);
    else if (!unreached && _korvan_vfs_io_remove_at(folder, node, false, nullptr))
      _korvan_vfs_io_report_removed(node.path);
    return true;
  });
}
