// Listing folders into records, and scanning them into paths. From any thread.
//
// Results come in the reverse of the reading order, and are absent on failure. A listing reads a
// folder in the byte order of its names; one that holds a "this-directory-raw-index" is listed from
// that file, in its order.
#pragma once

#include "vfs/info/korvan-vfs-info.h"

#include <atomic>
#include <vector>

std::optional<RefList<KorvanVfsInfo>> _korvan_vfs_io_listdir(KorvanVfsPath* path, GError** error,
                                                             bool quick);
// A folder of a hundred thousand files lists into one block rather than a link for each.
using VfsInfos = std::vector<Ref<KorvanVfsInfo>>;
std::optional<VfsInfos> korvan_vfs_io_listdir_fast(KorvanVfsPath* path, GError** error);

enum KorvanVfsScanFlags : unsigned {
  KORVAN_VFS_SCAN_NONE = 0,
  KORVAN_VFS_SCAN_RECURSIVE = 1 << 0,
  // Without it a symbolic link, whatever it leads to, fails as "not a folder".
  KORVAN_VFS_SCAN_FOLLOW_LINKS = 1 << 1,
};
DECLARE_FLAG_OPERATORS(KorvanVfsScanFlags)

// For jobs, so it never trusts a raw index. Every path comes after all its descendants; subfolders
// that are gone or forbidden are passed over. `cancelled` may be null.
std::optional<RefList<KorvanVfsPath>> _korvan_vfs_io_scandir(KorvanVfsPath* path,
                                                             const std::atomic<bool>* cancelled,
                                                             KorvanVfsScanFlags flags,
                                                             GError** error);

std::optional<RefList<KorvanVfsInfo>> _korvan_vfs_local_listdir(KorvanVfsPath* path, GError** error,
                                                                bool quick);

// The entries of the folder `filename` as children of `path`, with their type hints. `directories`,
// if given, receives those that are folders. The raw index is used only for what a listing asks:
// links followed and no `directories`.
std::optional<RefList<KorvanVfsPath>>
_korvan_vfs_local_scandir(KorvanVfsPath* path, const char* filename, bool follow_links,
                          RefList<KorvanVfsPath>* directories, GError** error);

// How jobs word a listing that failed: by the folder's full name. Always false.
bool _korvan_vfs_io_set_listing_error(GError** error, int code, KorvanVfsPath* folder);

// A folder that cannot be opened counts as empty.
bool _korvan_vfs_local_folder_is_empty(const char* filename);
