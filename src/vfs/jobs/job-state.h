// The inside of KorvanVfsJob, shared by the engine and the worker's helpers.
#pragma once

#include "vfs/jobs/job-worker.h"

#include <atomic>
#include <vector>

constexpr KorvanVfsJobResponse overwrite_choices =
    KORVAN_VFS_JOB_RESPONSE_YES | KORVAN_VFS_JOB_RESPONSE_YES_ALL | KORVAN_VFS_JOB_RESPONSE_NO |
    KORVAN_VFS_JOB_RESPONSE_NO_ALL | KORVAN_VFS_JOB_RESPONSE_CANCEL;

struct KorvanVfsJob::State : StateOf<KorvanVfsJob> {
  using StateOf::StateOf;
  static void class_init(Class* klass);

  struct Signals {
    guint ask, ask_replace, error, finished, info_message, infos_ready, new_files, percent;
  };
  static inline Signals signals;

  struct Notification {
    guint signal;
    std::function<void()> emit;
  };

  // Replaces the signal's undelivered notification, if there is one.
  void post(Notification notification);

  std::atomic<bool> cancelled = false;

  // Under the engine's lock.
  bool running = false;
  std::vector<Notification> notifications;
  const std::function<void()>* pending_call = nullptr;

  // The worker's own.
  std::optional<KorvanVfsJobResponse> overwrite_answer;
  bool skip_all = false;
  size_t total_paths = 0;
  size_t processed_paths = 0;
};
