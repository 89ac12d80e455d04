#include "vfs/jobs/simple-workers.h"

#include "base/kit.h"
#include "vfs/io/file-identity.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/io/korvan-vfs-trash-ops.h"
#include "vfs/io/stand-in.h"
#include "vfs/jobs/job-state.h"
#include "vfs/system/korvan-vfs-util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Announces each path and works on it, until the work fails or the job is cancelled.
bool for_each_path(KorvanVfsJob* job, ListView<KorvanVfsPath> paths,
                   const std::function<bool(KorvanVfsPath*)>& work) {
  _korvan_vfs_job_set_total_paths(job, paths);
  for (KorvanVfsPath* path : paths) {
    if (korvan_vfs_job_cancelled(job))
      break;
    _korvan_vfs_job_process_path(job, path);
    if (!work(path))
      return false;
  }
  return true;
}

// Every path comes after all of its descendants. Links are not followed.
std::optional<RefList<KorvanVfsPath>> collect_trees(KorvanVfsJob* job,
                                                    ListView<KorvanVfsPath> roots, GError** error) {
  _korvan_vfs_job_info_message(job, _("Preparing..."));
  RefList<KorvanVfsPath> collected;
  for (KorvanVfsPath* root : roots) {
    if (korvan_vfs_job_cancelled(job))
      break;
    collected.push_front(root);

    Error reason;
    auto descendants = _korvan_vfs_io_scandir(root, &job->state->cancelled,
                                              KORVAN_VFS_SCAN_RECURSIVE, reason.out());
    if (descendants) {
      descendants->reverse();
      for (KorvanVfsPath* descendant : *descendants)
        collected.push_front(descendant);
    } else if (!reason.matches(G_FILE_ERROR_NOENT) && !reason.matches(G_FILE_ERROR_NOTDIR)) {
      reason.propagate(error);
      return std::nullopt;
    }
  }
  return collected;
}

// Words the current errno. Always false.
bool fail(GError** error, const char* format, KorvanVfsPath* path) {
  const int code = errno;
  return _korvan_vfs_set_error_with_errno(error, code, format,
                                          korvan_vfs_path_dup_display_name(path).c_str());
}

// Sets errno.
bool create_empty(KorvanVfsPath* path) {
  const std::string file = korvan_vfs_path_dup_string(path);
  if (!Descriptor(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE)))
    return false;
  _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_CREATED, path);
  return true;
}

bool wants_overwrite(KorvanVfsJob* job, const char* message) {
  return _korvan_vfs_job_ask_overwrite(job, message) == KORVAN_VFS_JOB_RESPONSE_YES;
}

bool create_file(KorvanVfsJob* job, KorvanVfsPath* path, GError** error) {
  const char* failure_format = _("Failed to create empty file \"%s\"");
  bool exists = false;
  _korvan_vfs_job_try(job, [&](GError** reason) {
    if (create_empty(path))
      return true;
    exists = errno == EEXIST;
    return exists || fail(reason, failure_format, path);
  });

  const std::string question = format_text(_("The file \"%s\" already exists"),
                                           korvan_vfs_path_dup_display_name(path).c_str());
  if (!exists || !wants_overwrite(job, question.c_str()))
    return true;
  StandIn stand_in(path);
  return create_empty(stand_in.path()) ? stand_in.take_over(error)
                                       : fail(error, failure_format, path);
}

bool link_over(KorvanVfsPath* source, KorvanVfsPath* target, GError** error) {
  if (!check_replaceable(source, target, error))
    return false;
  StandIn stand_in(target);
  Error reason;
  if (_korvan_vfs_io_link(source, stand_in.path(), reason.out()))
    return stand_in.take_over(error);
  stand_in.reword(reason);
  return reason.propagate(error);
}

// The result is the link, or the file that stays in its place.
Ref<KorvanVfsPath> link_file(KorvanVfsJob* job, KorvanVfsPath* source, KorvanVfsPath* target,
                             GError** error) {
  Error reason;
  if (Ref<KorvanVfsPath> made = _korvan_vfs_io_link(source, target, reason.out()))
    return made;
  const bool settled =
      reason.matches(G_FILE_ERROR_EXIST)
          ? !wants_overwrite(job, reason.message()) || link_over(source, target, error)
          : reason.propagate(error);
  return settled ? share(target) : nullptr;
}

// Given a file and the flags for the *at() calls; sets errno.
using AttributeChange = std::function<bool(const char* file, int at_flags)>;

