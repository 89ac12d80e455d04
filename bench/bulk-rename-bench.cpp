#include "bench/support/bench.h"
#include "support/controls.h"
#include "support/display.h"
#include "support/plugins.h"
#include "window-and-dialogs/renamer/korvan-renamer-dialog.h"
#include "window-and-dialogs/renamer/korvan-renamer-model.h"

namespace {

struct Times {
  Seconds add, preview, rename, clear;
  Seconds longest_stall = 0;
};

Times bulk_rename(int count) {
  const std::string folder = make_large_folder(format_text("bulk-%d", count), count);
  RefList<KorvanFile> files;
  for (const std::string& name : names_in(folder))
    files.push_back(listed_file(join_path(folder, name)));

  Times times{};
  GtkWindow* dialog = nullptr;
  const auto previewed = [&dialog] {
    GtkWidget* button = control(dialog, "Rename Files");
    while (!gtk_widget_is_sensitive(button))
      g_main_context_iteration(nullptr, true);
  };
  times.add = timed([&] {
    korvan_show_renamer_dialog(nullptr, nullptr, files, true, false);
    dialog = find_toplevel("Bulk Rename - Rename Multiple Files");
    choose(find_widget(dialog, GTK_TYPE_COMBO_BOX), "Numbering");
    previewed();
  });

  Source heartbeat;
  heartbeat.start_timeout(1, [&times, last = g_get_monotonic_time()]() mutable {
    const gint64 now = g_get_monotonic_time();
    times.longest_stall =
        std::max(times.longest_stall, Seconds(now - std::exchange(last, now)) / G_USEC_PER_SEC);
    return true;
  });
  times.preview = timed([&] {
    enter_text(control(dialog, "Start With:"), std::to_string(count % 997).c_str());
    previewed();
  });
  times.rename = timed([&] { push(control(dialog, "Rename Files")); });
  heartbeat.stop();

  times.clear =
      timed([&] { push(find_widget(control(dialog, "Clear the file list"), GTK_TYPE_BUTTON)); });
  gtk_widget_destroy(GTK_WIDGET(dialog));
  remove_tree(folder);
  return times;
}

} // namespace

MEASURE(bulk_rename) {
  start_with_plugins();
  const Times small = bulk_rename(10'000);
  const Times large = bulk_rename(100'000);
  constexpr double bound = 15;
  report_ratio("Bulk rename, adding 100,000 rows against 10,000", bound, large.add, small.add);
  report_ratio("Bulk rename, previewing 100,000 rows against 10,000", bound, large.preview,
               small.preview);
  report_ratio("Bulk rename, renaming 100,000 files against 10,000", bound, large.rename,
               small.rename);
  report_ratio("Bulk rename, clearing 100,000 rows against 10,000", bound, large.clear,
               small.clear);
  report_figure("Bulk rename, longest wait for a key with 100,000 rows", 200,
                large.longest_stall * 1000, "ms");
}
