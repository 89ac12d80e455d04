/*
 * Reads folders for two kinds of caller: listings turn entries into records through an InfoReader,
 * and scans collect paths, of a whole tree if asked. The reading helpers hand children one by one
 * to a callback, so the same code fills a list, a vector or a reader. Helpers that touch the
 * system report failure through errno, which their callers must turn into a GError before anything
 * else changes it. Trash paths go to the trash code instead.
 */
#include "vfs/io/korvan-vfs-listing.h"

#include "base/kit.h"
#include "vfs/io/info-reader.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-trash.h"
#include "vfs/system/korvan-vfs-util.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr char raw_index_name[] = "this-directory-raw-index";

// Lines of a raw index are free text, so they are held to what a real entry could be called.
// Refusing slashes and dot names keeps each child directly within its folder.
bool is_entry_name(std::string_view name) {
  return !name.empty() && !is_dot_name(name) && name.size() <= NAME_MAX &&
         name.find('/') == name.npos && name.find('\0') == name.npos;
}

// The DT_ values match the file type enum. DT_UNKNOWN is 0, which later code reads as having no
// hint.
Ref<KorvanVfsPath> hinted_child(KorvanVfsPath* parent, std::string_view name, unsigned hint) {
  Ref<KorvanVfsPath> child = _korvan_vfs_path_child(parent, name);
  _korvan_vfs_path_set_type_hint(child, KorvanVfsFileType(hint));
  return child;
}

// False when the folder has no raw index.
bool read_raw_index(KorvanVfsPath* path, const char* filename, const auto& take_child) {
  const OptionalText index = read_file(join_path(filename, raw_index_name).c_str());
  if (!index)
    return false;
  // The lines "docs/", "notes.txt" and an empty one give the folder "docs" and the file
  // "notes.txt"; the empty one is dropped. A missing slash makes a regular file of any name, as
  // the disk is not consulted.
  for (std::string_view name : split(*index, '\n')) {
    const bool is_folder = name.ends_with('/');
    name.remove_suffix(is_folder ? 1 : 0);
    if (is_entry_name(name))
      take_child(hinted_child(path, name, is_folder ? DT_DIR : DT_REG));
  }
  return true;
}

// A folder that cannot be searched is of no use either, however readable its names are. Sets
// errno.
Owned<DIR> open_folder(const char* filename, bool follow_links) {
  // Together with O_DIRECTORY this makes a link at the end of the path fail with ENOTDIR, even if
  // it leads to a folder.
  const int link_flag = follow_links ? 0 : O_NOFOLLOW;
  Descriptor descriptor(open(filename, O_RDONLY | O_DIRECTORY | O_CLOEXEC | link_flag));
  // Asking for "." through the descriptor tests the folder that was opened, even if its name has
  // since passed to another.
  const bool usable = descriptor && faccessat(descriptor.get(), ".", X_OK, 0) == 0;
  Owned<DIR> folder(usable ? fdopendir(descriptor.get()) : nullptr);
  // fdopendir takes over the descriptor only if it succeeds; otherwise Descriptor must still close
  // it.
  if (folder)
    std::ignore = descriptor.release();
  return folder;
}

// Sets errno.
bool read_entries(KorvanVfsPath* path, DIR* folder, const auto& take_child) {
  while (const dirent* entry = next_entry(folder))
    take_child(hinted_child(path, entry->d_name, entry->d_type));
  // A null entry means either the end or a failure, and errno tells them apart. Children read
  // before a failure have already been handed on.
  return errno == 0;
}

// A view shows a folder in the order of its names, and a pass over a large selection visits the
// files in that order; when their paths and records are made in it too, they lie in memory in
// sequence rather than strewn in the file system's order, and such a pass stays fast. Bytes are
// the order: it is cheap, and close to what a view sorts by. Sets errno.
bool read_entries_by_name(KorvanVfsPath* path, DIR* folder, const auto& take_child) {
  // Names are packed into one string and found by offset, because a pointer would go stale when
  // the string grows. Reading "b" and then "ab" gives "bab" with entries {0, 1} and {1, 2}, which
  // sort as "ab", "b".
  struct Entry {
    size_t start;
    uint16_t size;
    unsigned char type;
  };
  std::string names;
  std::vector<Entry> entries;
  while (const dirent* entry = next_entry(folder)) {
    const std::string_view name = entry->d_name;
    entries.push_back({names.size(), uint16_t(name.size()), entry->d_type});
    names += name;
  }
  // Checked before any child is handed on, so a failed reading delivers none.
  if (errno != 0)
    return false;
  const auto name_of = [&names](const Entry& entry) {
    return std::string_view(names).substr(entry.start, entry.size);
  };
  std::ranges::sort(entries, {}, name_of);
  for (const Entry& entry : entries)
    take_child(hinted_child(path, name_of(entry), entry.type));
  return true;
}

