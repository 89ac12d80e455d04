// A file's attributes in the form in which the user reads them.
#include "model-and-views/model/file/state.h"
#include "model-and-views/model/korvan-util.h"
#include "vfs/system/korvan-vfs-util.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"

namespace {

// Always one character, a space for an unknown type, so that the mode text keeps its width of ten.
char kind_letter(KorvanVfsFileType type) {
  switch (type) {
  case KORVAN_VFS_FILE_TYPE_FIFO: return 'f';
  case KORVAN_VFS_FILE_TYPE_CHARDEV: return 'c';
  case KORVAN_VFS_FILE_TYPE_DIRECTORY: return 'd';
  case KORVAN_VFS_FILE_TYPE_BLOCKDEV: return 'b';
  case KORVAN_VFS_FILE_TYPE_REGULAR: return '-';
  case KORVAN_VFS_FILE_TYPE_SYMLINK: return 'l';
  case KORVAN_VFS_FILE_TYPE_SOCKET: return 's';
  case KORVAN_VFS_FILE_TYPE_DOOR: return 'D';
  case KORVAN_VFS_FILE_TYPE_PORT: return 'P';
  default: return ' ';
  }
}

// One class of users, whose bits are the lowest three. A special bit shows in place of the 'x'.
std::string rights_text(unsigned bits, bool special, char special_letter) {
  // The masks for others pick out the lowest three bits, so whatever the caller's shift leaves
  // above them does no harm. A special letter hides whether the execute bit is set.
  const char execute = bits & KORVAN_VFS_FILE_MODE_OTH_EXEC ? 'x' : '-';
  return {bits & KORVAN_VFS_FILE_MODE_OTH_READ ? 'r' : '-',
          bits & KORVAN_VFS_FILE_MODE_OTH_WRITE ? 'w' : '-', special ? special_letter : execute};
}

// Empty for a file outside the trash, whatever its record may hold.
OptionalText trash_metadata(KorvanFile* file, KorvanVfsInfoMetadata metadata) {
  if (!korvan_file_is_trashed(file))
    return std::nullopt;
  return korvan_vfs_info_get_metadata(file->state->info, metadata, nullptr);
}

} // namespace

std::string korvan_file_get_date_string(KorvanFile* file, KorvanFileDateType type,
                                        KorvanDateStyle style) {
  return korvan_util_humanize_file_time(korvan_file_get_date(file, type), style);
}

std::string korvan_file_get_size_string(KorvanFile* file) {
  return korvan_vfs_humanize_size(korvan_file_get_size(file));
}

std::string korvan_file_get_mode_string(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), "");
  const KorvanVfsInfo* info = korvan_file_ensure_status(file);
  const KorvanVfsFileMode mode = info->mode;
  // Octal 0755 on a directory gives 7, 5 and 5 after the shifts, hence "drwxr-xr-x"; 04755 on a
  // regular file gives "-rwsr-xr-x". The special bits are tested on the unshifted mode.
  return kind_letter(info->type) + rights_text(mode >> 6, mode & KORVAN_VFS_FILE_MODE_SUID, 's') +
         rights_text(mode >> 3, mode & KORVAN_VFS_FILE_MODE_SGID, 's') +
         rights_text(mode, mode & KORVAN_VFS_FILE_MODE_STICKY, 't');
}

// Built from what is already at hand, with nothing loaded for it. The text is empty if neither
// part is known.
std::string korvan_file_get_meta_string(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), "");
  Strings parts;
  const auto* image = attached_data<KorvanVfsImageInfo>(file, image_metadata_key);
  // The attached data may be marked invalid or lack a size, and then no dimensions are shown.
  if (image && image->valid && image->width > 0 && image->height > 0)
    parts.push_back(format_text("%dx%d", image->width, image->height));
  // The size is left out while the file has only a quick record.
  if (!korvan_vfs_info_is_quick(file->state->info))
    parts.push_back(korvan_vfs_humanize_size(file->state->info->size));
  return join(parts, " ");
}

// Tells only that data is attached, not that it is valid, so korvan_file_get_meta_string() may
// still show no dimensions.
bool korvan_file_has_image_metadata(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return g_object_get_data(file, image_metadata_key) != nullptr;
}

OptionalText korvan_file_get_original_path(KorvanFile* file) {
  return trash_metadata(file, KORVAN_VFS_INFO_METADATA_TRASH_ORIGINAL_PATH);
}

// The trash keeps the date as RFC 3339 text, which is turned into a time before it is put in the
// user's style.
OptionalText korvan_file_get_deletion_date(KorvanFile* file, KorvanDateStyle style) {
  const OptionalText date = trash_metadata(file, KORVAN_VFS_INFO_METADATA_TRASH_DELETION_DATE);
  // Without this check there would be no text to parse, and callers could not tell a missing date
  // from a real one.
  if (!date)
    return std::nullopt;
  return korvan_util_humanize_file_time(korvan_util_time_from_rfc3339(date->c_str()), style);
}
