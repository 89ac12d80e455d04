// KorvanVfsInfo: what one file was at one moment.
//
// A record that has been handed out is never changed, since other threads may hold it: whoever
// needs a different one changes a copy.
#pragma once

#include "vfs/info/korvan-vfs-enums.h"
#include "vfs/mime/korvan-vfs-mime-info.h"
#include "vfs/paths/korvan-vfs-path.h"

#include <gdk/gdk.h>
#include <sys/types.h>

#include <atomic>

// A folder holds one of these for each of its files, so the fields are ordered to leave no gaps,
// and the narrow ones share one word.
struct KorvanVfsInfo {
  KorvanVfsInfo() = default;
  KorvanVfsInfo(const KorvanVfsInfo&) = delete;
  KorvanVfsInfo& operator=(const KorvanVfsInfo&) = delete;
  ~KorvanVfsInfo();

  std::atomic<int> ref_count = 1;
  uid_t uid = 0;
  gid_t gid = 0;
  // A full record of a symbolic link describes its target, unless the link dangles.
  KorvanVfsFileType type : 4 = KORVAN_VFS_FILE_TYPE_UNKNOWN;
  KorvanVfsFileMode mode : 12 = {};
  KorvanVfsFileFlags flags : 6 = KORVAN_VFS_FILE_FLAGS_NONE;
  // A quick record made from the path's type hint: its mode is 0777, and its numbers are all zero.
  bool is_guess : 1 = false;
  // Whether `display_name` is a text of the record's own.
  bool owns_display_name : 1 = false;
  gint64 size = 0;
  gint64 atime = 0;
  gint64 mtime = 0;
  gint64 ctime = 0;
  dev_t device = 0;
  // With the device, what the file is, whatever its name; and below, to the nanosecond, when it
  // was last written and changed. A file replaced in the second of its last change differs here.
  ino_t inode = 0;
  guint32 mtime_nsec = 0;
  guint32 ctime_nsec = 0;
  Ref<KorvanVfsMimeInfo> mime_info;
  Ref<KorvanVfsPath> path;
  // Null, a literal or an interned text.
  const char* custom_icon = nullptr;
  // The path's own name where that is fit to be shown, otherwise a copy that the record owns.
  const char* display_name = nullptr;
};

KorvanVfsInfo* korvan_vfs_info_ref(KorvanVfsInfo* info);
void korvan_vfs_info_unref(KorvanVfsInfo* info);

template <>
struct RefTraits<KorvanVfsInfo> : CountedBy<korvan_vfs_info_ref, korvan_vfs_info_unref> {};

GType korvan_vfs_info_get_type();

Ref<KorvanVfsInfo> korvan_vfs_info_new_for_path(KorvanVfsPath* path, GError** error);
// Follows no link and reads no file. With a type hint on the path it does not touch the disk at
// all.
Ref<KorvanVfsInfo> korvan_vfs_info_new_for_path_quick(KorvanVfsPath* path, GError** error);
// Quick too, but always from the disk: the path's type hint is dropped.
Ref<KorvanVfsInfo> korvan_vfs_info_new_for_path_unhinted(KorvanVfsPath* path, GError** error);
Ref<KorvanVfsInfo> _korvan_vfs_info_new_for_path_any(KorvanVfsPath* path, GError** error,
                                                     bool quick);

Ref<KorvanVfsInfo> korvan_vfs_info_copy(const KorvanVfsInfo* info);
void korvan_vfs_info_list_free(GList* infos);

// For the back ends, while they fill a record. A new one has only its path and its display name.
Ref<KorvanVfsInfo> _korvan_vfs_info_new(KorvanVfsPath* path);
void _korvan_vfs_info_set_display_name(KorvanVfsInfo* info, const char* display_name);

inline bool korvan_vfs_info_is_quick(const KorvanVfsInfo* info) {
  return (info->flags & _KORVAN_VFS_FILE_FLAGS_QUICK) != 0;
}

// A desktop entry other than a folder's own ".directory".
bool korvan_vfs_info_is_launcher(const KorvanVfsInfo* info);

// A quick record matches every record of the same path.
bool korvan_vfs_info_matches(const KorvanVfsInfo* a, const KorvanVfsInfo* b);

bool korvan_vfs_info_get_free_space(const KorvanVfsInfo* info, gint64* free_space);

enum KorvanVfsInfoMetadata {
  KORVAN_VFS_INFO_METADATA_LINK_TARGET = 0,
  KORVAN_VFS_INFO_METADATA_TRASH_ORIGINAL_PATH = 64,
  KORVAN_VFS_INFO_METADATA_TRASH_DELETION_DATE = 65,
};

OptionalText korvan_vfs_info_get_metadata(const KorvanVfsInfo* info, KorvanVfsInfoMetadata metadata,
                                          GError** error);

// These two change the file and return the record that replaces `info`, or null. A launcher keeps
// its file name and gets a new title. No other file is ever replaced.
Ref<KorvanVfsInfo> korvan_vfs_info_rename(const KorvanVfsInfo* info, const char* name,
                                          GError** error);
// Renames by the name on disk, byte for byte, which need not be text. A launcher is renamed as a
// file, too.
Ref<KorvanVfsInfo> korvan_vfs_info_rename_filename(const KorvanVfsInfo* info, const char* filename,
                                                   GError** error);
Ref<KorvanVfsInfo> korvan_vfs_info_set_custom_icon(const KorvanVfsInfo* info, const char* icon_name,
                                                   GError** error);

// Runs a program or a launcher with the paths as its arguments. GUI thread only.
bool korvan_vfs_info_execute(const KorvanVfsInfo* info, GdkScreen* screen,
                             ListView<KorvanVfsPath> paths, const char* working_directory,
                             GError** error);
