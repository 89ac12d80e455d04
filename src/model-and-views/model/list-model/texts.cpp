// What the columns and the statusbar say about files.
#include "model-and-views/model/list-model/state.h"
#include "vfs/system/korvan-vfs-user.h"
#include "vfs/system/korvan-vfs-util.h"
#include "widgets/pixbuf/pixbuf-files.h"

using State = KorvanListModel::State;

namespace {

// A view measures the rows off screen too, and for those the type of the name will do. Drawing a
// row reads the rest, and a type that differs comes back as a change of the row. Only a link's
// or a launcher's is read at once, since its kind or its name may be another.
KorvanVfsMimeInfo* type_at_hand(KorvanFile* file) {
  const bool is_open = korvan_file_needs_full_info(file);
  return (is_open ? korvan_file_ensure_info(file) : korvan_file_get_info(file))->mime_info;
}

// A missing type gives an empty text, so callers can compare or show the result without a check.
const char* name_of(KorvanVfsMimeInfo* type) {
  return type ? korvan_vfs_mime_info_get_name(type) : "";
}

const char* comment_of(KorvanVfsMimeInfo* type) {
  return type ? korvan_vfs_mime_info_get_comment(type) : "";
}

// A type that is the link's own, rather than a target's, is taken to mean that the link leads
// nowhere.
bool is_broken_link(KorvanVfsMimeInfo* type) {
  return g_str_equal(name_of(type), "inode/symlink");
}

const char* type_comment(KorvanFile* file) {
  return comment_of(korvan_file_get_mime_info(file));
}

std::string type_text(KorvanFile* file) {
  KorvanVfsMimeInfo* type = type_at_hand(file);
  // This is asked first, because a broken link is a symlink too and would otherwise be described
  // as a link to its own type.
  if (is_broken_link(type))
    return _("broken link");
  const char* comment = comment_of(type);
  return korvan_file_is_symlink(file) ? format_text(_("link to %s"), comment) : comment;
}

std::string owner_text(KorvanFile* file) {
  const Ref<KorvanVfsUser> user = korvan_file_get_user(file);
  if (!user)
    return _("Unknown");
  const char* login = korvan_vfs_user_get_name(user);
  const char* real_name = korvan_vfs_user_get_real_name(user);
  // The login alone serves when the user has no real name.
  return real_name ? format_text("%s (%s)", real_name, login) : login;
}

std::string group_text(KorvanFile* file) {
  const Ref<KorvanVfsGroup> group = korvan_file_get_group(file);
  return group ? korvan_vfs_group_get_name(group) : _("Unknown");
}

std::string description(KorvanFile* file) {
  // The record is held to the end, since the calls below may make the file replace it while its
  // display name is still in use.
  const Ref<KorvanVfsInfo> info = share(korvan_file_ensure_info(file));
  if (is_broken_link(info->mime_info))
    return format_text(_("\"%s\" broken link"), info->display_name);
  // Both patterns take the name, the size and the type in the same order, so one list of arguments
  // serves either.
  return format_text(
      korvan_file_is_symlink(file) ? _("\"%s\" (%s) link to %s") : _("\"%s\" (%s) %s"),
      info->display_name, korvan_file_get_size_string(file).c_str(), type_comment(file));
}

std::string file_summary(KorvanFile* file) {
  const std::string text = description(file);
  // A file that has an original path is described by that and never gets as far as the image size.
  // The path is in the encoding of file names and is converted for display.
  if (const OptionalText origin = korvan_file_get_original_path(file))
    return format_text("%s, %s %s", text.c_str(), _("Original Path:"),
                       take_text(g_filename_display_name(origin->c_str())).c_str());

  // Only local regular files are opened for their image size: a remote one could take long to
  // read, and opening a pipe could wait for a writer.
  if (!korvan_file_is_local(file) || !korvan_file_is_regular(file))
    return text;
  const std::optional<ImageInfo> image =
      read_image_info(korvan_vfs_path_dup_string(korvan_file_get_path(file)).c_str());
  // Other files give no image information and keep the plain description.
  if (!image)
    return text;
  return format_text("%s, %s %dx%d", text.c_str(), _("Image Size:"), image->size.width,
                     image->size.height);
}

std::string selection_summary(ListView<KorvanFile> files) {
  const int count = int(files.count());
  gint64 size = 0;
  for (KorvanFile* file : files)
    size += korvan_file_get_size(file);
  // A total of zero, as for a selection of empty files, is left out of the text.
  if (size == 0)
    return format_text(plural("%d item selected", "%d items selected", count), count);
  return format_text(plural("%d item selected (%s)", "%d items selected (%s)", count), count,
                     korvan_vfs_humanize_size(size).c_str());
}

OptionalText free_space_text(KorvanFolder* folder) {
  gint64 bytes = 0;
  // A null folder is ruled out before the calls that need one. `bytes` counts only if the query
  // succeeds; its failure gives no text, rather than a text of zero bytes.
  if (!folder || !korvan_vfs_info_get_free_space(
                     korvan_file_get_info(korvan_folder_get_corresponding_file(folder)), &bytes))
    return std::nullopt;
  return korvan_vfs_humanize_size(bytes);
}

} // namespace

