#include "vfs/jobs/move-sources.h"

#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-trash-ops.h"
#include "vfs/jobs/job-worker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

// Of a change time this close to when a file began to be read, or later, a rewrite may have left
// the same whole second. Some file systems keep their times in steps of two seconds.
constexpr time_t unsure_seconds = 2;

// Fills `buffer` as far as the file goes. Sets errno.
ssize_t read_up_to(int fd, char* buffer, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t step = read(fd, buffer + got, size - got);
    if (step < 0 && errno == EINTR)
      continue;
    if (step < 0)
      return -1;
    if (step == 0)
      break;
    got += size_t(step);
  }
  return ssize_t(got);
}

// Whether the source, still the file that was read, holds byte for byte what its copy holds.
bool holds_the_same(const SourceNode& node, const EntryPlace& source, const EntryPlace& copy) {
  constexpr int read_flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC;
  const Descriptor from(openat(source.folder, source.name.c_str(), read_flags));
  const Descriptor to(copy.name.empty() ? -1 : openat(copy.folder, copy.name.c_str(), read_flags));
  struct stat status {};
  if (!from || !to || fstat(from.get(), &status) != 0 ||
      SourceNode::Identity{status.st_dev, status.st_ino} != node.identity)
    return false;
  constexpr size_t chunk_size = size_t{64} * 1024;
  const auto source_bytes = std::make_unique_for_overwrite<char[]>(chunk_size);
  const auto copy_bytes = std::make_unique_for_overwrite<char[]>(chunk_size);
  for (;;) {
    const ssize_t count = read_up_to(from.get(), source_bytes.get(), chunk_size);
    if (count < 0 || read_up_to(to.get(), copy_bytes.get(), chunk_size) != count ||
        !std::equal(source_bytes.get(), source_bytes.get() + count, copy_bytes.get()))
      return false;
    if (count == 0)
      return true;
  }
}

// A folder that is not empty fails with G_FILE_ERROR_EXIST.
bool fail_to_remove(const SourceNode& node, int code, Error& reason) {
  if (code == ENOTEMPTY || code == EEXIST)
    g_set_error_literal(reason.out(), G_FILE_ERROR, G_FILE_ERROR_EXIST, g_strerror(code));
  else if (code != 0)
    set_errno_error(reason.out(), code);
  reason.prefix(_("Failed to remove \"%s\""), korvan_vfs_path_dup_display_name(node.path).c_str());
  return false;
}

// The source folder at `place`, as long as it is the one that was read; else nothing, once the user
// has been asked. What it held went along with one that has gone.
Descriptor reach_read_folder(KorvanVfsJob* job, const SourceNode& node, const EntryPlace& place) {
  Descriptor folder;
  _korvan_vfs_job_try(job, [&](GError** error) {
    folder = Descriptor(
        openat(place.folder, place.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const int code = errno;
    struct stat status {};
    if ((folder && fstat(folder.get(), &status) == 0 &&
         SourceNode::Identity{status.st_dev, status.st_ino} == node.identity) ||
        (!folder && code == ENOENT))
      return true;
    Error reason;
    if (folder || code == ENOTDIR || code == ELOOP)
      g_set_error_literal(reason.out(), G_FILE_ERROR, G_FILE_ERROR_FAILED,
                          _("The folder has been replaced meanwhile"));
    else
      set_errno_error(reason.out(), code);
    folder = Descriptor();
    fail_to_remove(node, 0, reason);
    return reason.propagate(error);
  });
  return folder;
}

} // namespace

// Another program may have removed, replaced or cut short the copy meanwhile. A folder goes only
// once it is empty, so only what it held can be lost, and each of those was checked.
bool check_in_place(const SourceNode& node, const MadeObject& copy, KorvanVfsPath* target,
                    GError** error) {
  struct stat status {};
  if (node.is_folder ||
      (copy.identity && copy.place.look_at(status) && FileIdentity(status) == *copy.identity &&
       (!node.is_file || status.st_size == copy.size)))
    return true;
  const std::string name = _korvan_vfs_io_display_location(target);
  g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_FAILED,
              _("The copy \"%s\" has gone or changed meanwhile"), name.c_str());
  g_prefix_error(error, "%s: ",
                 format_text(_("Failed to move \"%s\" to \"%s\""),
                             _korvan_vfs_io_display_location(node.path).c_str(), name.c_str())
                     .c_str());
  return false;
}

bool stamp_vouches(const FileStamp& stamp, time_t read_from) {
  return stamp.modified.nanoseconds != 0 || stamp.changed.nanoseconds != 0 ||
         stamp.changed.seconds + unsure_seconds < read_from;
}

// From the folder that it was read from, and only if it is still what was read.
bool remove_found(const SourceNode& node, const FileStamp& stamp, const EntryPlace& place,
                  const std::optional<MountIdentity>& root_mount, const EntryPlace* compare_with,
                  std::optional<struct stat>& after, Error& reason) {
  // The mount point that it lies beyond stays, and tells why itself.
  if (place.folder != AT_FDCWD && (!root_mount || is_other_mount(place.folder, *root_mount))) {
    g_set_error_literal(reason.out(), G_FILE_ERROR, G_FILE_ERROR_EXIST,
                        _("It lies beyond a mount point"));
    return fail_to_remove(node, 0, reason);
  }
  const Descriptor held(openat(place.folder, place.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!held || fstat(held.get(), &status) != 0)
    return errno == ENOENT || fail_to_remove(node, errno, reason);
  if (SourceNode::Identity{status.st_dev, status.st_ino} != node.identity ||
      stamp_from(status) != stamp ||
      (compare_with && !holds_the_same(node, place, *compare_with))) {
    g_set_error_literal(reason.out(), G_FILE_ERROR, G_FILE_ERROR_FAILED,
                        node.is_folder ? _("The folder has been replaced meanwhile")
                                       : _("The file may have changed since it was copied"));
    return fail_to_remove(node, 0, reason);
  }

  if (is_trash_entry(node.path)) {
    if (!_korvan_vfs_io_remove(node.path, KORVAN_VFS_IO_FLAGS_IGNORE_ENOENT, reason.out()))
      return false;
  } else if (unlinkat(place.folder, place.name.c_str(), node.is_folder ? AT_REMOVEDIR : 0) == 0) {
    _korvan_vfs_io_report_removed(node.path);
  } else if (errno == EBUSY && root_mount && is_other_mount(held.get(), *root_mount)) {
    set_mount_point_error(reason.out());
    return fail_to_remove(node, 0, reason);
  } else {
    return errno == ENOENT || fail_to_remove(node, errno, reason);
  }
  if (fstat(held.get(), &status) == 0)
    after = status;
  return true;
}

void remove_tree_sources(KorvanVfsJob* job, const SourceNode& node, KorvanVfsPath* target,
                         const EntryPlace& place, const EntryPlace& copy_place,
                         const RemoveSource& remove) {
  if (!node.copied)
    return;
  if (!node.children.empty()) {
    const Descriptor folder = reach_read_folder(job, node, place);
    if (!folder)
      return;
    // The copies are checked within it; one that is gone, or no longer a folder, fails them all.
    const Descriptor copy_folder(openat(copy_place.folder, copy_place.name.c_str(),
                                        O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    for (const SourceNode& child : node.children) {
      const char* name = korvan_vfs_path_get_name(child.path);
      remove_tree_sources(job, child, _korvan_vfs_path_child(target, name).get(),
                          {folder.get(), name}, {copy_folder ? copy_folder.get() : -1, name},
                          remove);
    }
  }
  remove(node, target, place, copy_place);
}
