#include "window-and-dialogs/renamer/korvan-renamer-progress.h"

#include "base/kit.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/messages.h"
#include "window-and-dialogs/renamer/rename-plan.h"

#include <algorithm>

namespace {

// Painting the bar takes far longer than renaming a file.
constexpr gint64 repaint_microseconds = 40'000;

// Long enough to plan thousands of renames, short enough to keep the Cancel button awake.
constexpr gint64 planning_microseconds = 10'000;

constexpr int response_revert = GTK_RESPONSE_REJECT;
constexpr int response_skip = GTK_RESPONSE_ACCEPT;

} // namespace

struct KorvanRenamerProgress::State : StateOf<KorvanRenamerProgress> {
  explicit State(KorvanRenamerProgress* progress) : StateOf(progress) {
    gtk_alignment_set(self, align_centre, align_centre, 1, 0);
    gtk_container_add(as<GtkContainer>(), shown(bar.get()));
  }

  void dispose() { cancel(); }

  void run(RenamerPairs pairs) {
    const Ref<KorvanRenamerProgress> keep = share(self);
    reverting = false;
    stopping = false;
    counted_done = 0;
    // Planning a large batch takes a while, and the bar may still show the last run's end.
    counted_to_do = int(pairs.size());
    if (!pairs.empty())
      show_progress();
    planner.emplace(std::move(pairs));

    loop = own(g_main_loop_new(nullptr, false));
    stepper.start_idle(G_PRIORITY_LOW, [this] {
      step();
      return true;
    });
    g_main_loop_run(loop.get());

    loop.reset();
    planner.reset();
    to_do.clear();
    undo.clear();
    cycle_to_come = 0;
    cycle_done = 0;
  }

  // A file that waits under a free name for the rest of its cycle gets its own name first.
  void cancel() { stopping = true; }

  void stop() {
    stepper.stop();
    if (loop)
      g_main_loop_quit(loop.get());
  }

  void step() {
    if (planner && !stopping) {
      if (!planner->advance(g_get_monotonic_time() + planning_microseconds))
        return;
      to_do = planner->take_steps();
      planner.reset();
      counted_to_do = std::ranges::count_if(to_do, &RenameStep::counted);
    }
    if (to_do.empty() || (stopping && cycle_to_come == 0))
      return stop();

    if (to_do.size() == 1 || g_get_monotonic_time() >= next_repaint)
      show_progress();
    RenameStep step = std::move(to_do.front());
    to_do.pop_front();
    counted_to_do -= step.counted;
    KorvanRenamerPair& pair = step.pair;
    const bool in_cycle = step.cycle_steps > 0 || cycle_to_come > 0;
    if (step.cycle_steps > 0)
      cycle_to_come = step.cycle_steps;
    else if (in_cycle)
      --cycle_to_come;

    // Only the full record knows a launcher's title, which is what a rename overwrites.
    korvan_file_ensure_info(pair.file);
    std::string old_name = korvan_file_get_display_name(pair.file);
    const OptionalText old_filename = filename_of(pair.file);
    Error error;
    const bool renamed = step.cycle_steps > 0 ? move_aside(pair.file, error.out())
                                              : rename(pair, old_filename, error.out());
    if (renamed) {
      RenameStep undone{{std::move(pair.file), std::move(old_name), old_filename}, 0, step.counted};
      // Undone, a whole cycle is a cycle again: its last file steps aside first and is named last.
      if (in_cycle && step.cycle_steps == 0 && cycle_to_come == 0) {
        undone.cycle_steps = cycle_done;
        undone.pair.name = undo.at(cycle_done - 1).pair.name;
      }
      undo.push_front(std::move(undone));
      counted_done += step.counted;
      cycle_done = in_cycle && cycle_to_come > 0 ? cycle_done + 1 : 0;
      return;
    }
    Strings not_back;
    if (in_cycle) {
      // Each of the rest would find its new name held and ask in turn.
      const auto rest = to_do.begin() + std::ptrdiff_t(std::min(cycle_to_come, to_do.size()));
      counted_to_do -= int(std::ranges::count_if(to_do.begin(), rest, &RenameStep::counted));
      to_do.erase(to_do.begin(), rest);
      cycle_to_come = 0;
      not_back = undo_cycle();
    }
    carry_on(ask_about_failure(old_name, pair.name, error, not_back));
  }

