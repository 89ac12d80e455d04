// Working on everything in a large folder, in a real window.
#include "bench/support/bench.h"
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-list-model.h"
#include "model-and-views/model/korvan-preferences.h"
#include "model-and-views/model/korvan-stock.h"
#include "model-and-views/model/korvan-util.h"
#include "model-and-views/views/korvan-standard-view.h"
#include "support/display.h"
#include "support/widgets.h"
#include "vfs/korvan-vfs.h"
#include "vfs/system/korvan-icon-theme.h"
#include "widgets/kit/scoped-widget.h"

namespace {

class Browser {
public:
  explicit Browser(const std::string& folder)
      : window_(korvan_application_open_window(korvan_application_get().get(),
                                               korvan_file_get_for_uri(folder.c_str()).get(),
                                               nullptr)) {
    show_window(window_.get());
    // What the view still measures in the background is no part of any step.
    while (g_main_context_iteration(nullptr, false)) {
    }
  }

  KorvanStandardView* view() const {
    return KORVAN_STANDARD_VIEW(find_widget(window_.get(), korvan_standard_view_get_type()));
  }

  Seconds time_of(const char* action) const {
    return timed([&] {
      korvan_standard_view_activate_action(view(), action);
      run_pending();
    });
  }

  Seconds time_of_pattern(const char* pattern) const {
    const DialogAnswer answer([pattern](GtkDialog* dialog) {
      gtk_entry_set_text(GTK_ENTRY(find_widget(dialog, GTK_TYPE_ENTRY)), pattern);
      gtk_dialog_response(dialog, GTK_RESPONSE_OK);
    });
    return time_of("select-by-pattern");
  }

  Seconds time_of_deletion() const {
    KorvanListModel* model = view()->model;
    return timed([&] {
      korvan_standard_view_activate_action(view(), "delete");
      while (korvan_list_model_get_num_files(model) > 0)
        g_main_context_iteration(nullptr, true);
    });
  }

private:
  ScopedWidget window_;
};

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
  start_window_manager();
  korvan_g_initialize_transformations();
  korvan_vfs_init();
  korvan_icon_theme_init();
  korvan_stock_init();
  const Ref<KorvanApplication> application = korvan_application_get();
  korvan_application_set_daemon(application, true);

  for (const auto& [name, type] :
       {std::pair{"Icons", "KorvanIconView"}, {"Detailed list", "KorvanDetailsView"}}) {
    g_object_set(korvan_preferences_get().get(), "last-view", type, nullptr);
    check_scaling_of_steps(name, work_on);
  }
}
