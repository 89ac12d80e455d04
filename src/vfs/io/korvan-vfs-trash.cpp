/*
 * Maps trash paths onto the home trash folder and answers requests for info, metadata and
 * listings. A path is split into trash number, entry name and the rest, joined to the "files"
 * folder and handed to the local back end; the root instead gets a record composed here. The
 * shared state is one object that lives from init to shutdown, so the calls that use it belong in
 * between. Polling compares the "files" folder with its last sighting and reports a difference.
 */
#include "vfs/io/korvan-vfs-trash.h"

#include "base/kit.h"
#include "util/zelk-utils.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/io/korvan-vfs-local-info.h"
#include "vfs/io/korvan-vfs-trash-ops.h"
#include "vfs/korvan-vfs.h"
#include "vfs/system/korvan-vfs-util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>

namespace {

constexpr unsigned home_trash_id = 0;
constexpr guint poll_interval_ms = 5000;
// A nominal size shown for the root whenever it holds something; the sizes of the entries are not
// added up.
constexpr gint64 full_trash_size = 4096;

// What the poll last saw of the "files" folder.
struct Sighting {
  bool operator==(const Sighting&) const = default;

  // These defaults also stand for a missing folder, so a trash that was never used reads as empty,
  // with time 0.
  time_t seconds = 0;
  long nanoseconds = 0;
  bool empty = true;
};

struct Trash {
  const std::string top_dir;
  const std::string trash_dir;

