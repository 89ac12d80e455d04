// A file's icon and emblems, and the metadata that the emblems are kept in.
#include "model-and-views/model/file/state.h"
#include "vfs/system/korvan-vfs-user.h"

#include <unistd.h>

#include <algorithm>

namespace {

// Works out which icon and emblems a file shows, and keeps the metadata of files in the metafile.
// The emblems come from two sources: the automatic ones are computed from the file's record at
// each request, while the user's are read once from the metadata, split at semicolons and attached
// to the file under this key. The flag emblems_loaded tells whether that reading has been done,
// and it is cleared together with the attached names when metadata arrives at a new path. Requests
// through a file share one counted metafile reference; moves and merges take their own.
constexpr const char* emblem_names_key = "korvan-file-emblem-names";

// korvan_file_set_emblem_names() strips these names from the user's choice. If they were stored, a
// lock emblem would stay after the permissions had changed, and would show twice while they had
// not.
bool is_automatic_emblem(const std::string& name) {
  return name == KORVAN_FILE_EMBLEM_NAME_SYMBOLIC_LINK ||
         name == KORVAN_FILE_EMBLEM_NAME_CANT_READ || name == KORVAN_FILE_EMBLEM_NAME_CANT_WRITE ||
         name == KORVAN_FILE_EMBLEM_NAME_DESKTOP;
}

bool is_my_group(gid_t id) {
  const Ref<KorvanVfsUser> me = korvan_vfs_user_manager_get_user_by_id(
      korvan_vfs_user_manager_get_default().get(), geteuid());
  const ListView<KorvanVfsGroup> groups = korvan_vfs_user_get_groups(me);
  return std::any_of(groups.begin(), groups.end(),
                     [id](KorvanVfsGroup* group) { return korvan_vfs_group_get_id(group) == id; });
}

bool is_closed_directory(const KorvanVfsInfo* info) {
  // Root may enter a directory whatever its permission bits say.
  if (info->type != KORVAN_VFS_FILE_TYPE_DIRECTORY || geteuid() == 0)
    return false;
  // Only one class of bits applies, as in the kernel. The owner of a directory with mode 0677 is
  // shut out, although group and others may enter. The groups are thus looked up only for
  // directories of other users.
  if (info->uid == geteuid())
    return !(info->mode & KORVAN_VFS_FILE_MODE_USR_EXEC);
  return !(info->mode & (is_my_group(info->gid) ? KORVAN_VFS_FILE_MODE_GRP_EXEC
                                                : KORVAN_VFS_FILE_MODE_OTH_EXEC));
}

// Gives at most one of the two access emblems, and the link emblem besides. For an ordinary user,
// an own file with mode 0444 is marked as not writable, while a readable file of root with mode
// 0644 gets no access emblem.
Strings automatic_emblems(const KorvanVfsInfo* info) {
  Strings names;
  if (!(info->flags & KORVAN_VFS_FILE_FLAGS_READABLE) || is_closed_directory(info))
    names.emplace_back(KORVAN_FILE_EMBLEM_NAME_CANT_READ);
  else if (!(info->flags & KORVAN_VFS_FILE_FLAGS_WRITABLE) && info->uid == geteuid())
    names.emplace_back(KORVAN_FILE_EMBLEM_NAME_CANT_WRITE);
  if (info->flags & KORVAN_VFS_FILE_FLAGS_SYMLINK)
    names.emplace_back(KORVAN_FILE_EMBLEM_NAME_SYMBOLIC_LINK);
  return names;
}

// Null for none, which costs the many files without emblems no memory.
const Strings* user_emblems(KorvanFile* file) {
  // The flag is set even if nothing turns out to be stored, so a file without emblems does not ask
  // the metafile again at each drawing.
  if (!std::exchange(file->state->emblems_loaded, true)) {
    const std::string stored = korvan_file_get_metadata(file, KORVAN_METAFILE_KEY_EMBLEMS, "");
    if (!stored.empty())
      attach_data(file, emblem_names_key, take_strings(g_strsplit(stored.c_str(), ";", -1)));
  }
  return attached_data<Strings>(file, emblem_names_key);
}

// One reference for all files, which keeps the metafile open for as long as any file that has
// asked for it lives, at no cost to the many files that never ask.
struct SharedMetafile {
  Ref<KorvanMetafile> metafile;
  size_t holders = 0;
};

SharedMetafile& shared_metafile() {
  // Allocated and never destroyed, so that files which are freed while the process exits still
  // find it.
  static auto& shared = *new SharedMetafile;
  return shared;
}

} // namespace

KorvanFile::State::~State() {
  // A file that never asked for metadata took no share, so it must not count one down.
  if (holds_metafile && --shared_metafile().holders == 0)
    shared_metafile().metafile.reset();
}

// Each file counts once, at its first request, and only the step from 0 to 1 fetches the metafile.
// When two files have asked, holders is 2; the end of one leaves 1 and the metafile open, and the
// end of the other brings 0 and lets it go.
KorvanMetafile* KorvanFile::State::metadata() {
  SharedMetafile& shared = shared_metafile();
  if (!std::exchange(holds_metafile, true) && shared.holders++ == 0)
    shared.metafile = korvan_metafile_get_default();
  return shared.metafile;
}

