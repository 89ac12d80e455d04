/*
 * Checks two path lists in the caller's thread and joins them into pairs, which execute() hands to
 * run_transfer in the worker thread. The job is created only once the checks have passed. Its
 * state has to be complete before the launch, as execute() reads it without a lock.
 */
#include "vfs/jobs/korvan-vfs-transfer-job.h"

#include "base/kit.h"
#include "vfs/jobs/transfer.h"
#include "vfs/system/korvan-vfs-util.h"

#include <algorithm>
#include <cerrno>

struct KorvanVfsTransferJob::State : StateOf<KorvanVfsTransferJob> {
  using StateOf::StateOf;

  static void class_init(Class* klass) { klass->execute = method<&State::execute>; }

  void execute() { run_transfer(self, pairs, move); }

  std::vector<TransferPair> pairs;
  bool move = false;
};

GType korvan_vfs_transfer_job_get_type() {
  static const GType type = register_type<KorvanVfsTransferJob>(
      "KorvanVfsTransferJob", korvan_vfs_interactive_job_get_type());
  return type;
}

bool _korvan_vfs_check_plain_names(ListView<KorvanVfsPath> paths, GError** error) {
  const auto has_dot_name = [](KorvanVfsPath* path) {
    return is_dot_name(korvan_vfs_path_get_name(path));
  };
  // An empty list passes. One dot name among many plain ones refuses the whole list with EINVAL.
  return std::ranges::none_of(paths, has_dot_name) || set_errno_error(error, EINVAL);
}

Ref<KorvanVfsJob> korvan_vfs_transfer_job_new(ListView<KorvanVfsPath> source_path_list,
                                              ListView<KorvanVfsPath> target_path_list, bool move,
                                              GError** error) {
  g_return_val_if_fail(source_path_list.count() == target_path_list.count(), nullptr);

  // Sources are checked in full before targets, and the first problem returns, so a root among the
  // sources is reported as not supported even if a target is named "..".
  for (const ListView<KorvanVfsPath>& paths : {source_path_list, target_path_list}) {
    if (std::ranges::any_of(paths, korvan_vfs_path_is_root)) {
      _korvan_vfs_set_error_not_supported(error);
      return nullptr;
    }
    if (!_korvan_vfs_check_plain_names(paths, error))
      return nullptr;
  }

  auto job = adopt(new_object<KorvanVfsTransferJob>(korvan_vfs_transfer_job_get_type()));
  job->state->move = move;
  auto target = target_path_list.begin();
  // `target` moves on once per source with no test for its end, relying on the equal counts
  // checked above.
  for (KorvanVfsPath* source : source_path_list)
    job->state->pairs.push_back({share(source), share(*target++)});
  return job;
}
