#include "window-and-dialogs/renamer/korvan-renamer-progress.h"

#include "base/kit.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/messages.h"

namespace {

// Painting the bar takes far longer than renaming a file.
constexpr gint64 repaint_microseconds = 40'000;

constexpr int response_revert = GTK_RESPONSE_REJECT;
constexpr int response_skip = GTK_RESPONSE_ACCEPT;

} // namespace

struct KorvanRenamerProgress::State : StateOf<KorvanRenamerProgress> {
  explicit State(KorvanRenamerProgress* progress) : StateOf(progress) {
    gtk_alignment_set(self, align_centre, align_centre, 1, 0);
    gtk_container_add(as<GtkContainer>(), shown(bar));
  }

  void dispose() { cancel(); }

  void run(RenamerPairs pairs) {
    const Ref<KorvanRenamerProgress> keep = share(self);
    to_do = std::move(pairs);
    reverting = false;
    next_repaint = 0;

    loop = own(g_main_loop_new(nullptr, false));
    stepper.start_idle(G_PRIORITY_LOW, [this] {
      step();
      return true;
    });
    g_main_loop_run(loop.get());

    loop.reset();
    to_do.clear();
    undo.clear();
  }

  void cancel() {
    stepper.stop();
    if (loop)
      g_main_loop_quit(loop.get());
  }

  void step() {
    if (to_do.empty())
      return cancel();

    if (to_do.size() == 1 || g_get_monotonic_time() >= next_repaint)
      show_progress();
    KorvanRenamerPair pair = std::move(to_do.front());
    to_do.pop_front();

    // Only the full record knows a launcher's title, which is what a rename overwrites.
    korvan_file_ensure_info(pair.file);
    std::string old_name = korvan_file_get_display_name(pair.file);
    if (Error error; korvan_file_rename(pair.file, pair.name.c_str(), error.out()))
      undo.push_front({std::move(pair.file), std::move(old_name)});
    else
      carry_on(ask_about_failure(old_name, pair.name, error));
  }

  void show_progress() {
    const int current = static_cast<int>(undo.size()) + 1;
    const int total = static_cast<int>(undo.size() + to_do.size());
    gtk_progress_bar_set_text(bar, format_text("%d/%d", current, total).c_str());
    gtk_progress_bar_set_fraction(bar, double(current) / total);
    next_repaint = g_get_monotonic_time() + repaint_microseconds;
  }

  int ask_about_failure(const std::string& old_name, const std::string& name,
                        const Error& error) const {
    GtkWindow* parent = window_around(as<GtkWidget>());
    const std::string failure =
        format_text(_("Failed to rename \"%s\" to \"%s\"."), old_name.c_str(), name.c_str());
    const DialogButton cancel_button{GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL};
    const DialogButton skip_button{_("_Skip This File"), response_skip};

    if (!reverting && !undo.empty())
      return run_message(
          parent, GTK_MESSAGE_ERROR, failure,
          _("You can either choose to skip this file and continue to rename the remaining files, "
            "or revert the previously renamed files to their previous names, or cancel the "
            "operation without reverting previous changes."),
          {cancel_button, {_("_Revert Changes"), response_revert}, skip_button});
    if (!to_do.empty())
      return run_message(
          parent, GTK_MESSAGE_ERROR, failure,
          _("Do you want to skip this file and continue to rename the remaining files?"),
          {cancel_button, skip_button});
    return run_message(parent, GTK_MESSAGE_ERROR, failure, format_text("%s.", error.message()),
                       {{GTK_STOCK_CLOSE, GTK_RESPONSE_CANCEL}});
  }

  void carry_on(int response) {
    next_repaint = 0;
    if (response == response_revert) {
      reverting = true;
      to_do = std::exchange(undo, {});
    } else if (response != response_skip) {
      cancel();
    }
  }

  GtkProgressBar* const bar = GTK_PROGRESS_BAR(gtk_progress_bar_new());
  RenamerPairs to_do;
  // The latest first, since a later rename may have taken the name that an earlier one gave up.
  RenamerPairs undo;
  bool reverting = false;
  gint64 next_repaint = 0;
  Source stepper;
  Owned<GMainLoop> loop;
};

GType korvan_renamer_progress_get_type() {
  static const GType type =
      register_type<KorvanRenamerProgress>("KorvanRenamerProgress", GTK_TYPE_ALIGNMENT);
  return type;
}

GtkWidget* korvan_renamer_progress_new() {
  return new_object<GtkWidget>(korvan_renamer_progress_get_type());
}

void korvan_renamer_progress_run(KorvanRenamerProgress* progress, RenamerPairs pairs) {
  if (!korvan_renamer_progress_running(progress))
    progress->state->run(std::move(pairs));
}

bool korvan_renamer_progress_running(KorvanRenamerProgress* progress) {
  return progress->state->loop != nullptr;
}

void korvan_renamer_progress_cancel(KorvanRenamerProgress* progress) {
  progress->state->cancel();
}
