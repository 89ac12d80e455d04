/*
 * Swaps a newly made object into the place of an existing path by renaming. A StandIn picks a
 * random name in the target's own folder, the caller makes the object there, and take_over renames
 * it and feeds the monitor events. If take_over never succeeds, the destructor removes the tree
 * under that name.
 */
#include "vfs/io/stand-in.h"

#include "base/kit.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/tree-walk.h"
#include "vfs/system/korvan-vfs-util.h"

#include <unistd.h>

#include <cerrno>

namespace {

Ref<KorvanVfsPath> spare_sibling(KorvanVfsPath* path) {
  const std::string name = format_text(".sorbanel-%08x%08x", g_random_int(), g_random_int());
  return korvan_vfs_path_relative(korvan_vfs_path_get_parent(path), name.c_str());
}

// No rename puts a folder over a file, so the file steps aside, and comes back if need be.
bool replace_with_folder(const char* folder, const char* file, const char* aside) {
  if (rename(file, aside) != 0)
    return false;
  if (rename(folder, file) == 0)
    return unlink(aside) == 0;
  const int code = errno;
  // The file goes back only if its name is still free, so nothing that has since appeared there is
  // overwritten. The caller sees the errno of the failed rename, not of this step.
  std::ignore = rename_without_replacing(aside, file);
  errno = code;
  return false;
}

// Sets errno.
bool replace(const char* source, const char* target, const char* aside) {
  if (rename(source, target) == 0)
    return true;
  // EISDIR means a file was to replace a folder; rmdir refuses one with entries, which then stays
  // untouched.
  if (errno == EISDIR)
    return rmdir(target) == 0 && rename(source, target) == 0;
  return errno == ENOTDIR && replace_with_folder(source, target, aside);
}

} // namespace

bool rename_over(KorvanVfsPath* source, KorvanVfsPath* target) {
  const auto file_of = [](KorvanVfsPath* path) {
    return _korvan_vfs_io_real_file(path, nullptr).value_or("");
  };
  return replace(file_of(source).c_str(), file_of(target).c_str(),
                 file_of(spare_sibling(target).get()).c_str());
}

StandIn::StandIn(KorvanVfsPath* target) : target_(share(target)), path_(spare_sibling(target)) {}

StandIn::~StandIn() {
  if (!took_over_)
    _korvan_vfs_io_remove_tree(path_);
}

void StandIn::reword(const Error& error) const {
  const std::string message = replace_all(error.message(), korvan_vfs_path_get_name(path_),
                                          korvan_vfs_path_dup_display_name(target_));
  g_free(std::exchange(error->message, g_strdup(message.c_str())));
}

bool StandIn::take_over(GError** error) {
  if (!rename_over(path_, target_)) {
    const int code = errno;
    return _korvan_vfs_set_error_with_errno(error, code, _("Failed to remove \"%s\""),
                                            korvan_vfs_path_dup_display_name(target_).c_str());
  }

  // From here the object belongs to the target, so the destructor must leave it alone.
  took_over_ = true;
  _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_DELETED, path_);
  _korvan_vfs_io_report_removed(target_);
  _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_CREATED, target_);
  return true;
}
