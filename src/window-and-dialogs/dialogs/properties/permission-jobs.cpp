/*
 * Tracks running permission jobs and reflects them in one shared row with a bar and a stop button.
 * Each job's handlers live in its map entry, so removing the entry also disconnects them. Jobs
 * leave singly through finish, or together through stop or cancel_all.
 */
#include "window-and-dialogs/dialogs/properties/permission-jobs.h"

#include "base/i18n.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/messages.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

#include <algorithm>

PermissionJobs::PermissionJobs(std::function<void()> ended)
    : ended_(std::move(ended)), bar_(GTK_PROGRESS_BAR(gtk_progress_bar_new())) {
  gtk_progress_bar_set_text(bar_, _("Please wait..."));
  GtkWidget* stop_button =
      image_button(GTK_STOCK_CANCEL, GTK_ICON_SIZE_MENU,
                   _("Stop applying permissions recursively."), [this] { stop(); });
  row_ = hbox(6, {expanding(shown(bar_)), stop_button});
  gtk_widget_hide(row_);
}

void PermissionJobs::add(KorvanVfsJob* job, bool recursive) {
  Connections& handlers =
      running_.emplace(job, Running{share(job), recursive}).first->second.handlers;
  handlers +=
      connect_signal(job, "ask", [this](const char* question, KorvanVfsJobResponse choices) {
        return ask(question, choices);
      });
  handlers += connect_signal(job, "error", [this](GError* error) { report(error); });
  handlers += connect_signal(job, "finished", [this, job] { finish(job); });
  // A job that is not recursive does not move the bar, so it brings up the row only to ask or to
  // report an error.
  if (recursive)
    handlers += connect_signal(job, "percent", [this](double percent) { show_percent(percent); });
  gtk_progress_bar_set_fraction(bar_, 0);
}

bool PermissionJobs::any_recursive() const {
  return std::ranges::any_of(running_, [](const auto& entry) { return entry.second.recursive; });
}

// Neither hides the row nor calls ended_, unlike stop, which does both and calls ended_ once
// however many jobs it cancelled.
void PermissionJobs::cancel_all() {
  for (const auto& entry : running_)
    korvan_vfs_job_cancel(entry.first);
  running_.clear();
}

KorvanVfsJobResponse PermissionJobs::ask(const char* question, KorvanVfsJobResponse choices) const {
  gtk_widget_show(row_);
  GtkWindow* parent = window_around(row_);
  // Without a window to put the question over, the job is told to cancel.
  return parent ? korvan_dialogs_show_job_ask(parent, question, choices)
                : KORVAN_VFS_JOB_RESPONSE_CANCEL;
}

void PermissionJobs::report(const GError* error) const {
  gtk_widget_show(row_);
  korvan_dialogs_show_job_error(window_around(row_), error);
}

void PermissionJobs::show_percent(double percent) const {
  // Jobs report 0 to 100 while GTK wants 0 to 1, so 45 becomes 0.45 and 130 is held at 1.
  gtk_progress_bar_set_fraction(bar_, std::clamp(percent / 100, 0.0, 1.0));
  gtk_widget_show(row_);
}

void PermissionJobs::finish(KorvanVfsJob* job) {
  // Erased before ended_ runs, so any_recursive no longer counts this job when the owner asks.
  running_.erase(job);
  if (running_.empty())
    gtk_widget_hide(row_);
  ended_();
}

void PermissionJobs::stop() {
  cancel_all();
  gtk_widget_hide(row_);
  ended_();
}
