// What a job's worker thread calls to talk to the GUI thread.
#pragma once

#include "base/error.h"
#include "base/list.h"
#include "base/signal.h"
#include "vfs/jobs/korvan-vfs-job.h"
#include "vfs/paths/korvan-vfs-path.h"

#include <functional>

// The common parent of the jobs that may ask questions.
struct KorvanVfsInteractiveJob : KorvanVfsJob {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsInteractiveJob, korvan_vfs_interactive_job, KORVAN_VFS, INTERACTIVE_JOB)

// Has the GUI thread run the function, and waits for that.
void _korvan_vfs_job_call(KorvanVfsJob* job, const std::function<void()>& function);

// For a signal with a result, the last argument is where to store it.
template <typename... Arguments>
void _korvan_vfs_job_emit(KorvanVfsJob* job, guint signal, const Arguments&... arguments) {
  _korvan_vfs_job_call(job, [&] { emit(job, signal, arguments...); });
}

// These two do not wait.
void _korvan_vfs_job_info_message(KorvanVfsJob* job, std::string message);
void _korvan_vfs_job_percent(KorvanVfsJob* job, double percent);

// Progress by the count of paths: announce each one before it is worked on.
void _korvan_vfs_job_set_total_paths(KorvanVfsJob* job, ListView<KorvanVfsPath> paths);
void _korvan_vfs_job_set_total_paths(KorvanVfsJob* job, size_t count);
void _korvan_vfs_job_process_path(KorvanVfsJob* job, KorvanVfsPath* path);

// An interruption is the user's own doing and is not reported.
void _korvan_vfs_job_error(KorvanVfsJob* job, const Error& error);
// Whether a handler took the list over.
bool _korvan_vfs_job_infos_ready(KorvanVfsJob* job, GList* infos);
// Waits for the monitor first, so that the receivers already know the files.
void _korvan_vfs_job_new_files(KorvanVfsJob* job, ListView<KorvanVfsPath> paths);

// The answers "to all" are remembered and come back as a plain yes or no. Cancel cancels the job,
// and a cancelled job asks nothing more.
KorvanVfsJobResponse _korvan_vfs_job_ask_overwrite(KorvanVfsJob* job, const char* message);
KorvanVfsJobResponse _korvan_vfs_job_ask_skip(KorvanVfsJob* job, const char* message);
// No if the source has vanished meanwhile, and retry if the target has.
KorvanVfsJobResponse _korvan_vfs_job_ask_replace(KorvanVfsJob* job, KorvanVfsPath* source,
                                                 KorvanVfsPath* target);

// Repeats a step that fails for as long as the user chooses to retry rather than skip it.
void _korvan_vfs_job_try(KorvanVfsJob* job, const std::function<bool(GError**)>& step);
