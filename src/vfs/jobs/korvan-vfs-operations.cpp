/*
 * Turns a request for a file operation into a running job. Calls that have a list version wrap
 * their path in a one-element list and go through it, so the checks sit in one place. Those run in
 * the calling thread, where a refused path gives null and sets `error`; what fails later, in the
 * worker thread, arrives through the job's signals. Copies and moves become transfer jobs, counts
 * a deep count job, and the rest simple jobs around a worker function.
 */
#include "vfs/jobs/korvan-vfs-operations.h"

#include "vfs/jobs/korvan-vfs-deep-count-job.h"
#include "vfs/jobs/korvan-vfs-simple-job.h"
#include "vfs/jobs/korvan-vfs-transfer-job.h"
#include "vfs/jobs/simple-workers.h"
#include "vfs/system/korvan-vfs-util.h"

namespace {

using Paths = RefList<KorvanVfsPath>;

// A null job, from a constructor that refused its arguments, passes through unlaunched, so callers
// need no test of their own.
Ref<KorvanVfsJob> launched(Ref<KorvanVfsJob> job) {
  if (job)
    korvan_vfs_job_launch(job);
  return job;
}

Ref<KorvanVfsJob> launch_over(ListView<KorvanVfsPath> path_list,
                              bool (*worker)(KorvanVfsJob*, ListView<KorvanVfsPath>, GError**)) {
  // The closure owns a list of its own, since the worker may still run after this call has
  // returned and the caller's list has gone.
  return korvan_vfs_simple_job_launch(
      [worker, paths = Paths(path_list)](KorvanVfsJob* job, GError** error) {
        return worker(job, paths, error);
      });
}

Ref<KorvanVfsJob> launch_change_owners(KorvanVfsPath* path, uid_t uid, gid_t gid, bool recursive,
                                       GError** error) {
  if (!_korvan_vfs_check_only_local(Paths{path}, error))
    return nullptr;
  // The path needs a counted reference, as a copied pointer would not keep it alive. The worker
  // reports to `failure`, since the caller's `error` may be out of scope by then.
  return korvan_vfs_simple_job_launch([=, root = share(path)](KorvanVfsJob* job, GError** failure) {
    return change_owners(job, root, uid, gid, recursive, failure);
  });
}

} // namespace

// There is no `error` to set, so a folder that cannot be read still yields a job, which then fails
// through "error". An empty folder emits no "infos-ready".
Ref<KorvanVfsJob> korvan_vfs_listdir(KorvanVfsPath* path) {
  return korvan_vfs_simple_job_launch([folder = share(path)](KorvanVfsJob* job, GError** error) {
    return list_folder(job, folder, error);
  });
}

