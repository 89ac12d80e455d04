// Telling files apart by device and inode, since links give one file many names.
#pragma once

#include "vfs/paths/korvan-vfs-path.h"

#include <sys/stat.h>

struct FileIdentity {
  explicit FileIdentity(const struct stat& status) : device(status.st_dev), inode(status.st_ino) {}
  bool operator==(const FileIdentity&) const = default;

  dev_t device;
  ino_t inode;
};

// Whether both are the same name in the same folder, however that folder is reached.
bool is_same_entry(KorvanVfsPath* a, KorvanVfsPath* b);

// These two guard what cannot be undone, so they also fail when they cannot find out.

// Fails if the target is the source itself, or what the source is a link to.
bool check_replaceable(KorvanVfsPath* source, KorvanVfsPath* target, GError** error);
// Fails if what is moved to the target would come to lie within the folder.
bool check_outside(KorvanVfsPath* folder, KorvanVfsPath* target, GError** error);
