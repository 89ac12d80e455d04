// Working on everything in a large folder, in a real window.
#include "bench/support/bench.h"
#include "bench/support/browser.h"
#include "model-and-views/model/korvan-list-model.h"
#include "model-and-views/model/korvan-preferences.h"
#include "support/widgets.h"

namespace {

class Browser {
public:
  explicit Browser(const std::string& folder) : window_(folder) {}

  KorvanStandardView* view() const { return window_.view(); }

  Seconds time_of(const char* action) const {
    return timed([&] {
      korvan_standard_view_activate_action(view(), action);
      run_pending();
    });
  }

  // The answer has to be in place before the action opens its dialog, and lives until time_of has
  // returned. The time therefore includes filling in the pattern and closing the dialog.
  Seconds time_of_pattern(const char* pattern) const {
    const DialogAnswer answer([pattern](GtkDialog* dialog) {
      gtk_entry_set_text(GTK_ENTRY(find_widget(dialog, GTK_TYPE_ENTRY)), pattern);
      gtk_dialog_response(dialog, GTK_RESPONSE_OK);
    });
    return time_of("select-by-pattern");
  }

  // Runs the main loop until the model is empty, since the deletion may go on after the action has
  // returned. The iterations block, so waiting for the next event does not spin.
  Seconds time_of_deletion() const {
    KorvanListModel* model = view()->model;
    return timed([&] {
      korvan_standard_view_activate_action(view(), "delete");
      while (korvan_list_model_get_num_files(model) > 0)
        g_main_context_iteration(nullptr, true);
    });
  }

private:
  BrowserWindow window_;
};

// The braces evaluate the steps from left to right, and each starts from the selection that the
// one before has left. Deletion comes last because it empties the folder.
StepTimes work_on(int count) {
  const Browser browser(make_large_folder("files", count));
  return {{"select by pattern", browser.time_of_pattern("*5.txt")},
          {"invert", browser.time_of("invert-selection")},
          {"select all", browser.time_of("select-all-files")},
          {"cut", browser.time_of("cut")},
          {"delete all", browser.time_of_deletion()}};
}

} // namespace

MEASURE(selection) {
  const Ref<KorvanApplication> application = start_browsing();

  for (const auto& [name, type] :
       {std::pair{"Icons", "KorvanIconView"}, {"Detailed list", "KorvanDetailsView"}}) {
    // Set before work_on opens its windows, so that they start with this view.
    g_object_set(korvan_preferences_get().get(), "last-view", type, nullptr);
    check_scaling_of_steps(name, work_on);
  }
}
