/*
 * Adds up sizes and counts entries by walking a tree depth first in the worker thread. execute
 * starts at the path, or at each item of the trash, and walk and count_entry then call each other
 * down the tree. They share the totals and the chain of folders being walked. report sends the
 * totals so far to the GUI thread during the walk and once more after it, even if the job was
 * cancelled.
 */
#include "vfs/jobs/korvan-vfs-deep-count-job.h"

#include "base/kit.h"
#include "vfs/io/file-identity.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/io/tree-walk.h"
#include "vfs/jobs/job-worker.h"
#include "vfs/system/korvan-vfs-util.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr guint entries_per_look_at_clock = 128;
constexpr gint64 report_interval_us = 250 * G_TIME_SPAN_MILLISECOND;

guint status_ready_signal;

// A link that leads nowhere counts as itself.
bool measure(int folder, const char* name, struct stat& status) {
  return fstatat(folder, name, &status, 0) == 0 ||
         fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool is_link(int folder, const DirectoryFd::Entry& entry) {
  struct stat status {};
  if (entry.type != DT_UNKNOWN)
    return entry.type == DT_LNK;
  // Some file systems leave the type unknown, and then the entry itself is looked at. One that
  // cannot be looked at passes for a link, so it is walked only where links may be followed.
  return fstatat(folder, entry.name, &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(status.st_mode);
}

} // namespace

struct KorvanVfsDeepCountJob::State : StateOf<KorvanVfsDeepCountJob> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    klass->execute = method<&State::execute>;
    status_ready_signal = new_signal(G_TYPE_FROM_CLASS(klass), "status-ready", G_TYPE_UINT64,
                                     G_TYPE_UINT, G_TYPE_UINT, G_TYPE_UINT);
  }

  void execute() {
    Error error;
    if (korvan_vfs_path_is_trash(path) ? count_trash(error.out()) : count(path, error.out()))
      report();
    else
      _korvan_vfs_job_error(self, error);
  }

  bool count_trash(GError** error) {
    directories = 1;
    const auto flags = follow_links ? KORVAN_VFS_SCAN_FOLLOW_LINKS : KORVAN_VFS_SCAN_NONE;
    const auto items = _korvan_vfs_io_scandir(path, nullptr, flags, error);
    return items &&
           std::ranges::all_of(*items, [&](KorvanVfsPath* item) { return count(item, error); });
  }

  // A folder stands for its contents only.
  bool count(KorvanVfsPath* item, GError** error) {
    const OptionalText file = _korvan_vfs_io_real_file(item, error);
    if (!file)
      return false;
    struct stat status {};
    if (!measure(AT_FDCWD, file->c_str(), status))
      return _korvan_vfs_set_error_with_errno(error, errno,
                                              _("Failed to determine file info for \"%s\""),
                                              _korvan_vfs_io_display_location(item).c_str());

    if (!S_ISDIR(status.st_mode)) {
      total_size += status.st_size;
      ++files;
    } else if (!walk(DirectoryFd::open(file->c_str(), true), status)) {
      Error reason;
      _korvan_vfs_io_set_listing_error(reason.out(), errno, item);
      // Only the code is overwritten, whatever errno the walk left; the message still tells the
      // cause.
      reason->code = G_FILE_ERROR_IO;
      return reason.propagate(error);
    }
    return true;
  }

  // Sets errno when the folder cannot be read, midway too; then none of it counts.
  bool walk(const DirectoryFd& folder, const struct stat& status) {
    const auto entries = folder ? folder.entries() : std::nullopt;
    if (!entries)
      return false;

    open_folders.emplace_back(status);
    const ScopeExit leave([this] { open_folders.pop_back(); });
    for (const DirectoryFd::Entry& entry : *entries) {
      // Cancelling ends the walk as a success, so what was counted so far is still reported and
      // the folder does not pass for unreadable.
      if (korvan_vfs_job_cancelled(self))
        break;
      count_entry(folder, entry);
    }
    return true;
  }

  void count_entry(const DirectoryFd& folder, const DirectoryFd::Entry& entry) {
    // The clock is looked at only when the count is a multiple of 128, which spares the call for
    // most entries. In a plain folder the first entry reports at once, as the count and
    // next_report are both 0.
    if ((files + directories + unreadable_directories) % entries_per_look_at_clock == 0 &&
        g_get_monotonic_time() >= next_report)
      report();

    struct stat status {};
    if (!measure(folder.get(), entry.name, status))
      return;
    // measure has gone through a link here, so one to a file of 5000 bytes adds 5000, even if
    // follow_links is off.
    total_size += status.st_size;
    if (!S_ISDIR(status.st_mode) || (is_link(folder.get(), entry) && !may_follow_to(status)))
      ++files;
    else if (walk(folder.open_child(entry.name, follow_links), status))
      ++directories;
    else
      ++unreadable_directories;
  }

  // A link back to a folder that is being walked would never end.
  bool may_follow_to(const struct stat& folder) const {
    return follow_links && std::ranges::count(open_folders, FileIdentity(folder)) == 0;
  }

  void report() {
    // Set before the emission, which waits for the handlers, so the interval includes their time.
    next_report = g_get_monotonic_time() + report_interval_us;
    _korvan_vfs_job_emit(self, status_ready_signal, total_size, files, directories,
                         unreadable_directories);
  }

  Ref<KorvanVfsPath> path;
  bool follow_links = false;

  // Only the folders from the top down to the current one, not all that were seen. With links
  // followed, one in a/b back to a counts as a file, while two links to a folder elsewhere are
  // both walked and count its contents twice.
  std::vector<FileIdentity> open_folders;
  gint64 next_report = 0;
  guint64 total_size = 0;
  guint files = 0;
  guint directories = 0;
  guint unreadable_directories = 0;
};

GType korvan_vfs_deep_count_job_get_type() {
  static const GType type =
      register_type<KorvanVfsDeepCountJob>("KorvanVfsDeepCountJob", korvan_vfs_job_get_type());
  return type;
}

Ref<KorvanVfsJob> korvan_vfs_deep_count_job_new(KorvanVfsPath* path,
                                                KorvanVfsDeepCountFlags flags) {
  g_return_val_if_fail(path != nullptr, nullptr);

  auto job = adopt(new_object<KorvanVfsDeepCountJob>(korvan_vfs_deep_count_job_get_type()));
  job->state->path = share(path);
  job->state->follow_links = flags & KORVAN_VFS_DEEP_COUNT_FLAGS_FOLLOW_SYMLINKS;
  return job;
}
