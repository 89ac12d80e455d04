// SourceNode: a source of a copy or a move, as it was found before the first byte was copied.
//
// A local folder's tree is read by a few threads at once, a folder each: looking at every file of
// a large tree costs the kernel about as much as copying the small ones, and it scales with the
// processors where copying does not. What is reported is what a walk in the order of the
// children would have met first.
#pragma once

#include "base/kit.h"
#include "vfs/io/file-identity.h"
#include "vfs/io/tree-walk.h"
#include "vfs/jobs/korvan-vfs-job.h"

#include <sys/stat.h>

#include <optional>
#include <utility>
#include <vector>

struct SourceNode {
  using Identity = std::pair<dev_t, ino_t>;

  Ref<KorvanVfsPath> path;
  bool is_folder = false;
  bool is_file = false;
  bool copied = false;
  // Of a move: a file of several names, whose copies are to be one file as well.
  bool linked = false;
  // What was found: whatever is put in its place later is not it.
  Identity identity{};
  // Of a move: the source just before it was copied.
  FileStamp stamp{};
  std::vector<SourceNode> children{};
  // Why it, or the listing of its folder, could not be collected.
  Error failure{};

  // Takes what lstat tells; the result is the size that it adds to the job's total.
  guint64 take_status(const struct stat& status, bool move);
};

// The tree below `node`, a folder whose descriptor is `folder`: false, with `error` set, when
// something in it could not be looked at. Stops early when the job is cancelled.
bool collect_local_folder(KorvanVfsJob* job, bool move, SourceNode& node, DirectoryFd folder,
                          guint64& total_size, GError** error);