// The metadata is found by the file's present path, so a file that moves loses it unless
// korvan_file_move_metadata() carries it along.
std::string korvan_file_get_metadata(KorvanFile* file, KorvanMetafileKey key,
                                     const char* default_value) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), "");
  return korvan_metafile_fetch(file->state->metadata(), file->state->path(), key, default_value);
}

void korvan_file_set_metadata(KorvanFile* file, KorvanMetafileKey key, const char* value,
                              const char* default_value, KorvanMetafileScope scope) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  korvan_metafile_store(file->state->metadata(), file->state->path(), key, value, default_value,
                        scope);
}

namespace {

// A file that showed up at its new path before its emblems did reads them again.
void reread_emblems(KorvanVfsPath* path) {
  if (KorvanFile* arrived = korvan_file_cache_lookup(path);
      arrived && arrived->state->emblems_loaded) {
    // Flag and names go together: with the flag still set, user_emblems() would return null
    // without reading anything.
    arrived->state->emblems_loaded = false;
    g_object_set_data(arrived, emblem_names_key, nullptr);
    korvan_file_changed(arrived);
  }
}

} // namespace

void korvan_file_move_metadata(KorvanVfsPath* from, KorvanVfsPath* to, bool folder) {
  korvan_metafile_move(korvan_metafile_get_default().get(), from, to, folder);
  // Only after the move, since the change that this reports may make a view read the emblems at
  // the new path.
  reread_emblems(to);
}

void korvan_file_merge_metadata(KorvanVfsPath* from, KorvanVfsPath* to,
                                const std::function<bool(std::string_view below)>& moved) {
  // The paths are collected first and their files reread after the merge, so that whoever reacts
  // to the change finds the metadata complete.
  RefList<KorvanVfsPath> arrived;
  korvan_metafile_merge(korvan_metafile_get_default().get(), from, to, [&](std::string_view below) {
    if (!moved(below))
      return false;
    arrived.push_back(_korvan_vfs_path_new_relative(to, below));
    return true;
  });
  for (KorvanVfsPath* path : arrived)
    reread_emblems(path);
}

Strings korvan_file_get_emblem_names(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), Strings());
  Strings names = automatic_emblems(korvan_file_ensure_info(file));
  if (const Strings* chosen = user_emblems(file))
    names.insert(names.end(), chosen->begin(), chosen->end());
  return names;
}

void korvan_file_set_emblem_names(KorvanFile* file, const Strings& names) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  Strings& chosen = attach_data(file, emblem_names_key, names);
  // chosen refers to the attached copy, so this cleans both what user_emblems() returns and what
  // is stored below.
  std::erase_if(chosen, is_automatic_emblem);
  // Without this, the next request would read the metafile in spite of the names attached here.
  file->state->emblems_loaded = true;
  korvan_file_set_metadata(file, KORVAN_METAFILE_KEY_EMBLEMS, join(chosen, ";").c_str(), "",
                           KORVAN_METAFILE_SCOPE_PATH);
  korvan_file_changed(file);
}

// The first match wins: home, desktop, an icon named like the executable itself, then the icon of
// the MIME type. The result is empty when the type is unknown or has no icon.
std::string korvan_file_get_icon_name(KorvanFile* file, KorvanFileIconState icon_state,
                                      GtkIconTheme* icon_theme) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), "");
  const auto exists = [=](const char* name) { return gtk_icon_theme_has_icon(icon_theme, name); };
  if (korvan_file_is_home(file) && exists("gnome-fs-home"))
    return "gnome-fs-home";
  if (korvan_file_is_desktop(file) && exists("gnome-fs-desktop"))
    return "gnome-fs-desktop";

  const KorvanVfsInfo* info = korvan_file_ensure_info(file);
  const char* own_name = korvan_vfs_path_get_name(info->path);
  if ((info->flags & KORVAN_VFS_FILE_FLAGS_EXECUTABLE) && exists(own_name))
    return own_name;
  if (!info->mime_info)
    return {};

  std::string name = or_empty(korvan_vfs_mime_info_lookup_icon_name(info->mime_info, icon_theme));
  // Only the plain folder icon has this variant. Home and desktop have returned above and look the
  // same in every state, as long as the theme has their icons.
  if (icon_state != KORVAN_FILE_ICON_STATE_DEFAULT && name == "gnome-fs-directory" &&
      exists("gnome-fs-directory-accept"))
    return "gnome-fs-directory-accept";
  return name;
}

bool korvan_file_set_custom_icon(KorvanFile* file, const char* icon, GError** error) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  // The outcome is a new record, or null on failure, in which case the file keeps its old one and
  // no change is reported.
  Ref<KorvanVfsInfo> changed =
      korvan_vfs_info_set_custom_icon(korvan_file_ensure_info(file), icon, error);
  if (!changed)
    return false;
  file->state->change_info(std::move(changed));
  return true;
}

KorvanFileThumbState korvan_file_get_thumb_state(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), KORVAN_FILE_THUMB_STATE_NONE);
  return file->state->thumb_state;
}

// Reports no change, unlike the setters of emblems and icon, so a caller that needs a redraw must
// see to it.
void korvan_file_set_thumb_state(KorvanFile* file, KorvanFileThumbState thumb_state) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  file->state->thumb_state = thumb_state;
}
