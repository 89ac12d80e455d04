#include "vfs/jobs/folder-pair.h"

#include "vfs/io/korvan-vfs-listing.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace {

// Stands for a source folder that is no longer the one that was found.
constexpr int replaced = -1;
// Held for each level of a tree while it is copied: its source folder and its copy.
constexpr size_t descriptors_per_level = 2;
// Held at the bottom besides: a file and its copy, and what checks and removes them.
constexpr size_t descriptors_at_bottom = 8;

// One that the job did not make is only reached, which a folder that others may only write to
// allows as well; one that it made gets its mode through its descriptor at the end.
Descriptor open_folder(int parent, KorvanVfsPath* folder, bool made_by_job, int access) {
  const int flags = access | O_DIRECTORY | O_CLOEXEC | (made_by_job ? O_NOFOLLOW : 0);
  if (parent >= 0)
    return Descriptor(openat(parent, korvan_vfs_path_get_name(folder), flags));
  const OptionalText file = _korvan_vfs_io_real_file(folder, nullptr);
  if (!file)
    errno = ENOENT;
  return Descriptor(file ? ::open(file->c_str(), flags) : -1);
}

EntryPlace place_within(int folder, KorvanVfsPath* path) {
  if (folder >= 0)
    return {folder, korvan_vfs_path_get_name(path)};
  return {AT_FDCWD, _korvan_vfs_io_real_file(path, nullptr).value_or("")};
}

// Of a folder that cannot be copied or moved. Always false.
bool fail_pair(Error& reason, KorvanVfsPath* source, KorvanVfsPath* target, bool move,
               GError** error) {
  return reason
      .prefix(move ? _("Failed to move \"%s\" to \"%s\"") : _("Failed to copy \"%s\" to \"%s\""),
              _korvan_vfs_io_display_location(source).c_str(),
              _korvan_vfs_io_display_location(target).c_str())
      .propagate(error);
}

} // namespace

bool EntryPlace::look_at(struct stat& status) const {
  return !name.empty() && fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

FolderPair::FolderPair(const SourceNode& source, KorvanVfsPath* target, bool target_made,
                       const FolderPair* outer, bool move)
    : source_(share(source.path.get())), identity_(source.identity), target_(share(target)),
      target_made_(target_made), outer_(outer), move_(move) {
  if (korvan_vfs_path_is_trash(target_))
    target_file_ =
        outer_ && outer_->target_file_ &&
                korvan_vfs_path_get_parent(target_) == outer_->target_.get()
            ? _korvan_vfs_path_child(outer_->target_file_, korvan_vfs_path_get_name(target_))
            : _korvan_vfs_path_translate(target_, KORVAN_VFS_PATH_SCHEME_FILE, nullptr);
  open();
}

void FolderPair::open() {
  source_fd_ = open_folder(outer_ ? outer_->source_within(source_) : -1, source_, true, O_RDONLY);
  source_code_ = source_fd_ ? 0 : errno;
  // What is no folder, or a link in its place, has been put there since.
  if (source_code_ == ELOOP || source_code_ == ENOTDIR)
    source_code_ = replaced;
  struct stat status {};
  if (source_fd_ && (fstat(source_fd_.get(), &status) != 0 ||
                     SourceNode::Identity{status.st_dev, status.st_ino} != identity_)) {
    source_fd_ = Descriptor();
    source_code_ = replaced;
  }
  // What the job has made is not followed if it has become a link.
  target_fd_ = open_folder(outer_ ? outer_->target_within(target_) : -1, target_, target_made_,
                           target_made_ ? O_RDONLY : O_PATH);
  target_code_ = target_fd_ ? 0 : errno;
}

void FolderPair::reopen() {
  open();
}

bool FolderPair::check_held(GError** error) const {
  if (source_code_ > 0)
    return _korvan_vfs_io_set_listing_error(error, source_code_, source_);
  if (source_code_ == 0 && target_code_ == 0)
    return true;
  Error reason;
  if (source_code_ == replaced)
    g_set_error_literal(reason.out(), G_FILE_ERROR, G_FILE_ERROR_FAILED,
                        _("The folder has been replaced meanwhile"));
  else
    set_errno_error(reason.out(), target_code_);
  return fail_pair(reason, source_, target_, move_, error);
}

bool FolderPair::check_room(size_t levels, KorvanVfsPath* source, KorvanVfsPath* target, bool move,
                            GError** error) {
  // Taken and given back at once, and none of them of the file system.
  const size_t needed = descriptors_per_level * levels + descriptors_at_bottom;
  std::vector<Descriptor> held;
  held.reserve(needed);
  held.emplace_back(eventfd(0, EFD_CLOEXEC));
  while (held.front() && held.size() < needed) {
    Descriptor copy(fcntl(held.front().get(), F_DUPFD_CLOEXEC, 0));
    if (!copy)
      break;
    held.push_back(std::move(copy));
  }
  if (held.front() && held.size() == needed)
    return true;
  Error reason;
  set_errno_error(reason.out(), errno);
  return fail_pair(reason, source, target, move, error);
}

void FolderPair::lend(KorvanVfsPath* source, KorvanVfsPath* target, CopyDetails& details) const {
  details.source_folder = source_within(source);
  details.target_folder = target_within(target);
  details.target_folder_file = details.target_folder >= 0 ? target_file_.get() : nullptr;
}

EntryPlace FolderPair::source_place(const FolderPair* folders, KorvanVfsPath* source) {
  return place_within(folders ? folders->source_within(source) : -1, source);
}

EntryPlace FolderPair::target_place(const FolderPair* folders, KorvanVfsPath* target) {
  return place_within(folders ? folders->target_within(target) : -1, target);
}

int FolderPair::source_within(KorvanVfsPath* source) const {
  return korvan_vfs_path_get_parent(source) == source_.get() ? source_fd_.get() : -1;
}

int FolderPair::target_within(KorvanVfsPath* target) const {
  return korvan_vfs_path_get_parent(target) == target_.get() ? target_fd_.get() : -1;
}
