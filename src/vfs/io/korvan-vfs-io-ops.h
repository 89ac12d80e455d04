// Copying, linking, moving and removing single objects of either scheme.
//
// These word their failures for the user and tell the monitor what they have changed. None of them
// replaces an existing name: that fails with G_FILE_ERROR_EXIST.
#pragma once

#include "base/flags.h"
#include "base/text.h"
#include "vfs/info/korvan-vfs-info.h"
#include "vfs/io/file-identity.h"
#include "vfs/paths/korvan-vfs-path.h"

#include <sys/stat.h>

#include <functional>
#include <optional>

enum KorvanVfsIOFlags {
  KORVAN_VFS_IO_FLAGS_NONE = 0,
  KORVAN_VFS_IO_FLAGS_IGNORE_EEXIST = 1 << 0,
  KORVAN_VFS_IO_FLAGS_IGNORE_ENOENT = 1 << 1,
};
DECLARE_FLAG_OPERATORS(KorvanVfsIOFlags)

// Told the bytes of each step. False stops the copy, which fails with G_FILE_ERROR_INTR.
using CopyProgress = std::function<bool(guint64 bytes)>;

// What a copy is to keep of its source, and what it made.
struct CopyDetails {
  // A move keeps what a rename would: the owner where it may, then the extended attributes and,
  // with the owner, the exact mode with its set-id and sticky bits.
  bool keep_all = false;
  // A regular file when the job looked at it, which spares looking again before opening it.
  bool seen_as_file = false;
  // Set when a folder was made anew, rather than merged into one that was there.
  bool made_folder = false;
  // Of a file: its source's folder and its target's, if they are held open. The file is then
  // reached by its name there, without a walk along its whole path.
  int source_folder = -1;
  int target_folder = -1;
  // Of a target in the trash whose folder is held: the file of that folder, which its own file
  // lies in, so that it need not be worked out along the target's whole path.
  KorvanVfsPath* target_folder_file = nullptr;
  // The source as it was found, if known: what has been put in its place since is not copied.
  std::optional<FileIdentity> source_identity{};
  // Of a move, which removes the source only while this is in place: what was made, as it stood
  // once whole. Of a file its size too, as its own descriptor told it.
  std::optional<FileIdentity> made_identity{};
  off_t made_size = 0;
};

// The absolute name of a local path, or of the file behind a trash path.
OptionalText _korvan_vfs_io_real_file(KorvanVfsPath* path, GError** error);
// How messages name a path in full: a trash path by its URI.
std::string _korvan_vfs_io_display_location(KorvanVfsPath* path);

bool _korvan_vfs_io_get_size_and_type(KorvanVfsPath* path, guint64* size, KorvanVfsFileType* type,
                                      GError** error);
// The same, as lstat tells it.
bool _korvan_vfs_io_look_at(KorvanVfsPath* path, struct stat* status, GError** error);

// The result is the path that was really made: a new name, or a new entry of the trash. Copying a
// folder makes an empty one that its owner may write to, or accepts the one that is there.
Ref<KorvanVfsPath> _korvan_vfs_io_copy(KorvanVfsPath* source, KorvanVfsPath* target,
                                       const CopyProgress& progress, CopyDetails& details,
                                       GError** error);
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