// The hint settles most cases without a call. The kernel is asked when there is no hint, or when a
// link is to be followed; if it cannot answer, the child is no folder.
bool is_folder(DIR* parent, const KorvanVfsPath* child, bool follow_links) {
  const KorvanVfsFileType hint = _korvan_vfs_path_get_type_hint(child);
  if (hint && !(follow_links && hint == KORVAN_VFS_FILE_TYPE_SYMLINK))
    return hint == KORVAN_VFS_FILE_TYPE_DIRECTORY;
  struct stat status {};
  return fstatat(dirfd(parent), korvan_vfs_path_get_name(child), &status,
                 follow_links ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISDIR(status.st_mode);
}

// Interruption is not among these, so a cancelled scan ends at every level instead of skipping one
// subfolder.
bool may_be_passed_over(const Error& failure) {
  return failure.matches(G_FILE_ERROR_ACCES) || failure.matches(G_FILE_ERROR_NOENT) ||
         failure.matches(G_FILE_ERROR_NOTDIR) || failure.matches(G_FILE_ERROR_PERM);
}

struct TreeScan {
  bool scan(KorvanVfsPath* path, GError** error);

  const std::atomic<bool>* cancelled;
  KorvanVfsScanFlags flags;
  RefList<KorvanVfsPath> found = {};
};

// Children go to the front of `found` before their subfolders are scanned, which puts descendants
// ahead of their parents. If a folder holds "a" and "b", read in that order, and "a" holds "x",
// the list grows from "b", "a" to "x", "b", "a". A job can thus delete from front to back.
bool TreeScan::scan(KorvanVfsPath* path, GError** error) {
  const bool follow_links = flags & KORVAN_VFS_SCAN_FOLLOW_LINKS;
  // Asking for the subfolders is also what keeps a raw index out.
  RefList<KorvanVfsPath> subfolders;
  auto children = korvan_vfs_path_is_trash(path)
                      ? _korvan_vfs_trash_scandir(path, follow_links, &subfolders, error)
                      : _korvan_vfs_local_scandir(path, korvan_vfs_path_dup_string(path).c_str(),
                                                  follow_links, &subfolders, error);
  if (!children)
    return false;
  // The scan returns its children in reverse and pushing to the front reverses them again, so
  // without this they would end up in reading order.
  children->reverse();
  for (KorvanVfsPath* child : *children)
    found.push_front(child);
  if (!(flags & KORVAN_VFS_SCAN_RECURSIVE))
    return true;

  for (KorvanVfsPath* subfolder : subfolders) {
    // Looked at between subfolders only, so the reading of a single folder is not interrupted.
    if (cancelled && *cancelled)
      return set_errno_error(error, EINTR);
    // A subfolder passed over stays in `found` itself. The folder the caller asked for gets no
    // such leniency.
    if (Error failure; !scan(subfolder, failure.out()) && !may_be_passed_over(failure))
      return failure.propagate(error);
  }
  return true;
}

// Hands each record to `take` in the reading order.
bool list_local_folder(KorvanVfsPath* path, GError** error, bool quick, const auto& take) {
  const std::string filename = korvan_vfs_path_dup_string(path);
  // This needs no permission to read, which a folder with a raw index need not grant.
  const Descriptor location(open(filename.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!location) {
    set_errno_error(error, errno);
    return false;
  }

  // The reader borrows this descriptor, so `location` has to stay open until the last record is
  // made.
  InfoReader reader(quick, location.get(), filename);
  // An entry whose record cannot be made, such as one deleted since the names were read, is left
  // out without failing the listing.
  const auto take_child = [&](const Ref<KorvanVfsPath>& child) {
    if (Ref<KorvanVfsInfo> info = reader.read(child, korvan_vfs_path_get_name(child), nullptr))
      take(std::move(info));
  };
  if (read_raw_index(path, filename.c_str(), take_child))
    return true;

  // A second opening is needed, since an O_PATH descriptor cannot be used to read entries.
  const Owned<DIR> folder = open_folder(filename.c_str(), true);
  if (!folder || !read_entries_by_name(path, folder.get(), take_child)) {
    set_errno_error(error, errno);
    return false;
  }
  return true;
}

} // namespace

std::optional<RefList<KorvanVfsPath>>
_korvan_vfs_local_scandir(KorvanVfsPath* path, const char* filename, bool follow_links,
                          RefList<KorvanVfsPath>* directories, GError** error) {
  RefList<KorvanVfsPath> children;
  const auto take_child = [&](Ref<KorvanVfsPath> child) { children.push_front(std::move(child)); };
  if (follow_links && !directories && read_raw_index(path, filename, take_child))
    return children;

  const Owned<DIR> folder = open_folder(filename, follow_links);
  if (!folder || !read_entries(path, folder.get(), take_child)) {
    _korvan_vfs_io_set_listing_error(error, errno, path);
    return std::nullopt;
  }
  // The folder must still be open here, as is_folder() may look up a child through its descriptor.
  if (directories)
    for (KorvanVfsPath* child : children)
      if (is_folder(folder.get(), child, follow_links))
        directories->push_back(child);
  return children;
}

std::optional<RefList<KorvanVfsInfo>> _korvan_vfs_local_listdir(KorvanVfsPath* path, GError** error,
                                                                bool quick) {
  RefList<KorvanVfsInfo> infos;
  if (!list_local_folder(path, error, quick,
                         [&](Ref<KorvanVfsInfo> info) { infos.push_front(std::move(info)); }))
    return std::nullopt;
  return infos;
}

bool _korvan_vfs_io_set_listing_error(GError** error, int code, KorvanVfsPath* folder) {
  return _korvan_vfs_set_error_with_errno(error, code,
                                          _("Failed to read folder contents of \"%s\""),
                                          _korvan_vfs_io_display_location(folder).c_str());
}

bool _korvan_vfs_local_folder_is_empty(const char* filename) {
  const Owned<DIR> folder(opendir(filename));
  return !folder || !next_entry(folder.get());
}

std::optional<RefList<KorvanVfsInfo>> _korvan_vfs_io_listdir(KorvanVfsPath* path, GError** error,
                                                             bool quick) {
  // `quick` has no effect on the trash, whose listing does not take it.
  return korvan_vfs_path_is_trash(path) ? _korvan_vfs_trash_listdir(path, error)
                                        : _korvan_vfs_local_listdir(path, error, quick);
}

std::optional<VfsInfos> korvan_vfs_io_listdir_fast(KorvanVfsPath* path, GError** error) {
  VfsInfos infos;
  if (korvan_vfs_path_is_trash(path)) {
    const auto trashed = _korvan_vfs_trash_listdir(path, error);
    if (!trashed)
      return std::nullopt;
    // Keeps the order in which the trash code returned them, so this branch leaves before the
    // reversal below.
    for (KorvanVfsInfo* info : *trashed)
      infos.push_back(share(info));
    return infos;
  }
  if (!list_local_folder(path, error, true,
                         [&](Ref<KorvanVfsInfo> info) { infos.push_back(std::move(info)); }))
    return std::nullopt;
  // Appending and reversing once gives the same order as pushing to the front, which would shift
  // the whole vector for every record.
  std::ranges::reverse(infos);
  return infos;
}

std::optional<RefList<KorvanVfsPath>> _korvan_vfs_io_scandir(KorvanVfsPath* path,
                                                             const std::atomic<bool>* cancelled,
                                                             KorvanVfsScanFlags flags,
                                                             GError** error) {
  TreeScan tree{cancelled, flags};
  // Paths found before a failure are dropped with the scan, so a caller does not mistake part of a
  // tree for the whole.
  return tree.scan(path, error) ? std::optional(std::move(tree.found)) : std::nullopt;
}
