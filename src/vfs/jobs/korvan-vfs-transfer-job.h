// KorvanVfsTransferJob: copies or moves trees, pair by pair.
#pragma once

#include "vfs/jobs/job-worker.h"

struct KorvanVfsTransferJob : KorvanVfsInteractiveJob {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsTransferJob, korvan_vfs_transfer_job, KORVAN_VFS, TRANSFER_JOB)

// The job is not launched yet. Roots are refused, and so are the names "." and "..".
Ref<KorvanVfsJob> korvan_vfs_transfer_job_new(ListView<KorvanVfsPath> source_path_list,
                                              ListView<KorvanVfsPath> target_path_list, bool move,
                                              GError** error);

// Fails for the names "." and "..", which stand for another folder than they seem to.
bool _korvan_vfs_check_plain_names(ListView<KorvanVfsPath> paths, GError** error);
