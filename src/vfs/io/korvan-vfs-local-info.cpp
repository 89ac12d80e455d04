/*
 * Reads, renames and queries single local files. Both renames work on a copy of the given record,
 * which itself stays as it was, move the file on disk through one shared helper and then refresh
 * what depends on the name. A launcher is the exception: it gets a new title inside the file and
 * keeps its path. Failures fill in the error, save in the free space query, which only returns
 * false.
 */
#include "vfs/io/korvan-vfs-local-info.h"

#include "base/kit.h"
#include "vfs/io/info-reader.h"
#include "vfs/korvan-vfs.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "vfs/system/korvan-vfs-util.h"

#include <sys/statvfs.h>

#include <cerrno>

namespace {

// The new path, or null. `filename` is the name on disk.
Ref<KorvanVfsPath> rename_file(KorvanVfsPath* path, const char* filename, GError** error) {
  // Checked first because the root has no parent in which the new name could be placed.
  if (korvan_vfs_path_is_root(path)) {
    set_errno_error(error, EBUSY);
    return nullptr;
  }
  Ref<KorvanVfsPath> target = _korvan_vfs_path_child(korvan_vfs_path_get_parent(path), filename);
  const std::string from = korvan_vfs_path_dup_string(path);
  const std::string to = korvan_vfs_path_dup_string(target);
  if (rename_without_replacing(from.c_str(), to.c_str()))
    return target;
  set_errno_error(error, errno);
  return nullptr;
}

// Reads the path and the display name from the record, so both must be the new ones by now. The
// hidden flag is cleared first, or a name that is no longer hidden would keep it. Only regular
// files have their type looked up again, as only theirs can depend on the name.
void update_for_new_name(KorvanVfsInfo* info) {
  info->flags = without(info->flags, KORVAN_VFS_FILE_FLAGS_HIDDEN);
  if (is_hidden_name(korvan_vfs_path_get_name(info->path)))
    info->flags = info->flags | KORVAN_VFS_FILE_FLAGS_HIDDEN;
  if (info->type == KORVAN_VFS_FILE_TYPE_REGULAR)
    info->mime_info = korvan_vfs_mime_database_get_info_for_file(
        _korvan_vfs_mime_database(), korvan_vfs_path_dup_string(info->path).c_str(),
        info->display_name);
}

} // namespace

Ref<KorvanVfsInfo> _korvan_vfs_local_get_info(KorvanVfsPath* path, const char* filename,
                                              GError** error, bool quick) {
  return InfoReader(quick).read(path, filename, error);
}

Ref<KorvanVfsInfo> _korvan_vfs_local_rename(const KorvanVfsInfo* info, const char* name,
                                            GError** error) {
  Ref<KorvanVfsInfo> renamed = korvan_vfs_info_copy(info);
  _korvan_vfs_info_set_display_name(renamed, name);

  if (korvan_vfs_info_is_launcher(info)) {
    const std::string filename = korvan_vfs_path_dup_string(info->path);
    return _korvan_vfs_desktop_file_set_string(filename.c_str(), "Name", name, error) ? renamed
                                                                                      : nullptr;
  }
  // The new name is UTF-8, while names on disk may use another encoding. A name that cannot be
  // converted fails here, before the disk is touched.
  const Owned<char> filename(g_filename_from_utf8(name, -1, nullptr, nullptr, error));
  if (!filename)
    return nullptr;
  renamed->path = rename_file(info->path, filename.get(), error);
  if (!renamed->path)
    return nullptr;
  update_for_new_name(renamed);
  return renamed;
}

Ref<KorvanVfsInfo> _korvan_vfs_local_rename_filename(const KorvanVfsInfo* info,
                                                     const char* filename, GError** error) {
  Ref<KorvanVfsInfo> renamed = korvan_vfs_info_copy(info);
  renamed->path = rename_file(info->path, filename, error);
  if (!renamed->path)
    return nullptr;
  // Taken from the new path, and set before the update below, which hands it to the type lookup.
  _korvan_vfs_info_set_display_name(renamed,
                                    korvan_vfs_path_dup_display_name(renamed->path).c_str());
  update_for_new_name(renamed);
  return renamed;
}

OptionalText _korvan_vfs_local_get_metadata(KorvanVfsPath* path, KorvanVfsInfoMetadata metadata,
                                            GError** error) {
  if (metadata == KORVAN_VFS_INFO_METADATA_LINK_TARGET)
    return take_optional_text(g_file_read_link(korvan_vfs_path_dup_string(path).c_str(), error));
  _korvan_vfs_set_error_not_supported(error);
  return std::nullopt;
}

bool _korvan_vfs_local_get_free_space(const KorvanVfsPath* path, gint64* free_space) {
  struct statvfs status {};
  if (statvfs(korvan_vfs_path_dup_string(path).c_str(), &status) != 0)
    return false;
  // Counts the blocks open to ordinary users, in units of `f_frsize`: 1000 blocks of 4096 bytes
  // give 4096000. With a null output the call only tells whether the file system could be asked.
  if (free_space)
    *free_space = static_cast<gint64>(status.f_bavail * status.f_frsize);
  return true;
}