Ref<KorvanVfsJob> korvan_vfs_create_file(KorvanVfsPath* path, GError** error) {
  g_return_val_if_fail(path != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return korvan_vfs_create_files(Paths{path}, error);
}

// A file that already exists is replaced only if the user agrees; otherwise it stays and the job
// goes on to the next path.
Ref<KorvanVfsJob> korvan_vfs_create_files(ListView<KorvanVfsPath> path_list, GError** error) {
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return _korvan_vfs_check_only_local(path_list, error) ? launch_over(path_list, create_files)
                                                        : nullptr;
}

Ref<KorvanVfsJob> korvan_vfs_make_directory(KorvanVfsPath* path, GError** error) {
  g_return_val_if_fail(path != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return korvan_vfs_make_directories(Paths{path}, error);
}

// The first folder that cannot be made ends the job through "error": given a, b and c, a failure
// at b leaves a in place, does not try c and emits no "new-files".
Ref<KorvanVfsJob> korvan_vfs_make_directories(ListView<KorvanVfsPath> path_list, GError** error) {
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return _korvan_vfs_check_only_local(path_list, error) ? launch_over(path_list, make_directories)
                                                        : nullptr;
}

Ref<KorvanVfsJob> korvan_vfs_copy_file(KorvanVfsPath* source_path, KorvanVfsPath* target_path,
                                       GError** error) {
  g_return_val_if_fail(source_path != nullptr, nullptr);
  g_return_val_if_fail(target_path != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return korvan_vfs_copy_files(Paths{source_path}, Paths{target_path}, error);
}

Ref<KorvanVfsJob> korvan_vfs_copy_files(ListView<KorvanVfsPath> source_path_list,
                                        ListView<KorvanVfsPath> target_path_list, GError** error) {
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  // `false` asks for a copy, `true` below for a move. Lists of unequal length count as a caller's
  // mistake and return null with `error` unset, while a refused path sets it.
  return launched(korvan_vfs_transfer_job_new(source_path_list, target_path_list, false, error));
}

Ref<KorvanVfsJob> korvan_vfs_move_file(KorvanVfsPath* source_path, KorvanVfsPath* target_path,
                                       GError** error) {
  g_return_val_if_fail(source_path != nullptr, nullptr);
  g_return_val_if_fail(target_path != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return korvan_vfs_move_files(Paths{source_path}, Paths{target_path}, error);
}

Ref<KorvanVfsJob> korvan_vfs_move_files(ListView<KorvanVfsPath> source_path_list,
                                        ListView<KorvanVfsPath> target_path_list, GError** error) {
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return launched(korvan_vfs_transfer_job_new(source_path_list, target_path_list, true, error));
}

Ref<KorvanVfsJob> korvan_vfs_link_file(KorvanVfsPath* source_path, KorvanVfsPath* target_path,
                                       GError** error) {
  // A root on either side counts as a caller's mistake too, so null comes back without `error`
  // being set.
  g_return_val_if_fail(!korvan_vfs_path_is_root(source_path), nullptr);
  g_return_val_if_fail(!korvan_vfs_path_is_root(target_path), nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return korvan_vfs_link_files(Paths{source_path}, Paths{target_path}, error);
}

Ref<KorvanVfsJob> korvan_vfs_link_files(ListView<KorvanVfsPath> source_path_list,
                                        ListView<KorvanVfsPath> target_path_list, GError** error) {
  // The worker steps through the targets once per source without looking for their end, so unequal
  // counts must not get past this point.
  g_return_val_if_fail(source_path_list.count() == target_path_list.count(), nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  // The second check runs only if the first has passed, so `error` is not set twice, which GLib
  // forbids.
  if (!_korvan_vfs_check_plain_names(source_path_list, error) ||
      !_korvan_vfs_check_plain_names(target_path_list, error))
    return nullptr;
  return korvan_vfs_simple_job_launch(
      [sources = Paths(source_path_list), targets = Paths(target_path_list)](KorvanVfsJob* job,
                                                                             GError** failure) {
        return link_files(job, sources, targets, failure);
      });
}

Ref<KorvanVfsJob> korvan_vfs_unlink_file(KorvanVfsPath* path, GError** error) {
  g_return_val_if_fail(path != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return korvan_vfs_unlink_files(Paths{path}, error);
}

Ref<KorvanVfsJob> korvan_vfs_unlink_files(ListView<KorvanVfsPath> path_list, GError** error) {
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  // There is no local-only check here, because the worker also removes entries of the trash, and
  // empties it when given its root.
  return _korvan_vfs_check_plain_names(path_list, error) ? launch_over(path_list, unlink_files)
                                                         : nullptr;
}

// A mask is cleared before its mode is set: with dir_mask 0077 and dir_mode 0050, a folder of 0755
// goes to 0700 and then 0750. A mask and mode of 0 keep the permissions, so a call can change
// folders alone or files alone.
Ref<KorvanVfsJob> korvan_vfs_change_mode(KorvanVfsPath* path, KorvanVfsFileMode dir_mask,
                                         KorvanVfsFileMode dir_mode, KorvanVfsFileMode file_mask,
                                         KorvanVfsFileMode file_mode, bool recursive,
                                         GError** error) {
  g_return_val_if_fail(path != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  if (!_korvan_vfs_check_only_local(Paths{path}, error))
    return nullptr;
  return korvan_vfs_simple_job_launch([=, root = share(path)](KorvanVfsJob* job, GError** failure) {
    return change_modes(job, root, {dir_mask, dir_mode}, {file_mask, file_mode}, recursive,
                        failure);
  });
}

Ref<KorvanVfsJob> korvan_vfs_change_group(KorvanVfsPath* path, gid_t gid, bool recursive,
                                          GError** error) {
  g_return_val_if_fail(path != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  // keep_id leaves the owner as it is, and also makes change_owners word its failures as a change
  // of group.
  return launch_change_owners(path, keep_id, gid, recursive, error);
}

Ref<KorvanVfsJob> korvan_vfs_change_owner(KorvanVfsPath* path, uid_t uid, bool recursive,
                                          GError** error) {
  g_return_val_if_fail(path != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return launch_change_owners(path, uid, keep_id, recursive, error);
}

Ref<KorvanVfsJob> korvan_vfs_deep_count(KorvanVfsPath* path, KorvanVfsDeepCountFlags flags,
                                        GError** error) {
  g_return_val_if_fail(path != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  // No path is turned away beforehand, so trouble in reading it shows up in the job's signals.
  return launched(korvan_vfs_deep_count_job_new(path, flags));
}
