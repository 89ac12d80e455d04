// PermissionJobs: the changes of mode and group that are under way, and their progress bar.
#pragma once

#include "base/signal.h"
#include "vfs/jobs/korvan-vfs-job.h"
#include "widgets/kit/toolkit.h"

#include <functional>
#include <map>

class PermissionJobs {
public:
  // `ended` is called after each job, whether it succeeded, failed or was stopped.
  explicit PermissionJobs(std::function<void()> ended);
  PermissionJobs(const PermissionJobs&) = delete;
  PermissionJobs& operator=(const PermissionJobs&) = delete;

  // The bar with its stop button, hidden until a job has something to tell.
  GtkWidget* widget() const { return row_; }

  void add(KorvanVfsJob* job, bool recursive);
  bool any_recursive() const;
  void cancel_all();

private:
  struct Running {
    Ref<KorvanVfsJob> job;
    bool recursive;
    Connections handlers = {};
  };

  KorvanVfsJobResponse ask(const char* question, KorvanVfsJobResponse choices) const;
  void report(const GError* error) const;
  void show_percent(double percent) const;
  void finish(KorvanVfsJob* job);
  void stop();

  std::function<void()> ended_;
  GtkProgressBar* bar_;
  GtkWidget* row_;
  std::map<KorvanVfsJob*, Running> running_;
};