// A link that the user chose stands for what it points to. One that merely lies in the tree must
// not lead the change out of it.
bool change_attributes(KorvanVfsJob* job, KorvanVfsPath* root, bool recursive,
                       const char* failure_format, const AttributeChange& change, GError** error) {
  const RefList<KorvanVfsPath> roots{root};
  const auto paths = recursive ? collect_trees(job, roots, error) : roots;
  return paths && for_each_path(job, *paths, [&](KorvanVfsPath* path) {
           const std::string file = korvan_vfs_path_dup_string(path);
           _korvan_vfs_job_try(job, [&](GError** reason) {
             if (!change(file.c_str(), path == root ? 0 : AT_SYMLINK_NOFOLLOW))
               return errno == ENOENT || fail(reason, failure_format, path);
             _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_CHANGED, path);
             return true;
           });
           return true;
         });
}

} // namespace

bool list_folder(KorvanVfsJob* job, KorvanVfsPath* path, GError** error) {
  auto infos = _korvan_vfs_io_listdir(path, error, false);
  if (infos && !infos->empty() && _korvan_vfs_job_infos_ready(job, infos->get()))
    std::ignore = infos->release();
  return infos.has_value();
}

bool create_files(KorvanVfsJob* job, ListView<KorvanVfsPath> paths, GError** error) {
  if (!for_each_path(job, paths, [&](auto* path) { return create_file(job, path, error); }))
    return false;
  _korvan_vfs_job_new_files(job, paths);
  return true;
}

bool make_directories(KorvanVfsJob* job, ListView<KorvanVfsPath> paths, GError** error) {
  const auto make = [&](KorvanVfsPath* path) {
    return _korvan_vfs_io_mkdir(path, ACCESSPERMS, KORVAN_VFS_IO_FLAGS_NONE, error);
  };
  if (!for_each_path(job, paths, make))
    return false;
  _korvan_vfs_job_new_files(job, paths);
  return true;
}

bool link_files(KorvanVfsJob* job, ListView<KorvanVfsPath> sources, ListView<KorvanVfsPath> targets,
                GError** error) {
  RefList<KorvanVfsPath> links;
  auto target = targets.begin();
  const auto link = [&](KorvanVfsPath* source) {
    const Ref<KorvanVfsPath> made = link_file(job, source, *target++, error);
    if (made)
      links.push_back(made);
    return made != nullptr;
  };
  if (!for_each_path(job, sources, link))
    return false;
  for (; target != targets.end(); ++target)
    links.push_back(*target);
  _korvan_vfs_job_new_files(job, links);
  return true;
}

bool unlink_files(KorvanVfsJob* job, ListView<KorvanVfsPath> paths, GError** error) {
  const auto doomed = collect_trees(job, paths, error);
  return doomed && for_each_path(job, *doomed, [&](KorvanVfsPath* path) {
           if (!korvan_vfs_path_is_root(path))
             _korvan_vfs_job_try(job, [path](GError** reason) {
               return _korvan_vfs_io_remove(path, KORVAN_VFS_IO_FLAGS_IGNORE_ENOENT, reason);
             });
           else if (korvan_vfs_path_is_trash(path))
             _korvan_vfs_job_try(job, _korvan_vfs_trash_forget_stale_records);
           return true;
         });
}

bool change_modes(KorvanVfsJob* job, KorvanVfsPath* path, ModeChange for_folders,
                  ModeChange for_files, bool recursive, GError** error) {
  const auto change_mode = [&](const char* file, int at_flags) {
    struct stat status {};
    if (fstatat(AT_FDCWD, file, &status, at_flags) != 0)
      return false;
    const ModeChange& change = S_ISDIR(status.st_mode) ? for_folders : for_files;
    const mode_t mode = (change.mode | (status.st_mode & ~mode_t(change.mask))) & ALLPERMS;
    return S_ISLNK(status.st_mode) || fchmodat(AT_FDCWD, file, mode, at_flags) == 0;
  };
  return change_attributes(job, path, recursive, _("Failed to change permissions of \"%s\""),
                           change_mode, error);
}

bool change_owners(KorvanVfsJob* job, KorvanVfsPath* path, uid_t uid, gid_t gid, bool recursive,
                   GError** error) {
  const auto change_owner = [=](const char* file, int at_flags) {
    return fchownat(AT_FDCWD, file, uid, gid, at_flags) == 0;
  };
  const char* failure_format = uid == keep_id ? _("Failed to change file group of \"%s\"")
                                              : _("Failed to change file owner of \"%s\"");
  return change_attributes(job, path, recursive, failure_format, change_owner, error);
}
