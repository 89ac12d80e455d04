// The bulk renamer's dialog with 100,000 rows.
#include "bench/support/bench.h"
#include "support/controls.h"
#include "support/display.h"
#include "support/plugins.h"
#include "window-and-dialogs/renamer/korvan-renamer-dialog.h"
#include "window-and-dialogs/renamer/korvan-renamer-model.h"

namespace {

// Runs the dialog through one life with `count` files and times its steps. The stall is a running
// maximum that the caller keeps across the counts.
StepTimes bulk_rename(int count, Seconds& longest_stall) {
  const std::string folder = make_large_folder("bulk", count);
  RefList<KorvanFile> files;
  for (const std::string& name : names_in(folder))
    files.push_back(listed_file(join_path(folder, name)));

  StepTimes times;
  GtkWindow* dialog = nullptr;
  // The rename button becomes sensitive when the preview is ready, so running the main loop until
  // then waits for it. The dialog is captured by reference because it does not exist yet.
  const auto previewed = [&dialog] {
    GtkWidget* button = control(dialog, "Rename Files");
    while (!gtk_widget_is_sensitive(button))
      g_main_context_iteration(nullptr, true);
  };
  std::optional<StallMeter> stalls;
  times.emplace_back("adding", timed([&] {
                       korvan_show_renamer_dialog(nullptr, nullptr, files, true, false);
                       dialog = find_toplevel("Bulk Rename - Rename Multiple Files");
                       choose(find_widget(dialog, GTK_TYPE_COMBO_BOX), "Numbering");
                       // Building the dialog counts towards the time of adding, but not as a
                       // stall, so the meter starts after it.
                       stalls.emplace();
                       previewed();
                     }));
  times.emplace_back("previewing", timed([&] {
                       // Static, so that the number differs from the one before in later calls
                       // too: 2, then 3, and so on. Entering an unchanged number would give
                       // nothing to preview.
                       static int first_number = 1;
                       enter_text(control(dialog, "Start With:"),
                                  std::to_string(++first_number).c_str());
                       previewed();
                     }));
  times.emplace_back("renaming", timed([&] { push(control(dialog, "Rename Files")); }));
  // Read before the list is cleared, which leaves clearing out of the stall.
  longest_stall = std::max(longest_stall, stalls->longest());

  times.emplace_back("clearing", timed([&] {
                       push(find_widget(control(dialog, "Clear the file list"), GTK_TYPE_BUTTON));
                     }));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  // The next count fills a folder of the same name, so nothing of this one may remain.
  remove_tree(folder);
  return times;
}

} // namespace

MEASURE(bulk_rename) {
  start_with_plugins();
  Seconds longest_stall = 0;
  check_scaling_of_steps("Bulk rename",
                         [&](int count) { return bulk_rename(count, longest_stall); });
  report_stall("Bulk rename, previewing and renaming", longest_stall);
}
