// KorvanFile: the one object that stands for a path, wherever that file is shown.
//
// A listing tells no more than names and kinds. Whatever is asked beyond that is read from the
// disk on first use, so every getter here gives true values unless its comment says otherwise.
#pragma once

#include "extensions/korvanx-file-info.h"
#include "model-and-views/model/korvan-enum-types.h"
#include "model-and-views/model/korvan-metafile.h"
#include "widgets/kit/toolkit.h"

#include <ctime>

struct KorvanVfsGroup;
struct KorvanVfsMimeApplication;
struct KorvanVfsUser;
struct KorvanVfsVolume;
struct KorvanVfsVolumeManager;

enum KorvanFileDateType : int {
  KORVAN_FILE_DATE_ACCESSED,
  KORVAN_FILE_DATE_CHANGED,
  KORVAN_FILE_DATE_MODIFIED,
};

enum KorvanFileIconState {
  KORVAN_FILE_ICON_STATE_DEFAULT,
  KORVAN_FILE_ICON_STATE_DROP,
  KORVAN_FILE_ICON_STATE_OPEN,
};

// Every "changed" sets it back to unknown.
enum KorvanFileThumbState : guint8 {
  KORVAN_FILE_THUMB_STATE_UNKNOWN = 0,
  KORVAN_FILE_THUMB_STATE_NONE = 1,
  KORVAN_FILE_THUMB_STATE_LOADING = 3,
};

// The emblems that follow from a file's state and are never stored.
constexpr const char* KORVAN_FILE_EMBLEM_NAME_SYMBOLIC_LINK = "emblem-symbolic-link";
constexpr const char* KORVAN_FILE_EMBLEM_NAME_CANT_READ = "emblem-noread";
constexpr const char* KORVAN_FILE_EMBLEM_NAME_CANT_WRITE = "emblem-nowrite";
constexpr const char* KORVAN_FILE_EMBLEM_NAME_DESKTOP = "emblem-desktop";

// Implements KorvanxFileInfo. Property: "string-representation", the URI.
// Signals: "changed", "renamed", and "destroy" when the file is gone and its holders should let go.
// Whoever follows many files listens to the KorvanFileMonitor instead.
struct KorvanFile : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanFile, korvan_file, KORVAN, FILE)

// The file that exists for a path already, without a look at the disk.
KorvanFile* korvan_file_cache_lookup(KorvanVfsPath* path);
Ref<KorvanFile> korvan_file_get_for_info(KorvanVfsInfo* info);
Ref<KorvanFile> korvan_file_get_for_path(KorvanVfsPath* path, GError** error = nullptr);
// Takes an absolute file name too.
Ref<KorvanFile> korvan_file_get_for_uri(const char* uri, GError** error = nullptr);
Ref<KorvanFile> korvan_file_get_parent(KorvanFile* file, GError** error = nullptr);

RefList<KorvanVfsPath> korvan_file_list_to_path_list(ListView<KorvanFile> files);
inline void korvan_file_list_free(GList* files) {
  korvanx_file_info_list_free(files);
}

// The record as it stands, perhaps a listed one with zeros for size, times and owner. It and what
// it holds are borrowed only until the next question to the file, which may replace it.
KorvanVfsInfo* korvan_file_get_info(KorvanFile* file);
// Makes the record's kind, mode, owner, size, times and device true, at the price of one stat.
KorvanVfsInfo* korvan_file_ensure_status(KorvanFile* file);
// Makes all of it true, which may take reading the file. Neither emits "changed".
KorvanVfsInfo* korvan_file_ensure_info(KorvanFile* file);
// The same with a full record read elsewhere, perhaps in another thread, after the file had the
// record `known`: for as long as it still has that, or a quick record of the very state that was
// read. False when it came too late.
bool korvan_file_take_full_info(KorvanFile* file, const KorvanVfsInfo* known,
                                Ref<KorvanVfsInfo> full);
bool korvan_file_info_is_stale(KorvanFile* file);
// Stale, and of a sort whose name or kind may turn out differently: a launcher or a link.
bool korvan_file_needs_full_info(KorvanFile* file);
// Has the next question go to the disk.
void korvan_file_invalidate_info(KorvanFile* file);

// Looks at the disk and emits "changed", or destroys the file when it is gone.
void korvan_file_reload(KorvanFile* file);
// The same for a file whose status is known, and silent when nothing has changed.
void korvan_file_refresh(KorvanFile* file);
void korvan_file_changed(KorvanFile* file);
void korvan_file_destroy(KorvanFile* file);

// Counted. A watched file follows the disk even when no KorvanFolder holds it.
void korvan_file_watch(KorvanFile* file);
void korvan_file_unwatch(KorvanFile* file);

