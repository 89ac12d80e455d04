// Telling files apart by device and inode, since links give one file many names.
#pragma once

#include "vfs/paths/korvan-vfs-path.h"

#include <sys/stat.h>

#include <string>

struct FileIdentity {
  explicit FileIdentity(const struct stat& status) : device(status.st_dev), inode(status.st_ino) {}
  bool operator==(const FileIdentity&) const = default;

  dev_t device;
  ino_t inode;
};

// What shows that a file has been written to or exchanged. Inode numbers do not last on every file
// system, and a folder changes whenever something is moved out of it. A program may set the
// modification time back after writing, but not the change time.
struct FileStamp {
  struct Time {
    bool operator==(const Time&) const = default;
    time_t seconds = 0;
    long nanoseconds = 0;
  };
  bool operator==(const FileStamp&) const = default;

  mode_t type = 0;
  off_t size = 0;
  Time modified{};
  Time changed{};
};

FileStamp stamp_from(const struct stat& status);

// Whether both are the same name in the same folder, however that folder is reached.
bool is_same_entry(KorvanVfsPath* a, KorvanVfsPath* b);

// These guard what cannot be undone, so they also fail when they cannot find out.

// Fails if the target is the source itself, or anything that the source leads to as a link.
bool check_replaceable(KorvanVfsPath* source, KorvanVfsPath* target, GError** error);
// Fails if what is moved to the target would come to lie within the folder.
bool check_outside(KorvanVfsPath* folder, KorvanVfsPath* target, GError** error);
// The same, of a target reached as `target` within `target_folder`, a descriptor or AT_FDCWD.
bool check_outside_at(KorvanVfsPath* folder, int target_folder, const std::string& target,
                      GError** error);
