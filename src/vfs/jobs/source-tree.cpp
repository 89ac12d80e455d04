#include "vfs/jobs/source-tree.h"

#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/system/korvan-vfs-util.h"

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

guint64 SourceNode::take_status(const struct stat& status, bool move) {
  is_folder = S_ISDIR(status.st_mode);
  is_file = S_ISREG(status.st_mode);
  identity = {status.st_dev, status.st_ino};
  linked = move && !is_folder && status.st_nlink > 1;
  return status.st_size;
}

bool SourceChildren::empty() const {
  return !found_ || found_->nodes.empty();
}

SourceNode* SourceChildren::begin() {
  return found_ ? found_->nodes.data() : nullptr;
}

SourceNode* SourceChildren::end() {
  return found_ ? found_->nodes.data() + found_->nodes.size() : nullptr;
}

const SourceNode* SourceChildren::begin() const {
  return const_cast<SourceChildren*>(this)->begin();
}

const SourceNode* SourceChildren::end() const {
  return const_cast<SourceChildren*>(this)->end();
}

SourceNode& SourceChildren::emplace_back(SourceNode node) {
  if (!found_)
    found_ = std::make_unique<Found>();
  return found_->nodes.emplace_back(std::move(node));
}

void SourceChildren::reserve(size_t count) {
  if (!found_)
    found_ = std::make_unique<Found>();
  found_->nodes.reserve(found_->nodes.size() + count);
}

void SourceChildren::add(const dirent& entry) {
  if (!found_)
    found_ = std::make_unique<Found>();
  found_->nodes.push_back({.name = found_->names.add(entry.d_name),
                           .identity = {0, entry.d_ino},
                           .type = entry.d_type});
}

void SourceChildren::sort_by_inode() {
  if (found_)
    std::ranges::sort(found_->nodes, {},
                      [](const SourceNode& node) { return node.identity.second; });
}

ReachedChild::ReachedChild(const SourceNode& parent, SourceNode& child, bool keep)
    : child_(child), made_(!child.path && !keep) {
  if (child.path)
    return;
  child.path = _korvan_vfs_path_child(parent.path, child.name);
  _korvan_vfs_path_set_type_hint(child.path, KorvanVfsFileType(child.type));
}

ReachedChild::~ReachedChild() {
  if (!made_)
    return;
  child_.path = nullptr;
  child_.stamp.reset();
}

namespace {

// More would mostly wait for each other on the file system's locks.
constexpr unsigned most_threads = 4;
// Below this depth a thread reads on by itself, a level at a time, so that a deep tree keeps about
// one descriptor a level open, as a walk by one thread does.
constexpr size_t shared_depth = 16;

// Where a node comes in a walk in the order of the children: the indices on the way down to it.
// One place comes before another in that walk exactly when it is the lesser.
using Place = std::vector<unsigned>;

// The folder of a node that is yet to be read. Its parent stays open for it, so that it is
// reached again by its name there and a link put in its place is not followed.
struct FolderTask {
  SourceNode* node;
  // The node's own is made only when the job copies it.
  Ref<KorvanVfsPath> path;
  std::shared_ptr<const DirectoryFd> parent;
  DirectoryFd folder;
  Place place;
};

class Collection {
public:
  Collection(KorvanVfsJob* job, bool move) : job_(job), move_(move) {}

  // False, with `error` set, when something could not be looked at.
  bool run(SourceNode& root, DirectoryFd folder, guint64& total_size, size_t& levels,
           GError** error) {
    tasks_.push_back({&root, root.path, nullptr, std::move(folder), {}});
    work();
    // Every other thread has found nothing left to do as well.
    helpers_.clear();
    total_size += total_size_;
    levels = deepest_ + 1;
    return !first_failure_ || first_failure_->error.propagate(error);
  }

private:
  // Whatever it throws could only be a lack of memory, which ends the program.
  void work() noexcept {
    guint64 size = 0;
    std::unique_lock lock(lock_);
    while (true) {
      ready_.wait(lock, [&] { return !tasks_.empty() || busy_ == 0; });
      if (tasks_.empty())
        break;
      // The newest first, so that few folders at a time wait with their parents open.
      FolderTask task = std::move(tasks_.back());
      tasks_.pop_back();
      ++busy_;
      lock.unlock();
      std::vector<FolderTask> found = read(task, size);
      lock.lock();
      --busy_;
      for (FolderTask& subfolder : found)
        tasks_.push_back(std::move(subfolder));
      if (tasks_.size() > 1 && helpers_.size() + 1 < max_threads_)
        add_helper();
      if (tasks_.empty() && busy_ == 0)
        ready_.notify_all();
      else
        ready_.notify_one();
    }
    total_size_ += size;
  }

