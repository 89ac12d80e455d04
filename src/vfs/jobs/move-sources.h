// Removing the sources of a move, each only once its copy is in place and whole, and only where it
// is still the object that was read.
#pragma once

#include "base/kit.h"
#include "vfs/io/mount-points.h"
#include "vfs/jobs/folder-pair.h"
#include "vfs/jobs/source-tree.h"

#include <sys/stat.h>

#include <functional>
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

// Whether a file's stamp, taken at `read_from`, vouches for it: on a file system that keeps whole
// seconds, a rewrite of the same size within the second of the file's last change leaves the stamp
// as it was.
bool stamp_vouches(const FileStamp& stamp, time_t read_from);

// Removes the source at `place`, the folder that it was read from, if it is still what was read;
// one that has gone counts as removed. Nothing on another mount than `root_mount`, the mount of the
// tree's root, is removed: a mount point fails as such, and what lies beyond one fails with
// G_FILE_ERROR_EXIST, as does a folder that is not empty. `stamp` is how the file is to stand
// still, and `after` tells how it stood once removed. A file whose stamp cannot vouch for it goes
// only if it still holds what its copy at `compare_with` holds.
bool remove_found(const SourceNode& node, const FileStamp& stamp, const EntryPlace& place,
                  const std::optional<MountIdentity>& root_mount, const EntryPlace* compare_with,
                  std::optional<struct stat>& after, Error& reason);

// Told of a source that was copied, at `place` in the folder that holds it, with where its copy is:
// `target`, reached at `copy_place`.
using RemoveSource = std::function<void(const SourceNode& node, KorvanVfsPath* target,
                                        const EntryPlace& place, const EntryPlace& copy_place)>;

// Of a tree copied into a stand-in or the trash, which is now whole at `target`: tells `remove` of
// each source that was copied, after what lies within it. The folders that were read are no longer
// held by then. Each is reached again from the one above it, following no link, and gone into only
// if it is still the one that was read: one put in its place fails by name, once the user has been
// asked, and nothing in it is removed. The copies are reached the same way from `copy_place`, where
// the copy of `node` is. Two descriptors are held for each level on the way down.
void remove_tree_sources(KorvanVfsJob* job, const SourceNode& node, KorvanVfsPath* target,
                         const EntryPlace& place, const EntryPlace& copy_place,
                         const RemoveSource& remove);