  // Guards `seen` and `poll_timer`. The two folders above are constant and can be read without it.
  std::mutex lock{};
  Sighting seen{};
  Source poll_timer{};
};

std::unique_ptr<Trash> home_trash;

// Number 0 is the only one known. A path such as "1-a" is well formed, yet ends here with ENOENT.
Trash* find_trash(unsigned trash_id, GError** error) {
  if (trash_id == home_trash_id)
    return home_trash.get();
  set_errno_error(error, ENOENT);
  return nullptr;
}

// The folder's modification time moves when entries are added, removed or renamed, but not when
// something changes deeper inside one of them.
Sighting look_at_files() {
  const std::string files = _korvan_vfs_trash_files_dir();
  struct stat status {};
  // The time is read before the emptiness, so an entry that arrives between the two still shows as
  // a newer time at the next look.
  if (lstat(files.c_str(), &status) != 0)
    return {};
  return {status.st_mtim.tv_sec, status.st_mtim.tv_nsec,
          _korvan_vfs_local_folder_is_empty(files.c_str())};
}

Sighting poll_trash() {
  std::unique_lock lock(home_trash->lock);
  // The first poll starts the timer, and later ones find it active. The callback locks the same
  // mutex, which is held here, so it must not run before this call has returned; its true result
  // keeps the timer going.
  if (!home_trash->poll_timer.active())
    home_trash->poll_timer.start_timeout(poll_interval_ms, [] {
      poll_trash();
      return true;
    });

  const Sighting now = look_at_files();
  // Stores the new sighting and compares the old one with it. The first poll compares with the
  // defaults, so an existing folder normally counts as a change then.
  const bool changed = std::exchange(home_trash->seen, now) != now;
  // Released before reporting, so that whatever the report sets off can poll again without
  // blocking on this mutex.
  lock.unlock();
  if (changed)
    _korvan_vfs_trash_report_changed();
  return now;
}

// "." and ".." would lead out of the trash.
std::optional<TrashLocation> locate(KorvanVfsPath* path) {
  if (korvan_vfs_path_is_root(path))
    return std::nullopt;
  const char* name = korvan_vfs_path_get_name(path);
  KorvanVfsPath* parent = korvan_vfs_path_get_parent(path);

  if (korvan_vfs_path_is_root(parent)) {
    char* end = nullptr;
    // Capped, not cut: on a 64-bit system 4294967296 would otherwise turn into 0 and pass for the
    // home trash.
    const unsigned long id = std::min<unsigned long>(strtoul(name, &end, 10), UINT_MAX);
    // "0-a-b" gives number 0 and the name "a-b", as only the first dash separates. "a", "0a", "0-"
    // and "0-.." are all refused.
    if (end == name || *end != '-' || end[1] == '\0' || is_dot_name(end + 1))
      return std::nullopt;
    return TrashLocation{unsigned(id), end + 1, {}};
  }

  // Climbs to the entry, then adds one name per level on the way back: "0-a/b/c" starts with an
  // empty relative path, which becomes "b" and then "b/c". One bad name at any level refuses the
  // whole path.
  auto location = is_dot_name(name) ? std::nullopt : locate(parent);
  if (location)
    location->relative_path.append(location->relative_path.empty() ? "" : "/").append(name);
  return location;
}

Ref<KorvanVfsInfo> root_info(KorvanVfsPath* root) {
  // Besides giving the state, this poll reports a change and starts the timer if need be.
  const Sighting seen = poll_trash();
  Ref<KorvanVfsInfo> info = _korvan_vfs_info_new(root);
  info->type = KORVAN_VFS_FILE_TYPE_DIRECTORY;
  info->mode = KORVAN_VFS_FILE_MODE_USR_ALL;
  info->flags = KORVAN_VFS_FILE_FLAGS_READABLE | KORVAN_VFS_FILE_FLAGS_WRITABLE;
  info->uid = getuid();
  info->gid = getgid();
  info->size = seen.empty ? 0 : full_trash_size;
  info->atime = info->mtime = info->ctime = seen.seconds;
  info->mime_info = _korvan_vfs_well_known_types().directory;
  info->custom_icon = seen.empty ? "gnome-fs-trash-empty" : "gnome-fs-trash-full";
  _korvan_vfs_info_set_display_name(info, _("Trash"));
  return info;
}

// A launcher keeps the title that it gives itself.
void show_original_name(KorvanVfsInfo* info) {
  std::string original;
  // A display name that differs from the one made from the path was set by the file itself.
  // Otherwise an entry stored as "a 2" and recorded as "/tmp/a" is shown as "a"; without a
  // readable record the name stays.
  if (info->display_name == korvan_vfs_path_dup_display_name(info->path) &&
      _korvan_vfs_trash_read_info(info->path, &original, nullptr, nullptr))
    _korvan_vfs_info_set_display_name(info,
                                      own(g_filename_display_basename(original.c_str())).get());
}

// A trash that has never been used has no folder yet.
std::optional<RefList<KorvanVfsPath>>
scan_root(bool follow_links, RefList<KorvanVfsPath>* directories, GError** error) {
  _korvan_vfs_trash_check();

  RefList<KorvanVfsPath> entries;
  const Owned<DIR> files = own(opendir(_korvan_vfs_trash_files_dir().c_str()));
  if (!files && errno == ENOENT)
    return entries;
  // If the folder could not be opened, the loop is skipped and errno still holds the reason for
  // the error below.
  while (const dirent* file = files ? next_entry(files.get()) : nullptr) {
    entries.push_front(_korvan_vfs_trash_path_new({home_trash_id, file->d_name, {}}));

    struct stat status {};
    // A child that cannot be examined, such as a dangling link that is being followed, stays in
    // the list but is not counted as a folder.
    if (directories &&
        fstatat(dirfd(files.get()), file->d_name, &status,
                follow_links ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(status.st_mode))
      directories->push_front(entries.front());
  }
  // The loop ends alike at the last entry and on a read error, and errno tells them apart. A
  // listing that broke off is dropped whole.
  if (files && errno == 0)
    return entries;
  _korvan_vfs_io_set_listing_error(error, errno, korvan_vfs_path_get_for_trash().get());
  return std::nullopt;
}

} // namespace

void _korvan_vfs_trash_init() {
  home_trash =
      std::make_unique<Trash>(zelk_get_homedir(), join_path(g_get_user_data_dir(), "Trash"));
}

void _korvan_vfs_trash_shutdown() {
  home_trash.reset();
}

void _korvan_vfs_trash_check() {
  poll_trash();
}

void _korvan_vfs_trash_report_changed() {
  _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_CHANGED, korvan_vfs_path_get_for_trash().get());
}

OptionalText _korvan_vfs_trash_get_top_dir(unsigned trash_id, GError** error) {
  const Trash* trash = find_trash(trash_id, error);
  return trash ? OptionalText(trash->top_dir) : std::nullopt;
}

OptionalText _korvan_vfs_trash_get_trash_dir(unsigned trash_id, GError** error) {
  const Trash* trash = find_trash(trash_id, error);
  return trash ? OptionalText(trash->trash_dir) : std::nullopt;
}