  // Without another thread the work is only slower.
  void add_helper() {
    try {
      helpers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      max_threads_ = helpers_.size() + 1;
    }
  }

  // The children of a folder, and those of them that are folders for any thread to read in turn.
  // Nothing is read once the job is cancelled, or where a walk in order would have stopped at a
  // failure already found.
  std::vector<FolderTask> read(FolderTask& task, guint64& size) {
    if (!worth_reading(task.place))
      return {};
    SourceNode& node = *task.node;
    if (task.parent) {
      task.folder = task.parent->open_child(node.name);
      if (!task.folder)
        return fail_to_list(task, errno);
      task.parent.reset();
    }
    // The nodes are made as the entries are read, since a large folder's would not fit beside a
    // listing of its own within the memory that the command-line tools take.
    if (!task.folder.list([&](size_t count) { node.children.reserve(count); },
                          [&](const dirent& entry) { node.children.add(entry); }))
      return fail_to_list(task, errno);
    node.children.sort_by_inode();
    note_depth(task.place.size());

    std::vector<FolderTask> subfolders;
    const auto folder = std::make_shared<const DirectoryFd>(std::move(task.folder));
    for (SourceNode& child : node.children) {
      if (korvan_vfs_job_cancelled(job_))
        return {};
      const auto place = [&] {
        Place below = task.place;
        below.push_back(unsigned(&child - node.children.begin()));
        return below;
      };
      struct stat status {};
      if (fstatat(folder->get(), child.name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        const int code = errno;
        Error failure;
        _korvan_vfs_set_error_with_errno(
            failure.out(), code, _("Failed to determine file info for \"%s\""),
            korvan_vfs_path_dup_uri(_korvan_vfs_path_child(task.path, child.name).get()).c_str());
        note_failure(place(), std::move(failure));
        break;
      }
      size += child.take_status(status, move_);
      if (child.is_folder)
        subfolders.push_back(
            {&child, _korvan_vfs_path_child(task.path, child.name), folder, {}, place()});
    }

    if (task.place.size() + 1 < shared_depth) {
      // The first to be taken is the first child.
      std::ranges::reverse(subfolders);
      return subfolders;
    }
    for (FolderTask& subfolder : subfolders)
      read(subfolder, size);
    return {};
  }

  std::vector<FolderTask> fail_to_list(const FolderTask& task, int code) {
    Error failure;
    _korvan_vfs_io_set_listing_error(failure.out(), code, task.path);
    note_failure(task.place, std::move(failure));
    return {};
  }

  void note_failure(const Place& place, Error failure) {
    const std::lock_guard lock(failure_lock_);
    if (!first_failure_ || place < first_failure_->place)
      first_failure_ = {place, std::move(failure)};
  }

  void note_depth(size_t depth) {
    size_t deepest = deepest_;
    while (depth > deepest && !deepest_.compare_exchange_weak(deepest, depth)) {
    }
  }

  bool worth_reading(const Place& place) {
    if (korvan_vfs_job_cancelled(job_))
      return false;
    const std::lock_guard lock(failure_lock_);
    return !first_failure_ || place < first_failure_->place;
  }

  KorvanVfsJob* const job_;
  const bool move_;
  size_t max_threads_ = std::clamp(std::thread::hardware_concurrency(), 1U, most_threads);

  std::mutex lock_;
  std::condition_variable ready_;
  std::vector<FolderTask> tasks_;
  size_t busy_ = 0;
  guint64 total_size_ = 0;
  // Below the root, of the folders that were read.
  std::atomic<size_t> deepest_ = 0;
  std::vector<std::jthread> helpers_;

  // What a walk in the order of the children would have met first: a folder's own failure, then
  // its children's, each with its own tree.
  struct Failure {
    Place place;
    Error error;
  };

  std::mutex failure_lock_;
  std::optional<Failure> first_failure_;
};

} // namespace

bool collect_local_folder(KorvanVfsJob* job, bool move, SourceNode& node, DirectoryFd folder,
                          guint64& total_size, size_t& levels, GError** error) {
  if (!folder)
    return _korvan_vfs_io_set_listing_error(error, errno, node.path);
  Error failure;
  const bool collected =
      Collection(job, move).run(node, std::move(folder), total_size, levels, failure.out());
  // A cancelled job reports nothing that it met on the way.
  return collected || korvan_vfs_job_cancelled(job) || failure.propagate(error);
}
