// KorvanVfsDeepCountJob: counts the files, folders and bytes of a tree.
#pragma once

#include "vfs/jobs/korvan-vfs-job.h"
#include "vfs/paths/korvan-vfs-path.h"

struct KorvanVfsDeepCountJob : KorvanVfsJob {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsDeepCountJob, korvan_vfs_deep_count_job, KORVAN_VFS, DEEP_COUNT_JOB)

// The job is not launched yet.
Ref<KorvanVfsJob> korvan_vfs_deep_count_job_new(KorvanVfsPath* path, KorvanVfsDeepCountFlags flags);
