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

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <utility>
#include <vector>

struct SourceNode;

// The children of a folder. Their names are kept here, in the order of their inodes.
class SourceChildren {
public:
  bool empty() const;
  SourceNode* begin();
  SourceNode* end();
  const SourceNode* begin() const;
  const SourceNode* end() const;

  SourceNode& emplace_back(SourceNode node);
  // Room for that many more.
  void reserve(size_t count);
  // A child as its folder's entry tells of it, whose name is then kept here.
  void add(const dirent& entry);
  // In the order of the inodes that their entries told.
  void sort_by_inode();

private:
  struct Found;

  std::unique_ptr<Found> found_;
};

// A large tree holds hundreds of thousands of these at once, so each is small: a node below a
// local folder gets its path only while the job works on it.
struct SourceNode {
  using Identity = std::pair<dev_t, ino_t>;

  Ref<KorvanVfsPath> path;
  // Within its folder, of one that has no path yet.
  const char* name = nullptr;
  // Until its status is taken, only the inode that its folder's entry told.
  Identity identity{};
  // Of a move: the source just before it was copied.
  std::unique_ptr<FileStamp> stamp{};
  SourceChildren children{};
  // As a folder entry gives it, or null.
  unsigned char type = DT_UNKNOWN;
  bool is_folder = false;
  bool is_file = false;
  bool copied = false;
  // Of a move: a file of several names, whose copies are to be one file as well.
  bool linked = false;

  // Takes what lstat tells; the result is the size that it adds to the job's total.
  guint64 take_status(const struct stat& status, bool move);
};

struct SourceChildren::Found {
  NameStore names;
  std::vector<SourceNode> nodes;
};

// Gives a child of `parent` its path while this lasts, or for good with `keep`; without it, what
// the job noted of the child while working on it goes as well.
class ReachedChild {
public:
  ReachedChild(const SourceNode& parent, SourceNode& child, bool keep);
  ReachedChild(const ReachedChild&) = delete;
  ReachedChild& operator=(const ReachedChild&) = delete;
  ~ReachedChild();

private:
  SourceNode& child_;
  bool made_;
};

// The tree below `node`, a folder whose descriptor is `folder`: false, with `error` set, when
// something in it could not be looked at. Stops early when the job is cancelled. `levels` is how
// many levels of folders it has, its own among them.
bool collect_local_folder(KorvanVfsJob* job, bool move, SourceNode& node, DirectoryFd folder,
                          guint64& total_size, size_t& levels, GError** error);
