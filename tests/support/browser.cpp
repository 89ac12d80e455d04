/*
 * Opens a browser window inside the test's own process and drives it by folder, action name and
 * menu path. SetUp() brings up the window manager and the model before it asks for the application
 * and the preferences. open_window() sets the window that the other functions work on, so it has
 * to come before them. Those that change something settle before they return, so a test can look
 * at the result at once.
 */
#include "support/browser.h"

#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-view.h"
#include "support/model-test.h"
#include "window-and-dialogs/dialogs/korvan-progress-dialog.h"

namespace {

// Every operation has a progress dialog, shown or not, until it has finished.
bool is_operation_running() {
  // GTK hands over the list but no references to the windows in it, so just the list is freed.
  const ShallowList<GtkWidget> windows(gtk_window_list_toplevels());
  return std::ranges::any_of(windows, KORVAN_IS_PROGRESS_DIALOG);
}

} // namespace

void BrowserTest::SetUp() {
  start_window_manager();
  start_model();
  application_ = korvan_application_get();
  preferences_ = korvan_preferences_get();
}

void BrowserTest::TearDown() {
  // Operations may outlast the test body; they finish here, before the windows are destroyed and
  // the next test begins.
  EXPECT_TRUE(run_until([] { return !is_operation_running(); }));
  // A test may have opened more windows than the one in `window`, so the application is asked for
  // its list.
  for (KorvanWindow* open : korvan_application_get_windows(application_))
    gtk_widget_destroy(GTK_WIDGET(open));
  settle();
}

Ref<KorvanFile> BrowserTest::folder_at(std::string_view path) {
  return korvan_file_get_for_uri(make_folder(path).c_str());
}

KorvanWindow* BrowserTest::open_window(std::string_view folder) {
  window =
      KORVAN_WINDOW(korvan_application_open_window(application_, folder_at(folder).get(), nullptr));
  show_window(window);
  return window;
}

void BrowserTest::go_to(std::string_view folder) const {
  korvan_window_set_current_directory(window, folder_at(folder).get());
  settle();
}

std::string BrowserTest::location() const {
  return name_of(korvan_file_get_path(korvan_window_get_current_directory(window)));
}

GtkAction* BrowserTest::action(const char* name) const {
  return korvan_gtk_ui_manager_get_action_by_name(
      get_property<Ref<GtkUIManager>>(window, "ui-manager").get(), name);
}

void BrowserTest::activate(const char* name) const {
  gtk_action_activate(action(name));
  settle();
}

bool BrowserTest::is_active(const char* toggle) const {
  // The name has to be that of a toggle action, since the cast fits no other kind.
  return gtk_toggle_action_get_active(GTK_TOGGLE_ACTION(action(toggle)));
}

// The widget still belongs to the UI manager, so callers must not unref it. GTK gives null for an
// unknown path.
GtkWidget* BrowserTest::menu_item(const char* path) const {
  return gtk_ui_manager_get_widget(get_property<Ref<GtkUIManager>>(window, "ui-manager").get(),
                                   path);
}

GtkWidget* BrowserTest::view() const {
  return find_widget(window, korvan_view_get_type());
}
