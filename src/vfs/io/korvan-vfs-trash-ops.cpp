/*
 * Moves and copies objects into and out of the trash and deletes them there, keeping the records
 * in step with the objects. On the way in, the record comes first and the object follows; when an
 * object is moved out or deleted, the object goes first and the record last. Move and copy share
 * the same route and differ in the transfer function they pass along it.
 */
#include "vfs/io/korvan-vfs-trash-ops.h"

#include "base/kit.h"
#include "vfs/io/korvan-vfs-local-ops.h"

#include <sys/stat.h>

namespace {

// A local move or copy.
using Transfer = std::function<bool(KorvanVfsPath* from, KorvanVfsPath* to, GError** error)>;

Ref<KorvanVfsPath> real_path(KorvanVfsPath* path, GError** error) {
  return _korvan_vfs_path_translate(path, KORVAN_VFS_PATH_SCHEME_FILE, error);
}

// The target's file may be known to lie in `target_folder_file`.
bool transfer_real_files(KorvanVfsPath* source, KorvanVfsPath* target, const Transfer& transfer,
                         GError** error, KorvanVfsPath* target_folder_file = nullptr) {
  const Ref<KorvanVfsPath> from = real_path(source, error);
  if (!from)
    return false;
  // With a known folder, only the last name of the target is used, and the target itself is not
  // translated.
  const Ref<KorvanVfsPath> to =
      target_folder_file
          ? _korvan_vfs_path_child(target_folder_file, korvan_vfs_path_get_name(target))
          : real_path(target, error);
  return to && transfer(from, to, error);
}

// Run for every new entry, since a trash that was never used lacks this folder. One that exists
// already is fine; a new one is open to its owner alone.
bool make_files_dir(GError** error) {
  const Ref<KorvanVfsPath> files =
      korvan_vfs_path_new(_korvan_vfs_trash_files_dir().c_str(), error);
  return files && _korvan_vfs_io_mkdir(files, S_IRWXU, KORVAN_VFS_IO_FLAGS_IGNORE_EEXIST, error);
}

// A transfer that fails leaves no object, so only the record is taken back: whatever may bear the
// entry's name by now is not ours.
Ref<KorvanVfsPath> try_new_entry(KorvanVfsPath* source, const Transfer& transfer, GError** error) {
  const auto location = _korvan_vfs_trash_new_info(source, error);
  if (!location)
    return nullptr;

  // The path follows from the reserved record, not from the target that the caller named.
  Ref<KorvanVfsPath> entry = _korvan_vfs_trash_path_new(*location);
  if (make_files_dir(error) && transfer_real_files(source, entry, transfer, error)) {
    _korvan_vfs_trash_report_changed();
    return entry;
  }
  // The error of the failed transfer is already set and stays the one reported; trouble with the
  // record is only logged.
  if (!_korvan_vfs_trash_remove_info(*location))
    g_warning("Failed to remove stale trash handle %s in %u", location->entry_name.c_str(),
              location->trash_id);
  return nullptr;
}

// A name that was taken meanwhile must not reach the user as a question about replacing it.
Ref<KorvanVfsPath> make_entry(KorvanVfsPath* source, const Transfer& transfer, GError** error) {
  Error reason;
  Ref<KorvanVfsPath> entry = try_new_entry(source, transfer, reason.out());
  // A second attempt writes a new record of its own. If that one clashes too, only the error code
  // changes below, and the message stays.
  if (reason.matches(G_FILE_ERROR_EXIST))
    entry = try_new_entry(source, transfer, reason.out());
  if (reason.matches(G_FILE_ERROR_EXIST))
    reason->code = G_FILE_ERROR_IO;
  reason.propagate(error);
  return entry;
}

Ref<KorvanVfsPath> transfer_across(KorvanVfsPath* source, KorvanVfsPath* target,
                                   const Transfer& transfer, GError** error,
                                   KorvanVfsPath* target_folder_file = nullptr) {
  if (korvan_vfs_path_is_trash(source) && korvan_vfs_path_is_trash(target)) {
    g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_IO,
                        _("Cannot move or copy files within the trash"));
    return nullptr;
  }
  // The name asked for is dropped here: a file sent to "0-a" gets whatever entry name its record
  // reserves, so the result may differ from `target`. Other targets are used as given.
  if (is_trash_entry(target))
    return make_entry(source, transfer, error);
  return transfer_real_files(source, target, transfer, error, target_folder_file) ? share(target)
                                                                                  : nullptr;
}

} // namespace

// Paths deeper inside an entry have no record of their own and are left alone, so callers may pass
// any path, local ones included. The change is reported even if the record could not be removed.
void _korvan_vfs_trash_forget_entry(KorvanVfsPath* path) {
  if (!is_trash_entry(path))
    return;
  if (const auto location = _korvan_vfs_trash_path_parse(path, nullptr))
    _korvan_vfs_trash_remove_info(*location);
  _korvan_vfs_trash_report_changed();
}

bool is_trash_entry(KorvanVfsPath* path) {
  // The order matters: the root is ruled out before its parent is asked for.
  return korvan_vfs_path_is_trash(path) && !korvan_vfs_path_is_root(path) &&
         korvan_vfs_path_is_root(korvan_vfs_path_get_parent(path));
}

bool _korvan_vfs_trash_delete(KorvanVfsPath* path, GError** error) {
  const OptionalText file = _korvan_vfs_trash_translate(path, error);
  if (!file)
    return false;
  Error reason;
  // An object that is already missing counts as deleted, so that its leftover record can still be
  // cleared. Any other failure, such as a folder that is not empty, keeps the record.
  if (!_korvan_vfs_local_remove(*file, reason.out()) && !reason.matches(G_FILE_ERROR_NOENT))
    return reason.propagate(error);
  _korvan_vfs_trash_forget_entry(path);
  return true;
}

Ref<KorvanVfsPath> _korvan_vfs_trash_move(KorvanVfsPath* source, KorvanVfsPath* target,
                                          GError** error) {
  Ref<KorvanVfsPath> made = transfer_across(source, target, _korvan_vfs_local_move, error);
  // After a failed move the object is still in place and needs its record.
  if (made)
    _korvan_vfs_trash_forget_entry(source);
  return made;
}

Ref<KorvanVfsPath> _korvan_vfs_trash_copy(KorvanVfsPath* source, KorvanVfsPath* target,
                                          const CopyProgress& progress, CopyDetails& details,
                                          GError** error) {
  // A new entry must not be mixed into a folder that happens to bear its name. Elsewhere, an
  // existing folder may take the contents.
  const bool merge_folders = !is_trash_entry(target);
  const auto copy = [&](KorvanVfsPath* from, KorvanVfsPath* to, GError** reason) {
    return _korvan_vfs_local_copy_object(from, to, progress, merge_folders, details, reason);
  };
  return transfer_across(source, target, copy, error, details.target_folder_file);
}
