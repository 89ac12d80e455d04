// Removing the sources of a move, each only once its copy is in place and whole, and only where it
// is still the object that was read.
#pragma once

#include "base/kit.h"
#include "vfs/io/mount-points.h"
#include "vfs/jobs/folder-pair.h"
#include "vfs/jobs/source-tree.h"

#include <sys/stat.h>

#include <optional>

// What a copy made, as it stood once whole, and where it is reached.
struct MadeObject {
  std::optional<FileIdentity> identity;
  off_t size = 0;
  EntryPlace place;
};

// Fails, naming both, if another program has removed, replaced or cut short the copy meanwhile.
bool check_in_place(const SourceNode& node, const MadeObject& copy, KorvanVfsPath* target,
                    GError** error);

// Removes the source at `place`, the folder that it was read from, if it is still what was read;
// one that has gone counts as removed. With `root`, goes down to it from there again, following no
// link. Nothing on another mount than `root_mount`, the mount of the tree's root, is removed: a
// mount point fails as such, and what lies beyond one fails with G_FILE_ERROR_EXIST, as does a
// folder that is not empty. `stamp` is how the file is to stand still, and `after` tells how it
// stood once removed.
bool remove_found(const SourceNode& node, const FileStamp& stamp, const EntryPlace& place,
                  KorvanVfsPath* root, const std::optional<MountIdentity>& root_mount,
                  std::optional<struct stat>& after, Error& reason);
