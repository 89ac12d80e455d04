// A file as extensions see it.
#include "model-and-views/model/file/state.h"
#include "model-and-views/model/korvan-file-monitor.h"
#include "vfs/mime/korvan-vfs-mime-database.h"

#include <algorithm>

namespace {

// Fills in the interface through which extensions query a file, by passing each call on to the
// file's own functions. Strings are returned as fresh GLib copies that the caller frees, and the
// record with a reference of its own.
KorvanVfsPath* path_of(KorvanxFileInfo* file) {
  return korvan_file_get_path(KORVAN_FILE(file));
}

// Null stands for a missing path, as with the parent of the root.
char* new_uri(const KorvanVfsPath* path) {
  return path ? g_strdup(korvan_vfs_path_dup_uri(path).c_str()) : nullptr;
}

char* get_mime_type(KorvanxFileInfo* file) {
  const KorvanVfsMimeInfo* type = korvan_file_get_mime_info(KORVAN_FILE(file));
  return type ? g_strdup(korvan_vfs_mime_info_get_name(type)) : nullptr;
}

gboolean has_mime_type(KorvanxFileInfo* file, const char* name) {
  KorvanVfsMimeInfo* type = korvan_file_get_mime_info(KORVAN_FILE(file));
  if (!type)
    return false;
  // The name is compared with each type that the database gives for the file's type, so a match
  // need not be the type itself.
  const RefList<KorvanVfsMimeInfo> types = korvan_vfs_mime_database_get_infos_for_info(
      korvan_vfs_mime_database_get_default().get(), type);
  return std::any_of(types.begin(), types.end(), [name](const KorvanVfsMimeInfo* each) {
    return g_str_equal(korvan_vfs_mime_info_get_name(each), name);
  });
}

void changed(KorvanxFileInfo* file_info) {
  KorvanFile* file = KORVAN_FILE(file_info);
  // Reset before the change is announced, so that whoever reacts to it already finds the thumbnail
  // state unknown.
  file->state->thumb_state = KORVAN_FILE_THUMB_STATE_UNKNOWN;
  korvan_file_monitor_file_changed(file);
}

} // namespace

void korvan_file_info_iface_init(KorvanxFileInfoIface* iface) {
  iface->get_name = [](KorvanxFileInfo* file) {
    return g_strdup(korvan_vfs_path_get_name(path_of(file)));
  };
  iface->get_uri = [](KorvanxFileInfo* file) { return new_uri(path_of(file)); };
  iface->get_parent_uri = [](KorvanxFileInfo* file) {
    return new_uri(korvan_vfs_path_get_parent(path_of(file)));
  };
  iface->get_uri_scheme = [](KorvanxFileInfo* file) {
    return g_strdup(korvan_vfs_path_is_trash(path_of(file)) ? "trash" : "file");
  };
  iface->get_mime_type = get_mime_type;
  iface->has_mime_type = has_mime_type;
  iface->is_directory = [](KorvanxFileInfo* file) -> gboolean {
    return korvan_file_is_directory(KORVAN_FILE(file));
  };
  iface->get_vfs_info = [](KorvanxFileInfo* file) {
    // share() adds a reference and release() leaves it to the caller, so the record survives even
    // if the file replaces its own meanwhile.
    return share(korvan_file_ensure_info(KORVAN_FILE(file))).release();
  };
  iface->changed = changed;
}
