#include "vfs/jobs/simple-workers.h"

#include "base/kit.h"
#include "vfs/io/file-identity.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/io/korvan-vfs-trash-ops.h"
#include "vfs/io/stand-in.h"
#include "vfs/io/tree-walk.h"
#include "vfs/jobs/job-state.h"
#include "vfs/jobs/made-names.h"
#include "vfs/system/korvan-vfs-util.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Each tree comes before those of the roots before it, and in each, every node comes after all of
// its descendants.
std::optional<std::vector<TreeWalk>> collect_trees(KorvanVfsJob* job, ListView<KorvanVfsPath> roots,
                                                   bool follow_roots,
                                                   TreeWalk::AtMountPoints at_mount_points,
                                                   GError** error) {
  _korvan_vfs_job_info_message(job, _("Preparing..."));
  std::vector<TreeWalk> trees;
  size_t total = 0;
  for (KorvanVfsPath* root : roots) {
    if (korvan_vfs_job_cancelled(job))
      break;
    auto tree =
        TreeWalk::collect(root, follow_roots, at_mount_points, &job->state->cancelled, error);
    if (!tree)
      return std::nullopt;
    total += tree->size();
    trees.push_back(std::move(*tree));
  }
  std::ranges::reverse(trees);
  _korvan_vfs_job_set_total_paths(job, total);
  return trees;
}

// Given the folder that holds the node; sets the error.
using NodeWork = std::function<bool(const WalkNode& node, int folder, GError** error)>;

// Announces each node and works on it, asking whether to skip what fails, until the job is
// cancelled. A folder that was not reached again is left alone, and is the error of its own.
bool for_each_node(KorvanVfsJob* job, const std::vector<TreeWalk>& trees,
                   const char* failure_format, const NodeWork& work) {
  const auto visit = [&](const WalkNode& node, int folder, const Error& unreached) {
    if (korvan_vfs_job_cancelled(job))
      return false;
    _korvan_vfs_job_process_path(job, node.path);
    if (unreached) {
      const std::string about =
          format_text(failure_format, korvan_vfs_path_dup_display_name(node.path).c_str());
      _korvan_vfs_job_ask_skip(job, (about + ": " + unreached.message()).c_str());
      return true;
    }
    _korvan_vfs_job_try(job, [&](GError** reason) { return work(node, folder, reason); });
    return true;
  };
  return std::ranges::all_of(trees, [&](const TreeWalk& tree) { return tree.visit(visit); }) ||
         korvan_vfs_job_cancelled(job);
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

// Given a folder, a name within it and the flags for the *at() calls; sets errno.
using AttributeChange = std::function<bool(int folder, const char* name, int at_flags)>;

// A link that the user chose stands for what it points to. One that merely lies in the tree must
// not lead the change out of it.
bool change_attributes(KorvanVfsJob* job, KorvanVfsPath* root, bool recursive,
                       const char* failure_format, const AttributeChange& change, GError** error) {
  const auto change_node = [&](const WalkNode& node, int folder, GError** reason) {
    const bool is_root = node.path.get() == root;
    if (change(folder, node.name.c_str(), is_root ? 0 : AT_SYMLINK_NOFOLLOW)) {
      _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_CHANGED, node.path);
      return true;
    }
    return errno == ENOENT || fail(reason, failure_format, node.path);
  };
  if (recursive) {
    const auto trees = collect_trees(job, RefList<KorvanVfsPath>{root}, true,
                                     TreeWalk::AtMountPoints::go_on, error);
    return trees && for_each_node(job, *trees, failure_format, change_node);
  }

  const std::string file = korvan_vfs_path_dup_string(root);
  _korvan_vfs_job_set_total_paths(job, 1);
  _korvan_vfs_job_process_path(job, root);
  _korvan_vfs_job_try(job, [&](GError** reason) {
    return change_node({share(root), file}, AT_FDCWD, reason);
  });
  return true;
}