std::string State::column_text(KorvanFile* file, KorvanColumn column) const {
  // The two type columns make do with the type at hand, so filling them for many rows does not
  // load each file's full record.
  switch (column) {
  case KORVAN_COLUMN_DATE_ACCESSED:
    return korvan_file_get_date_string(file, KORVAN_FILE_DATE_ACCESSED, date_style);
  case KORVAN_COLUMN_DATE_MODIFIED:
    return korvan_file_get_date_string(file, KORVAN_FILE_DATE_MODIFIED, date_style);
  case KORVAN_COLUMN_GROUP: return group_text(file);
  case KORVAN_COLUMN_MIME_TYPE: return name_of(type_at_hand(file));
  case KORVAN_COLUMN_NAME: return korvan_file_get_display_name(file);
  case KORVAN_COLUMN_OWNER: return owner_text(file);
  case KORVAN_COLUMN_PERMISSIONS: return korvan_file_get_mode_string(file);
  case KORVAN_COLUMN_SIZE: return korvan_file_get_size_string(file);
  case KORVAN_COLUMN_TYPE: return type_text(file);
  case KORVAN_COLUMN_METAINFO: return korvan_file_get_meta_string(file);
  default:
    // The remaining columns show the name as it stands in the path, made valid UTF-8. It may
    // differ from the display name that KORVAN_COLUMN_NAME shows.
    return take_text(g_filename_display_name(korvan_vfs_path_get_name(korvan_file_get_path(file))));
  }
}

// Not const, because the folder's summary may count sizes or set the counting going. A single file
// is described in detail, and several are only counted and summed.
std::string State::statusbar_text(ListView<KorvanFile> selected) {
  if (selected.empty())
    return folder_summary();
  return selected.has_one() ? file_summary(selected.front()) : selection_summary(selected);
}

// Each part that cannot be had shortens the text: without free space only the number of items is
// given, and without a total the sizes are left out.
std::string State::folder_summary() {
  const int count = rows.size();
  // An unreadable folder looks empty, and the user should not believe that it is.
  if (const GError* error = folder ? korvan_folder_get_error(folder) : nullptr; error && count == 0)
    return error->message;
  // This is settled before the total is asked for, so that no sizes are read for a text that would
  // not show them.
  const OptionalText free_space = free_space_text(folder);
  if (!free_space)
    return format_text(plural("%d item", "%d items", count), count);

  // An empty folder needs no total. For others an absent one means that counting goes on in idle
  // time, and this text is made without waiting for it.
  const std::optional<gint64> size = count > 0 ? total.get() : std::nullopt;
  if (!size)
    return format_text(plural("%d item, Free space: %s", "%d items, Free space: %s", count), count,
                       free_space->c_str());
  return format_text(plural("%d item (%s), Free space: %s", "%d items (%s), Free space: %s", count),
                     count, korvan_vfs_humanize_size(*size).c_str(), free_space->c_str());
}
