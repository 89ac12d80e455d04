/*
 * Shows how a job is getting on and lets the user stop it. The job's signals drive the window:
 * messages go to the label, percentages to the bar, and questions and errors open as modal dialogs
 * over it. Setting a job replaces the whole set of handlers, and disposing of the dialog sets
 * none. Both ways to an end meet in the dialog's response: a finished job sends an accepting one,
 * and a refusing one from the user cancels the job.
 */
#include "window-and-dialogs/dialogs/korvan-progress-dialog.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-binding.h"
#include "window-and-dialogs/dialogs/dialog-parts.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/remaining-time.h"

namespace {

constexpr int default_width = 350;
constexpr guint heading_padding = 6;

// Monotonic time does not jump when the system clock is set, so elapsed times cannot turn
// negative.
gint64 clock_second() {
  return g_get_monotonic_time() / G_USEC_PER_SEC;
}

// GTK's own responses are negative, from NONE at -1 down to NO at -9. Without ACCEPT, OK and YES,
// this leaves NONE, REJECT, DELETE_EVENT, CANCEL, CLOSE and NO, so closing the window counts as a
// refusal.
bool is_refusal(int response) {
  return response <= GTK_RESPONSE_NONE && response >= GTK_RESPONSE_NO &&
         response != GTK_RESPONSE_ACCEPT && response != GTK_RESPONSE_OK &&
         response != GTK_RESPONSE_YES;
}

} // namespace

struct KorvanProgressDialog::State : StateOf<KorvanProgressDialog> {
  explicit State(KorvanProgressDialog* dialog) : StateOf(dialog) {
    gtk_dialog_add_button(self, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL);
    gtk_window_set_default_size(as<GtkWindow>(), default_width, -1);
    gtk_window_set_title(as<GtkWindow>(), "");
    // A long message loses its beginning, so the end of a path stays readable and the window is
    // not stretched.
    gtk_label_set_ellipsize(info_label, PANGO_ELLIPSIZE_START);
    gtk_progress_bar_set_text(progress_bar, " ");

    GtkTable* table = add_table(self, 6, 6, 5);
    attach_heading(table);
    attach_wide(table, GTK_WIDGET(info_label), 0, 2, 1);
    attach_wide(table, shown(progress_bar), 0, 2, 2);
  }

  static void class_init(Class* klass) {
    klass->response = method<&State::respond>;
    // With explicit notification, set_job alone announces the property, and setting the same job
    // again stays silent.
    install_properties<State>(
        klass, {{g_param_spec_object("job", "job", "job", korvan_vfs_job_get_type(),
                                     GParamFlags(param_readwrite | G_PARAM_EXPLICIT_NOTIFY)),
                 &State::job, &State::set_job}});
  }

  // The handlers capture this state, so they must go before it does. A repeated dispose finds no
  // job and returns at once.
  void dispose() { set_job(nullptr); }

  void attach_heading(GtkTable* table) const {
    auto* image = new_object<GtkWidget>(GTK_TYPE_IMAGE, "icon-size", GTK_ICON_SIZE_BUTTON);
    GtkWidget* title = styled_label("", korvan_pango_attr_list_big());
    const GtkAttachOptions grow = GTK_EXPAND | GTK_FILL;
    gtk_table_attach(table, shown(image), 0, 1, 0, 1, GTK_FILL, grow, 0, heading_padding);
    gtk_table_attach(table, title, 1, 2, 0, 1, grow, grow, 0, heading_padding);
    // The heading copies the window's icon and title, so callers set those on the window and
    // nothing here.
    vyo_binding_new(self, "icon-name", image, "icon-name");
    vyo_binding_new(self, "title", title, "label");
  }

  void set_job(KorvanVfsJob* new_job) {
    if (job == new_job)
      return;
    // The old handlers go while the old job is still referenced. Only then is the job replaced,
    // and a null one leaves nothing connected.
    job_handlers.clear();
    job = share(new_job);
    if (job)
      follow_job();
    notify("job");
  }

  // The dialog may be destroyed while a question is open, so nothing touches it afterwards.
  void follow_job() {
    // The user's answer is the handler's return value and so travels back to the job that asked.
    job_handlers +=
        connect_signal(job, "ask", [this](const char* message, KorvanVfsJobResponse choices) {
          return korvan_dialogs_show_job_ask(shown(self), message, choices);
        });
    job_handlers +=
        connect_signal(job, "ask-replace", [this](KorvanVfsInfo* source, KorvanVfsInfo* target) {
          return korvan_dialogs_show_job_ask_replace(shown(self), source, target);
        });
    job_handlers += connect_signal(
        job, "error", [this](GError* error) { korvan_dialogs_show_job_error(shown(self), error); });
    // ACCEPT is not a refusal, so respond() does not cancel a job that has just finished.
    job_handlers +=
        connect_signal(job, "finished", [this] { gtk_dialog_response(self, GTK_RESPONSE_ACCEPT); });
    job_handlers += connect_signal(
        job, "info-message", [this](const char* text) { gtk_label_set_text(info_label, text); });
    job_handlers += connect_signal(job, "percent", [this](double percent) { advance(percent); });
  }

  void advance(double percent) {
    gtk_progress_bar_set_fraction(progress_bar, percent / 100);
    const gint64 now = clock_second();
    // The bar moves with each signal, but the text changes at most once per clock second. Signals
    // in seconds 10, 10 and 11 refresh it on the first and the third.
    if (std::exchange(estimated_at, now) != now)
      gtk_progress_bar_set_text(progress_bar,
                                remaining_time_text(double(now - started_at), percent).c_str());
  }

  void respond(int response) const {
    // The job is cancelled before the inherited handler runs. The parent class may have no
    // handler, hence the test below.
    if (job && is_refusal(response))
      korvan_vfs_job_cancel(job);
    if (const auto inherited = parent_class<GtkDialogClass>()->response)
      inherited(self, response);
  }

  GtkLabel* info_label = GTK_LABEL(aligned_label(""));
  GtkProgressBar* progress_bar = GTK_PROGRESS_BAR(gtk_progress_bar_new());
  Ref<KorvanVfsJob> job;
  Connections job_handlers;
  // Counted from the making of the dialog, also when the job is set later.
  const gint64 started_at = clock_second();
  gint64 estimated_at = 0;
};

GType korvan_progress_dialog_get_type() {
  static const GType type =
      register_type<KorvanProgressDialog>("KorvanProgressDialog", GTK_TYPE_DIALOG);
  return type;
}

GtkWidget* korvan_progress_dialog_new() {
  return korvan_progress_dialog_new_with_job(nullptr);
}

GtkWidget* korvan_progress_dialog_new_with_job(KorvanVfsJob* job) {
  return new_object<GtkWidget>(korvan_progress_dialog_get_type(), "job", job);
}

KorvanVfsJob* korvan_progress_dialog_get_job(KorvanProgressDialog* dialog) {
  g_return_val_if_fail(KORVAN_IS_PROGRESS_DIALOG(dialog), nullptr);
  // The dialog keeps its reference, so a caller that needs the job beyond the next change must
  // take its own.
  return dialog->state->job;
}

void korvan_progress_dialog_set_job(KorvanProgressDialog* dialog, KorvanVfsJob* job) {
  g_return_if_fail(KORVAN_IS_PROGRESS_DIALOG(dialog));
  g_return_if_fail(job == nullptr || KORVAN_VFS_IS_JOB(job));
  dialog->state->set_job(job);
}
