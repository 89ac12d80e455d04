// KorvanVfsJob: a file operation that runs on a worker thread, as the GUI thread sees it.
//
// Signals, all emitted in the GUI thread:
//   "ask" (const char* message, KorvanVfsJobResponse choices) -> KorvanVfsJobResponse
//   "ask-replace" (KorvanVfsInfo* source, KorvanVfsInfo* target) -> KorvanVfsJobResponse
//   "error" (GError*)
//   "finished" ()
//   "info-message" (const char* message)
//   "infos-ready" (GList* infos) -> bool; a handler that returns true owns the list and its infos
//   "new-files" (GList* paths)
//   "percent" (double)
//
// Of "info-message" and "percent" only the latest arrives. For the others the worker waits, so
// their handlers may run a dialog. A question that nobody answers cancels the job.
#pragma once

#include "base/object.h"
#include "vfs/info/korvan-vfs-info.h"

struct KorvanVfsJob;

struct KorvanVfsJobClass : GObjectClass {
  // The work itself, run by a thread of the pool.
  void (*execute)(KorvanVfsJob* job);
  KorvanVfsJobResponse (*ask)(KorvanVfsJob* job, const char* message, KorvanVfsJobResponse choices);
  KorvanVfsJobResponse (*ask_replace)(KorvanVfsJob* job, KorvanVfsInfo* source,
                                      KorvanVfsInfo* target);
};

struct KorvanVfsJob : GObject {
  using Class = KorvanVfsJobClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsJob, korvan_vfs_job, KORVAN_VFS, JOB)

// No signal is emitted before the main loop runs again, so handlers may be connected afterwards.
// The job keeps itself alive until it has finished.
KorvanVfsJob* korvan_vfs_job_launch(KorvanVfsJob* job);

// Both may be called from any thread.
void korvan_vfs_job_cancel(KorvanVfsJob* job);
bool korvan_vfs_job_cancelled(const KorvanVfsJob* job);

void _korvan_vfs_job_init();
// Runs the main loop until every launched job has finished.
void _korvan_vfs_job_shutdown();
