// KorvanVfsSimpleJob: a job that runs one function.
#pragma once

#include "vfs/jobs/job-worker.h"

struct KorvanVfsSimpleJob : KorvanVfsInteractiveJob {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsSimpleJob, korvan_vfs_simple_job, KORVAN_VFS, SIMPLE_JOB)

// Runs in the worker thread. A failure is reported through "error".
using KorvanVfsSimpleJobFunc = std::function<bool(KorvanVfsJob* job, GError** error)>;

Ref<KorvanVfsJob> korvan_vfs_simple_job_launch(KorvanVfsSimpleJobFunc function);