bool remove_node(const WalkNode& node, int folder, ThumbnailSweep& thumbnails, GError** error) {
  // The trash forgets the entry along with its object.
  if (is_trash_entry(node.path))
    return _korvan_vfs_io_remove(node.path, KORVAN_VFS_IO_FLAGS_IGNORE_ENOENT, error);
  Error reason;
  if (!_korvan_vfs_io_remove_at(folder, node, false, reason.out()))
    return reason.matches(G_FILE_ERROR_NOENT) || reason.propagate(error);
  thumbnails.remove_for(node.path);
  _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_DELETED, node.path);
  return true;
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

// Replacing a link that this job has just made would undo its own work, so that pair fails alone.
bool refuse_made(KorvanVfsJob* job, KorvanVfsPath* source, KorvanVfsPath* target) {
  const std::string name = _korvan_vfs_io_display_location(target);
  const std::string message =
      format_text(_("Failed to link \"%s\" to \"%s\""),
                  _korvan_vfs_io_display_location(source).c_str(), name.c_str()) +
      ": " + format_text(_("\"%s\" was put there by this same operation"), name.c_str());
  _korvan_vfs_job_ask_skip(job, message.c_str());
  return true;
}

bool link_files(KorvanVfsJob* job, ListView<KorvanVfsPath> sources, ListView<KorvanVfsPath> targets,
                GError** error) {
  RefList<KorvanVfsPath> links;
  MadeNames made_names;
  auto target = targets.begin();
  const auto link = [&](KorvanVfsPath* source) {
    KorvanVfsPath* wanted = *target++;
    if (made_names.contains(wanted))
      return refuse_made(job, source, wanted);
    const Ref<KorvanVfsPath> made = link_file(job, source, wanted, error);
    if (made) {
      made_names.add(made);
      links.push_back(made);
    }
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
  // A record that appears once the emptying has begun, even while the trash is still being read,
  // may be of an object on its way into the trash.
  const bool empties_trash = std::ranges::any_of(paths, [](KorvanVfsPath* path) {
    return korvan_vfs_path_is_trash(path) && korvan_vfs_path_is_root(path);
  });
  TrashRecords records = empties_trash ? _korvan_vfs_trash_list_records() : TrashRecords();
  const auto doomed = collect_trees(job, paths, false, TreeWalk::AtMountPoints::stop, error);
  if (!doomed)
    return false;
  ThumbnailSweep thumbnails;
  return for_each_node(job, *doomed, _("Failed to remove \"%s\""),
                       [&](const WalkNode& node, int folder, GError** reason) {
                         if (!korvan_vfs_path_is_root(node.path)) {
                           if (!remove_node(node, folder, thumbnails, reason))
                             return false;
                           _korvan_vfs_trash_unlist_record(records, node.path);
                           return true;
                         }
                         // Emptying the trash also forgets the records whose objects have gone.
                         return !korvan_vfs_path_is_trash(node.path) ||
                                _korvan_vfs_trash_forget_stale_records(records, reason);
                       });
}

bool change_modes(KorvanVfsJob* job, KorvanVfsPath* path, ModeChange for_folders,
                  ModeChange for_files, bool recursive, GError** error) {
  const auto change_mode = [&](int folder, const char* name, int at_flags) {
    struct stat status {};
    if (fstatat(folder, name, &status, at_flags) != 0)
      return false;
    const ModeChange& change = S_ISDIR(status.st_mode) ? for_folders : for_files;
    const mode_t mode = (change.mode | (status.st_mode & ~mode_t(change.mask))) & ALLPERMS;
    // Should the entry be swapped for a link meanwhile, this fails rather than follow it.
    return S_ISLNK(status.st_mode) || fchmodat(folder, name, mode, at_flags) == 0;
  };
  return change_attributes(job, path, recursive, _("Failed to change permissions of \"%s\""),
                           change_mode, error);
}

bool change_owners(KorvanVfsJob* job, KorvanVfsPath* path, uid_t uid, gid_t gid, bool recursive,
                   GError** error) {
  const auto change_owner = [=](int folder, const char* name, int at_flags) {
    return fchownat(folder, name, uid, gid, at_flags) == 0;
  };
  const char* failure_format = uid == keep_id ? _("Failed to change file group of \"%s\"")
                                              : _("Failed to change file owner of \"%s\"");
  return change_attributes(job, path, recursive, failure_format, change_owner, error);
}
