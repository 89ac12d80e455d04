// The questions that are answered from a file's path and record.
#include "model-and-views/model/file/state.h"
#include "model-and-views/model/name-order.h"
#include "vfs/system/korvan-vfs-user.h"
#include "vfs/system/korvan-vfs-volume-manager.h"

#include <unistd.h>

namespace {

// Kept for the life of the process, so that its cache is too.
KorvanVfsUserManager* user_manager() {
  // release() takes the reference out of the Ref, so nothing drops it at exit.
  static KorvanVfsUserManager* const manager = korvan_vfs_user_manager_get_default().release();
  return manager;
}

// Flags about access need a full record, so a quick one is first replaced if the file can be read.
bool has_checked_flag(KorvanFile* file, KorvanVfsFileFlags flag) {
  return korvan_file_ensure_info(file)->flags & flag;
}

} // namespace

KorvanVfsPath* korvan_file_get_path(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  return file->state->path();
}

// Answers from the record at hand, without reading the disk. The string belongs to that record,
// which any loading of the file may replace, so copy it before asking a question that loads.
const char* korvan_file_get_display_name(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  return file->state->info->display_name;
}

const char* korvan_file_get_custom_icon(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  return file->state->info->custom_icon;
}

std::string korvan_file_dup_uri(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), "");
  return korvan_vfs_path_dup_uri(file->state->path());
}

bool korvan_file_is_root(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return korvan_vfs_path_is_root(file->state->path());
}

bool korvan_file_is_home(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return korvan_vfs_path_is_home(file->state->path());
}

bool korvan_file_is_desktop(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  // The test for a local path comes first and spares the others the building of a string. GLib may
  // return null for a special directory, which or_empty() makes fit for the comparison.
  return korvan_file_is_local(file) &&
         korvan_vfs_path_dup_string(file->state->path()) ==
             or_empty(g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP));
}

bool korvan_file_is_local(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return korvan_vfs_path_is_local(file->state->path());
}

bool korvan_file_is_trashed(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return korvan_vfs_path_is_trash(file->state->path());
}

// Takes the flag from the record at hand, unlike the questions about access below, which load a
// full record first.
bool korvan_file_is_hidden(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return file->state->info->flags & KORVAN_VFS_FILE_FLAGS_HIDDEN;
}

// Never loads anything, so it is false while the kind is still open. For a link to a folder with
// only a quick record this says false, whereas korvan_file_is_directory() reads the full record
// and says true.
bool korvan_file_is_directory_cached(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return file->state->info->type == KORVAN_VFS_FILE_TYPE_DIRECTORY;
}

// Loads the record only if its type is unknown or a link; any other type is taken as it stands.
// What is no file at all counts as unknown, hence false.
bool korvan_file_is_directory(KorvanFile* file) {
  return korvan_file_get_kind(file) == KORVAN_VFS_FILE_TYPE_DIRECTORY;
}

bool korvan_file_is_regular(KorvanFile* file) {
  return korvan_file_get_kind(file) == KORVAN_VFS_FILE_TYPE_REGULAR;
}

// Asks the flag and not the type, because the full record of a link has the type of its target.
bool korvan_file_is_symlink(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return korvan_file_ensure_status(file)->flags & KORVAN_VFS_FILE_FLAGS_SYMLINK;
}

bool korvan_file_is_desktop_file(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return korvan_vfs_info_is_launcher(korvan_file_ensure_info(file));
}

bool korvan_file_is_readable(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return has_checked_flag(file, KORVAN_VFS_FILE_FLAGS_READABLE);
}

bool korvan_file_is_writable(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return has_checked_flag(file, KORVAN_VFS_FILE_FLAGS_WRITABLE);
}

// A record that stays quick is of a file that could not be read, and its flags mean nothing.
bool korvan_file_is_executable(KorvanFile* file) {
  return korvan_file_is_regular(file) && has_checked_flag(file, KORVAN_VFS_FILE_FLAGS_EXECUTABLE) &&
         !korvan_vfs_info_is_quick(file->state->info);
}

// Renaming changes the folder and not the file, so the write permission of the parent decides. A
// file without a parent cannot be renamed.
bool korvan_file_is_renameable(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  if (korvan_file_is_trashed(file))
    return false;
  const Ref<KorvanFile> parent = korvan_file_get_parent(file);
  return parent && korvan_file_is_writable(parent);
}

bool korvan_file_is_chmodable(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  const uid_t me = geteuid();
  // Only the owner and root may change a mode. For root the record is not even looked at, which
  // spares a possible reading.
  return !korvan_file_is_trashed(file) && (me == 0 || me == korvan_file_ensure_status(file)->uid);
}

// May be null, so callers have to check before they ask for a name or an icon.
KorvanVfsMimeInfo* korvan_file_get_mime_info(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  return korvan_file_ensure_info(file)->mime_info;
}

gint64 korvan_file_get_size(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), 0);
  // The status is enough for size, mode, dates and owner: a quick record serves unless it is a
  // guess, or its kind is open or a launcher's, in which case more is read.
  return korvan_file_ensure_status(file)->size;
}

KorvanVfsFileMode korvan_file_get_mode(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), KorvanVfsFileMode());
  return korvan_file_ensure_status(file)->mode;
}

time_t korvan_file_get_date(KorvanFile* file, KorvanFileDateType type) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), -1);
  const KorvanVfsInfo* info = korvan_file_ensure_status(file);
  switch (type) {
  case KORVAN_FILE_DATE_ACCESSED: return info->atime;
  case KORVAN_FILE_DATE_CHANGED: return info->ctime;
  case KORVAN_FILE_DATE_MODIFIED: return info->mtime;
  }
  // Reached only with a value outside the three kinds of date. The caller gets the same -1 as for
  // an invalid file.
  return -1;
}

// Returns a reference of its own, which the caller holds, as korvan_file_get_group() does;
// korvan_file_get_volume() returns a bare pointer instead.
Ref<KorvanVfsUser> korvan_file_get_user(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  return korvan_vfs_user_manager_get_user_by_id(user_manager(),
                                                korvan_file_ensure_status(file)->uid);
}

Ref<KorvanVfsGroup> korvan_file_get_group(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  return korvan_vfs_user_manager_get_group_by_id(user_manager(),
                                                 korvan_file_ensure_status(file)->gid);
}

KorvanVfsVolume* korvan_file_get_volume(KorvanFile* file, KorvanVfsVolumeManager* volume_manager) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  return korvan_vfs_volume_manager_get_volume_by_info(volume_manager,
                                                      korvan_file_ensure_status(file));
}

// Compares the names in the records at hand. Sorting a large folder thus reads no file, and no
// name changes in the middle of the sort.
int korvan_file_compare_by_name(KorvanFile* a, KorvanFile* b, bool case_sensitive) {
  g_return_val_if_fail(KORVAN_IS_FILE(a) && KORVAN_IS_FILE(b), 0);
  return compare_names(a->state->info->display_name, b->state->info->display_name, case_sensitive);
}
