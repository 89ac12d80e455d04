// Copying, linking, moving and removing single objects of either scheme.
//
// These word their failures for the user and tell the monitor what they have changed. None of them
// replaces an existing name: that fails with G_FILE_ERROR_EXIST.
#pragma once

#include "base/flags.h"
#include "base/text.h"
#include "vfs/info/korvan-vfs-info.h"
#include "vfs/paths/korvan-vfs-path.h"

#include <functional>

enum KorvanVfsIOFlags {
  KORVAN_VFS_IO_FLAGS_NONE = 0,
  KORVAN_VFS_IO_FLAGS_IGNORE_EEXIST = 1 << 0,
  KORVAN_VFS_IO_FLAGS_IGNORE_ENOENT = 1 << 1,
};
DECLARE_FLAG_OPERATORS(KorvanVfsIOFlags)

// Told the bytes of each step. False stops the copy, which fails with G_FILE_ERROR_INTR.
using CopyProgress = std::function<bool(guint64 bytes)>;

// The absolute name of a local path, or of the file behind a trash path.
OptionalText _korvan_vfs_io_real_file(KorvanVfsPath* path, GError** error);
// How messages name a path in full: a trash path by its URI.
std::string _korvan_vfs_io_display_location(KorvanVfsPath* path);

bool _korvan_vfs_io_get_size_and_type(KorvanVfsPath* path, guint64* size, KorvanVfsFileType* type,
                                      GError** error);

// The result is the path that was really made: a new name, or a new entry of the trash. Copying a
// folder makes an empty one, or accepts the one that is there.
Ref<KorvanVfsPath> _korvan_vfs_io_copy(KorvanVfsPath* source, KorvanVfsPath* target,
                                       const CopyProgress& progress, GError** error);
Ref<KorvanVfsPath> _korvan_vfs_io_link(KorvanVfsPath* source, KorvanVfsPath* target,
                                       GError** error);
// Within one file system only.
Ref<KorvanVfsPath> _korvan_vfs_io_move(KorvanVfsPath* source, KorvanVfsPath* target,
                                       GError** error);

bool _korvan_vfs_io_mkdir(KorvanVfsPath* path, mode_t mode, KorvanVfsIOFlags flags, GError** error);
// A folder that is not empty fails with G_FILE_ERROR_EXIST.
bool _korvan_vfs_io_remove(KorvanVfsPath* path, KorvanVfsIOFlags flags, GError** error);

void _korvan_vfs_io_feed(KorvanVfsMonitorEvent event, KorvanVfsPath* path);
// Tells the monitor and the thumbnail cache that a file has gone.
void _korvan_vfs_io_report_removed(KorvanVfsPath* path);