  // Gives every file of the cycle in hand its name from before the cycle, the latest rename first.
  // Returns where the files are that could not go back, and why.
  Strings undo_cycle() {
    Strings not_back;
    for (; cycle_done > 0; --cycle_done) {
      const RenameStep done = std::move(undo.front());
      undo.pop_front();
      counted_done -= done.counted;
      const KorvanRenamerPair& pair = done.pair;
      const std::string name = korvan_file_get_display_name(pair.file);
      Error error;
      if (!rename(pair, filename_of(pair.file), error.out()))
        not_back.push_back(format_text(_("Could not rename \"%s\" back to \"%s\": %s."),
                                       name.c_str(), pair.name.c_str(), error.message()));
    }
    return not_back;
  }

  // A launcher's title is its name, and any other file is renamed by its name on disk.
  static OptionalText filename_of(KorvanFile* file) {
    if (korvan_file_is_desktop_file(file))
      return std::nullopt;
    return korvan_vfs_path_get_name(korvan_file_get_path(file));
  }

  static bool rename(const KorvanRenamerPair& pair, const OptionalText& old_filename,
                     GError** error) {
    if (old_filename && pair.filename)
      return korvan_file_rename_filename(pair.file, pair.filename->c_str(), error);
    return korvan_file_rename(pair.file, pair.name.c_str(), error);
  }

  // To a name that the folder does not hold; the rename would fail rather than replace a file that
  // another program gave that name meanwhile.
  static bool move_aside(KorvanFile* file, GError** error) {
    for (int attempt = 1;; ++attempt) {
      std::string name = format_text("renaming-%08x", g_random_int());
      Error failure;
      if (korvan_file_rename_filename(file, name.c_str(), failure.out()))
        return true;
      if (!failure.matches(G_FILE_ERROR_EXIST) || attempt == free_name_attempts)
        return failure.propagate(error);
    }
  }

  void show_progress() {
    const int current = counted_done + 1;
    const int total = std::max(counted_done + counted_to_do, current);
    gtk_progress_bar_set_text(bar.get(), format_text("%d/%d", current, total).c_str());
    gtk_progress_bar_set_fraction(bar.get(), double(current) / total);
    next_repaint = g_get_monotonic_time() + repaint_microseconds;
  }

  int ask_about_failure(const std::string& old_name, const std::string& name, const Error& error,
                        const Strings& not_back) const {
    GtkWindow* parent = window_around(as<GtkWidget>());
    const std::string failure =
        format_text(_("Failed to rename \"%s\" to \"%s\"."), old_name.c_str(), name.c_str());
    std::string reason = format_text("%s.", error.message());
    if (!not_back.empty())
      reason += "\n\n" + join(not_back, "\n");
    const auto with_reason = [&reason](const char* question) { return reason + "\n\n" + question; };
    const DialogButton cancel_button{GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL};
    const DialogButton skip_button{_("_Skip This File"), response_skip};

    if (!reverting && !undo.empty())
      return run_message(
          parent, GTK_MESSAGE_ERROR, failure,
          with_reason(_("You can either choose to skip this file and continue to rename the "
                        "remaining files, or revert the previously renamed files to their "
                        "previous names, or cancel the operation without reverting previous "
                        "changes.")),
          {cancel_button, {_("_Revert Changes"), response_revert}, skip_button});
    if (!to_do.empty())
      return run_message(
          parent, GTK_MESSAGE_ERROR, failure,
          with_reason(
              _("Do you want to skip this file and continue to rename the remaining files?")),
          {cancel_button, skip_button});
    return run_message(parent, GTK_MESSAGE_ERROR, failure, reason,
                       {{GTK_STOCK_CLOSE, GTK_RESPONSE_CANCEL}});
  }

  void carry_on(int response) {
    next_repaint = 0;
    if (response == response_revert) {
      reverting = true;
      to_do = std::exchange(undo, {});
      counted_to_do = std::exchange(counted_done, 0);
    } else if (response != response_skip) {
      stop();
    }
  }

  static constexpr int free_name_attempts = 16;

  // Held, since a run may go on after the widget is destroyed, until a cycle has closed.
  const Ref<GtkProgressBar> bar = sink(GTK_PROGRESS_BAR(gtk_progress_bar_new()));
  std::optional<RenamePlanner> planner;
  RenameSteps to_do;
  // The latest first, since a later rename may have taken the name that an earlier one gave up.
  RenameSteps undo;
  // The steps of the cycle in hand that are still to come, and those done, which lead `undo`.
  size_t cycle_to_come = 0;
  size_t cycle_done = 0;
  int counted_to_do = 0;
  int counted_done = 0;
  bool reverting = false;
  bool stopping = false;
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
