// Telling the mounts within a tree apart. A folder may be a mount of another device, or another
// mount of a folder of the same device, which only the mount's own number shows.
#pragma once

#include "vfs/paths/korvan-vfs-path.h"

#include <sys/types.h>

#include <cstdint>
#include <optional>

struct MountIdentity {
  bool operator==(const MountIdentity&) const = default;

  dev_t device = 0;
  // Zero where the kernel does not tell it.
  uint64_t mount = 0;
};

// Of an open file or folder, also one opened only to be reached. Sets errno.
std::optional<MountIdentity> mount_of(int fd);

// Whether the folder lies on another mount than `reference`. One whose mount cannot be told is
// taken for another, since what is done there cannot be undone.
bool is_other_mount(int folder, const MountIdentity& reference);

// Sets the error that a folder is left alone since it is a mount point. Always false.
bool set_mount_point_error(GError** error);

// Fails, naming it, if a mount point lies anywhere below the folder, as the mount table tells: a
// mount that moves along with its folder would be gone from where it was and live on in the trash.
// A file, a link or a missing path holds none. Also fails when the mount table cannot be read.
bool check_holds_no_mount_point(KorvanVfsPath* folder, GError** error);
