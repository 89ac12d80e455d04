/*
 * Starts the application's parts within the measuring process and opens browser windows there.
 * start_browsing comes before the first window. A window's constructor returns once its view has a
 * model with a folder, so callers can use both at once.
 */
#include "bench/support/browser.h"

#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-list-model.h"
#include "model-and-views/model/korvan-stock.h"
#include "model-and-views/model/korvan-util.h"
#include "support/display.h"
#include "support/main-loop.h"
#include "support/widgets.h"
#include "vfs/korvan-vfs.h"
#include "vfs/system/korvan-icon-theme.h"

Ref<KorvanApplication> start_browsing() {
  start_window_manager();
  korvan_g_initialize_transformations();
  korvan_vfs_init();
  korvan_icon_theme_init();
  korvan_stock_init();
  Ref<KorvanApplication> application = korvan_application_get();
  korvan_application_set_daemon(application, true);
  return application;
}

BrowserWindow::BrowserWindow(const std::string& folder)
    : window_(korvan_application_open_window(
          korvan_application_get().get(), korvan_file_get_for_uri(folder.c_str()).get(), nullptr)) {
  show_window(window_.get());
  if (!run_until([this] { return view() && korvan_list_model_get_folder(view()->model); }))
    g_error("The window shows no folder");
  // Handles what is ready without waiting for more, so that leftovers of opening the window do not
  // fall into the first measured step.
  while (g_main_context_iteration(nullptr, false)) {
  }
}

// Searches the window on each call instead of keeping a pointer, and returns null while there is
// no view, which the constructor's wait relies on.
KorvanStandardView* BrowserWindow::view() const {
  GtkWidget* view = find_widget(window_.get(), korvan_standard_view_get_type());
  return view ? KORVAN_STANDARD_VIEW(view) : nullptr;
}
