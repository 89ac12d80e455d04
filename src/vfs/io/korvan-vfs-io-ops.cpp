/*
 * Sends each operation to the trash code if a path it is given lies in the trash, and otherwise to
 * the local code or straight to the system call. Copy, link and move gather the lower error in a
 * local Error and end in conclude(), which either reports the new path to the monitor or puts both
 * locations in front of the reason. Making and removing a folder or file do the same for their
 * single path.
 */
#include "vfs/io/korvan-vfs-io-ops.h"

#include "base/kit.h"
#include "vfs/io/korvan-vfs-local-ops.h"
#include "vfs/io/korvan-vfs-trash-ops.h"
#include "vfs/io/korvan-vfs-trash.h"
#include "vfs/korvan-vfs.h"
#include "vfs/monitor/korvan-vfs-monitor.h"
#include "vfs/system/korvan-vfs-util.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool involves_trash(KorvanVfsPath* source, KorvanVfsPath* target) {
  return korvan_vfs_path_is_trash(source) || korvan_vfs_path_is_trash(target);
}

// Ends a copy, a link or a move: reports what was made, or words the reason why nothing was.
Ref<KorvanVfsPath> conclude(Ref<KorvanVfsPath> made, Error& reason, const char* failure_format,
                            KorvanVfsPath* source, KorvanVfsPath* target, GError** error) {
  // The event names what was made, not the target asked for, because the trash may choose an entry
  // of its own.
  if (made)
    _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_CREATED, made);
  else
    reason
        .prefix(failure_format, _korvan_vfs_io_display_location(source).c_str(),
                _korvan_vfs_io_display_location(target).c_str())
        .propagate(error);
  return made;
}

} // namespace

OptionalText _korvan_vfs_io_real_file(KorvanVfsPath* path, GError** error) {
  return _korvan_vfs_path_translate_dup_string(path, KORVAN_VFS_PATH_SCHEME_FILE, error);
}

std::string _korvan_vfs_io_display_location(KorvanVfsPath* path) {
  return display_file_name(korvan_vfs_path_is_trash(path) ? korvan_vfs_path_dup_uri(path)
                                                          : korvan_vfs_path_dup_string(path));
}

bool _korvan_vfs_io_get_size_and_type(KorvanVfsPath* path, guint64* size, KorvanVfsFileType* type,
                                      GError** error) {
  // Size and type are those of a link itself, not of its target. Neither output is written on
  // failure.
  struct stat status {};
  if (!_korvan_vfs_io_look_at(path, &status, error))
    return false;
  *size = status.st_size;
  *type = KorvanVfsFileType(IFTODT(status.st_mode));
  return true;
}

// A trash path is looked at through the file behind it, but the message still names it by its URI.
bool _korvan_vfs_io_look_at(KorvanVfsPath* path, struct stat* status, GError** error) {
  const OptionalText file = _korvan_vfs_io_real_file(path, error);
  if (!file)
    return false;
  if (lstat(file->c_str(), status) == 0)
    return true;
  // Saved at once, since translating the text and building the URI may change errno.
  const int code = errno;
  return _korvan_vfs_set_error_with_errno(error, code,
                                          _("Failed to determine file info for \"%s\""),
                                          korvan_vfs_path_dup_uri(path).c_str());
}

Ref<KorvanVfsPath> _korvan_vfs_io_copy(KorvanVfsPath* source, KorvanVfsPath* target,
                                       const CopyProgress& progress, CopyDetails& details,
                                       GError** error) {
  const auto copy =
      involves_trash(source, target) ? _korvan_vfs_trash_copy : _korvan_vfs_local_copy;
  Error reason;
  // conclude() takes `reason` by reference, so it sees what the copy wrote there although both are
  // arguments of the same call.
  return conclude(copy(source, target, progress, details, reason.out()), reason,
                  _("Failed to copy \"%s\" to \"%s\""), source, target, error);
}

Ref<KorvanVfsPath> _korvan_vfs_io_link(KorvanVfsPath* source, KorvanVfsPath* target,
                                       GError** error) {
  Error reason;
  Ref<KorvanVfsPath> made;
  // Refused here, yet still passed through conclude() so that the message names both locations.
  if (involves_trash(source, target))
    _korvan_vfs_set_error_not_supported(reason.out());
  else
    made = _korvan_vfs_local_link(source, target, reason.out());
  return conclude(made, reason, _("Failed to link \"%s\" to \"%s\""), source, target, error);
}

Ref<KorvanVfsPath> _korvan_vfs_io_move(KorvanVfsPath* source, KorvanVfsPath* target,
                                       GError** error) {
  Error reason;
  Ref<KorvanVfsPath> made;
  // The trash names the path it made, while a local move answers only yes or no, and then the
  // target itself is the result.
  if (involves_trash(source, target))
    made = _korvan_vfs_trash_move(source, target, reason.out());
  else if (_korvan_vfs_local_move(source, target, reason.out()))
    made = share(target);

  // conclude() works on its own reference, so `made` is still there to return. The monitor hears
  // of the new name before it hears that the old one is gone.
  if (conclude(made, reason, _("Failed to move \"%s\" to \"%s\""), source, target, error))
    _korvan_vfs_io_report_removed(source);
  return made;
}

bool _korvan_vfs_io_mkdir(KorvanVfsPath* path, mode_t mode, KorvanVfsIOFlags flags,
                          GError** error) {
  const OptionalText folder = _korvan_vfs_io_real_file(path, error);
  if (!folder)
    return false;

  if (mkdir(folder->c_str(), mode) == 0) {
    _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_CREATED, path);
    return true;
  }
  const int code = errno;
  // With the flag, an existing name counts as success and sends no event, as nothing was made.
  // mkdir answers EEXIST for any kind of file, so true does not prove that a folder is there.
  return (code == EEXIST && (flags & KORVAN_VFS_IO_FLAGS_IGNORE_EEXIST)) ||
         _korvan_vfs_set_error_with_errno(error, code, _("Failed to create directory \"%s\""),
                                          display_file_name(*folder).c_str());
}

bool _korvan_vfs_io_remove(KorvanVfsPath* path, KorvanVfsIOFlags flags, GError** error) {
  Error reason;
  if (korvan_vfs_path_is_trash(path)
          ? _korvan_vfs_trash_delete(path, reason.out())
          : _korvan_vfs_local_remove(korvan_vfs_path_dup_string(path), reason.out())) {
    _korvan_vfs_io_report_removed(path);
    return true;
  }
  // Nothing was removed by this call, so it succeeds without an event and leaves the thumbnail
  // cache alone.
  if (reason.matches(G_FILE_ERROR_NOENT) && (flags & KORVAN_VFS_IO_FLAGS_IGNORE_ENOENT))
    return true;
  return reason.prefix(_("Failed to remove \"%s\""), korvan_vfs_path_dup_display_name(path).c_str())
      .propagate(error);
}

void _korvan_vfs_io_feed(KorvanVfsMonitorEvent event, KorvanVfsPath* path) {
  korvan_vfs_monitor_feed(_korvan_vfs_monitor(), event, path);
}

// Move and remove call this rather than feeding the event themselves, so that a thumbnail does not
// outlast its file. Call it only after the file has gone.
void _korvan_vfs_io_report_removed(KorvanVfsPath* path) {
  _korvan_vfs_thumbnail_remove_for_path(path);
  _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_DELETED, path);
}