std::string _korvan_vfs_trash_files_dir() {
  return join_path(home_trash->trash_dir, "files");
}

Ref<KorvanVfsPath> _korvan_vfs_trash_path_new(const TrashLocation& location) {
  // The reverse of `locate`: entry "a" with "b/c" below it gives "0-a/b/c". For the entry itself
  // the text ends in a slash.
  const std::string relative = format_text(
      "%u-%s/%s", location.trash_id, location.entry_name.c_str(), location.relative_path.c_str());
  return _korvan_vfs_path_new_relative(korvan_vfs_path_get_for_trash().get(), relative);
}

std::optional<TrashLocation> _korvan_vfs_trash_path_parse(KorvanVfsPath* path, GError** error) {
  auto location = locate(path);
  if (!location)
    g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_INVAL,
                _("The URI \"%s\" does not refer to a valid resource in the trash"),
                korvan_vfs_path_dup_uri(path).c_str());
  return location;
}

OptionalText _korvan_vfs_trash_translate(KorvanVfsPath* path, GError** error) {
  const auto location = _korvan_vfs_trash_path_parse(path, error);
  // A malformed path fails with G_FILE_ERROR_INVAL, an unknown trash number with ENOENT. Whether
  // the file exists is not checked here.
  if (!location || !find_trash(location->trash_id, error))
    return std::nullopt;
  const std::string object = join_path(_korvan_vfs_trash_files_dir(), location->entry_name);
  return location->relative_path.empty() ? object : join_path(object, location->relative_path);
}

Ref<KorvanVfsInfo> _korvan_vfs_trash_get_info(KorvanVfsPath* path, GError** error, bool quick) {
  if (korvan_vfs_path_is_root(path))
    return root_info(path);

  const OptionalText file = _korvan_vfs_trash_translate(path, error);
  // The file is read from its real place but described under its trash path.
  Ref<KorvanVfsInfo> info =
      file ? _korvan_vfs_local_get_info(path, file->c_str(), error, quick) : nullptr;
  if (info && is_trash_entry(path))
    show_original_name(info);
  return info;
}

OptionalText _korvan_vfs_trash_get_metadata(KorvanVfsPath* path, KorvanVfsInfoMetadata metadata,
                                            GError** error) {
  // Links can lie at any depth in the trash, so this goes by the real file and needs no record.
  if (metadata == KORVAN_VFS_INFO_METADATA_LINK_TARGET) {
    const Ref<KorvanVfsPath> file =
        _korvan_vfs_path_translate(path, KORVAN_VFS_PATH_SCHEME_FILE, error);
    return file ? _korvan_vfs_local_get_metadata(file, metadata, error) : std::nullopt;
  }

  std::string text;
  bool found = false;
  if (metadata == KORVAN_VFS_INFO_METADATA_TRASH_ORIGINAL_PATH)
    found = _korvan_vfs_trash_read_info(path, &text, nullptr, error);
  else if (metadata == KORVAN_VFS_INFO_METADATA_TRASH_DELETION_DATE)
    found = _korvan_vfs_trash_read_info(path, nullptr, &text, error);
  else
    _korvan_vfs_set_error_not_supported(error);
  return found ? OptionalText(text) : std::nullopt;
}

std::optional<RefList<KorvanVfsPath>> _korvan_vfs_trash_scandir(KorvanVfsPath* path,
                                                                bool follow_links,
                                                                RefList<KorvanVfsPath>* directories,
                                                                GError** error) {
  if (korvan_vfs_path_is_root(path))
    return scan_root(follow_links, directories, error);
  const OptionalText folder = _korvan_vfs_trash_translate(path, error);
  if (!folder)
    return std::nullopt;
  return _korvan_vfs_local_scandir(path, folder->c_str(), follow_links, directories, error);
}

std::optional<RefList<KorvanVfsInfo>> _korvan_vfs_trash_listdir(KorvanVfsPath* path,
                                                                GError** error) {
  const auto children = _korvan_vfs_trash_scandir(path, true, nullptr, error);
  if (!children)
    return std::nullopt;
  RefList<KorvanVfsInfo> infos;
  // A child that vanishes between the listing and this read is left out without failing the rest.
  for (KorvanVfsPath* child : *children)
    if (Ref<KorvanVfsInfo> info = _korvan_vfs_trash_get_info(child, nullptr, true))
      infos.push_back(std::move(info));
  return infos;
}
