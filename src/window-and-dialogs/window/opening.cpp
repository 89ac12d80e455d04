// The application's functions that open a browser window.
#include "base/kit.h"
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/application/korvan-launcher.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-preferences.h"
#include "window-and-dialogs/window/korvan-window.h"

#include <ctime>

GtkWidget* korvan_application_open_window(KorvanApplication* application, KorvanFile* directory,
                                          GdkScreen* screen) {
  g_return_val_if_fail(KORVAN_IS_APPLICATION(application), nullptr);
  g_return_val_if_fail(KORVAN_IS_FILE(directory), nullptr);

  // The role lets a session manager tell the windows apart.
  const std::string role = format_text("Korvan-%u-%u", unsigned(time(nullptr)), g_random_int());
  // Without a screen the window goes to the default one, so callers may pass null.
  auto* window = new_object<KorvanWindow>(korvan_window_get_type(), "role", role.c_str(), "screen",
                                          screen ? screen : gdk_screen_get_default());
  // The application takes the window before it gets a folder or is shown. Setting the folder
  // before showing it means that the window appears with its content in place.
  korvan_application_take_window(application, window);
  korvan_window_set_current_directory(window, directory);
  gtk_widget_show(GTK_WIDGET(window));
  return GTK_WIDGET(window);
}

// Gives the new window, or null when another process was asked to open the folder, so callers
// can't treat null as a failure.
GtkWidget* korvan_application_open_folder(KorvanApplication* application, KorvanFile* directory,
                                          GdkScreen* screen) {
  g_return_val_if_fail(KORVAN_IS_APPLICATION(application), nullptr);
  g_return_val_if_fail(KORVAN_IS_FILE(directory), nullptr);

  // Only a daemon or a process that already has a window hands folders on. The first folder of an
  // ordinary process opens here even with "in-new-process" set.
  const bool is_busy =
      korvan_application_get_daemon(application) || korvan_application_has_windows(application);
  if (!is_busy || !get_property<bool>(korvan_preferences_get().get(), "in-new-process"))
    return korvan_application_open_window(application, directory, screen);
  // The temporary launcher lives until the end of this statement, which covers the call.
  korvan_launcher_open_file(korvan_launcher_new(true, screen).get(), directory, false);
  return nullptr;
}