// None of these reads the disk, so a listed launcher still has its file name and no custom icon.
KorvanVfsPath* korvan_file_get_path(KorvanFile* file);
const char* korvan_file_get_display_name(KorvanFile* file);
const char* korvan_file_get_custom_icon(KorvanFile* file);
std::string korvan_file_dup_uri(KorvanFile* file);
bool korvan_file_is_root(KorvanFile* file);
bool korvan_file_is_home(KorvanFile* file);
bool korvan_file_is_desktop(KorvanFile* file);
bool korvan_file_is_local(KorvanFile* file);
// The trash itself counts.
bool korvan_file_is_trashed(KorvanFile* file);
bool korvan_file_is_hidden(KorvanFile* file);
bool korvan_file_is_directory_cached(KorvanFile* file);
// For a link or an entry of unknown kind that the caller knows to be a folder.
void korvan_file_assume_directory(KorvanFile* file);

// A link is of the kind of its target.
KorvanVfsFileType korvan_file_get_kind(KorvanFile* file);
bool korvan_file_is_directory(KorvanFile* file);
bool korvan_file_is_regular(KorvanFile* file);
bool korvan_file_is_symlink(KorvanFile* file);
bool korvan_file_is_desktop_file(KorvanFile* file);
bool korvan_file_is_readable(KorvanFile* file);
bool korvan_file_is_writable(KorvanFile* file);
bool korvan_file_is_executable(KorvanFile* file);
bool korvan_file_is_renameable(KorvanFile* file);
bool korvan_file_is_chmodable(KorvanFile* file);

KorvanVfsMimeInfo* korvan_file_get_mime_info(KorvanFile* file);
gint64 korvan_file_get_size(KorvanFile* file);
KorvanVfsFileMode korvan_file_get_mode(KorvanFile* file);
// -1 for an unknown date type.
time_t korvan_file_get_date(KorvanFile* file, KorvanFileDateType type);
Ref<KorvanVfsUser> korvan_file_get_user(KorvanFile* file);
Ref<KorvanVfsGroup> korvan_file_get_group(KorvanFile* file);
KorvanVfsVolume* korvan_file_get_volume(KorvanFile* file, KorvanVfsVolumeManager* volume_manager);

std::string korvan_file_get_date_string(KorvanFile* file, KorvanFileDateType type,
                                        KorvanDateStyle style);
std::string korvan_file_get_size_string(KorvanFile* file);
// Such as "drwxr-xr-x".
std::string korvan_file_get_mode_string(KorvanFile* file);
// As much of the image size and the file size as is known without reading the disk.
std::string korvan_file_get_meta_string(KorvanFile* file);
// Whether a KorvanThumbnailGenerator has looked for the image size, with or without success.
bool korvan_file_has_image_metadata(KorvanFile* file);

// Absent outside the trash.
OptionalText korvan_file_get_original_path(KorvanFile* file);
OptionalText korvan_file_get_deletion_date(KorvanFile* file, KorvanDateStyle style);

std::string korvan_file_get_icon_name(KorvanFile* file, KorvanFileIconState icon_state,
                                      GtkIconTheme* icon_theme);
// Writes the icon into the file, which is a desktop entry.
bool korvan_file_set_custom_icon(KorvanFile* file, const char* icon, GError** error);
KorvanFileThumbState korvan_file_get_thumb_state(KorvanFile* file);
void korvan_file_set_thumb_state(KorvanFile* file, KorvanFileThumbState thumb_state);

std::string korvan_file_get_metadata(KorvanFile* file, KorvanMetafileKey key,
                                     const char* default_value);
void korvan_file_set_metadata(KorvanFile* file, KorvanMetafileKey key, const char* value,
                              const char* default_value, KorvanMetafileScope scope);

// After a move: the emblems and folder settings of the source, and of a folder all below it, go
// along.
void korvan_file_move_metadata(KorvanVfsPath* from, KorvanVfsPath* to, bool folder);
// After a folder has merged into one that was there: only what `moved` names goes along (see
// korvan_metafile_merge).
void korvan_file_merge_metadata(KorvanVfsPath* from, KorvanVfsPath* to,
                                const std::function<bool(std::string_view below)>& moved);

// The automatic emblems, then the user's. Only the user's are stored.
Strings korvan_file_get_emblem_names(KorvanFile* file);
void korvan_file_set_emblem_names(KorvanFile* file, const Strings& names);

// By display name, with runs of digits as numbers.
int korvan_file_compare_by_name(KorvanFile* a, KorvanFile* b, bool case_sensitive);

// The drag actions with which the paths may be dropped on the file, and the one to suggest.
GdkDragAction korvan_file_accepts_drop(KorvanFile* file, ListView<KorvanVfsPath> paths,
                                       GdkDragContext* context, GdkDragAction* suggested);

// The applications that open every one of the files.
RefList<KorvanVfsMimeApplication> korvan_file_list_get_applications(ListView<KorvanFile> files);

bool korvan_file_execute(KorvanFile* file, GdkScreen* screen, ListView<KorvanVfsPath> paths,
                         GError** error);
// Opens a folder in a window and any other file with its application, or asks for one. `parent` is
// a widget, a screen or null. Defined with the application, whose windows and dialogs it needs.
bool korvan_file_launch(KorvanFile* file, gpointer parent, GError** error);
// Emits "renamed" and "changed".
bool korvan_file_rename(KorvanFile* file, const char* name, GError** error);
// The same by the name on disk, byte for byte.
bool korvan_file_rename_filename(KorvanFile* file, const char* filename, GError** error);
