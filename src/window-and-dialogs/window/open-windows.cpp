// The application's functions that know what a window is.
#include "base/kit.h"
#include "model-and-views/application/application-state.h"
#include "model-and-views/application/korvan-launcher.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-util.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/renamer/korvan-renamer-dialog.h"
#include "window-and-dialogs/window/korvan-window.h"

#include <ctime>

namespace {

// Returns the first name that stands for no file, if there is one.
const std::string* resolve(const char* working_directory, const Strings& names,
                           RefList<KorvanFile>& files, GError** error) {
  // Each name gives one file, in the order of the names. A path that starts with '/' or looks like
  // a URI is taken as it stands, and the rest are joined to the working directory, so "notes.txt"
  // in "/tmp" becomes "/tmp/notes.txt".
  for (const std::string& name : names) {
    const bool complete = name.starts_with('/') || korvan_util_looks_like_an_uri(name.c_str());
    const std::string location = complete ? name : join_path(working_directory, name);
    Ref<KorvanFile> file = korvan_file_get_for_uri(location.c_str(), error);
    // The result points into the caller's list, which must outlive it. The files found before the
    // bad name stay in the output list.
    if (!file)
      return &name;
    files.push_back(std::move(file));
  }
  return nullptr;
}

void show_failure_to_open(GdkScreen* screen, const Error& error, const char* name) {
  korvan_dialogs_show_error(screen, error.get(), _("Failed to open \"%s\""), name);
}

} // namespace

// The application may have taken windows that are no KorvanWindow, so each is tested before the
// cast. The list holds a reference of its own to each window.
RefList<KorvanWindow> korvan_application_get_windows(KorvanApplication* application) {
  g_return_val_if_fail(KORVAN_IS_APPLICATION(application), RefList<KorvanWindow>());

  RefList<KorvanWindow> windows;
  for (const auto& taken : application->state->windows)
    if (KORVAN_IS_WINDOW(taken.window))
      windows.push_back(KORVAN_WINDOW(taken.window));
  return windows;
}

GtkWidget* korvan_application_open_window(KorvanApplication* application, KorvanFile* directory,
                                          GdkScreen* screen) {
  g_return_val_if_fail(KORVAN_IS_APPLICATION(application), nullptr);
  g_return_val_if_fail(KORVAN_IS_FILE(directory), nullptr);

  // The random number keeps roles apart when two windows open within the same second.
  const std::string role = format_text("Korvan-%u-%u", unsigned(time(nullptr)), g_random_int());
  auto* window = new_object<KorvanWindow>(korvan_window_get_type(), "role", role.c_str(), "screen",
                                          korvan_util_parse_parent(screen));
  korvan_application_take_window(application, window);
  // The folder is set before the window is shown, so that the window first appears with its
  // content.
  korvan_window_set_current_directory(window, directory);
  gtk_widget_show(GTK_WIDGET(window));
  return GTK_WIDGET(window);
}

// Null is no sign of failure here: it is also the result when the folder was handed to another
// process.
GtkWidget* korvan_application_open_folder(KorvanApplication* application, KorvanFile* directory,
                                          GdkScreen* screen) {
  g_return_val_if_fail(KORVAN_IS_APPLICATION(application), nullptr);

  const KorvanApplication::State& state = *application->state;
  // A process with no window that is no daemon shows the folder itself, whatever the preference
  // says. Otherwise a fresh process would pass on its very first folder and show nothing.
  const bool in_use = state.daemon || !state.windows.empty();
  if (!in_use || !get_property<bool>(state.preferences, "in-new-process"))
    return korvan_application_open_window(application, directory, screen);
  korvan_launcher_open_file(korvan_launcher_new(true, screen).get(), directory, false);
  return nullptr;
}

// All names must resolve before the dialog appears, so one bad name among many means no dialog.
// Failure is reported only through the error, without a message on the screen. True means that the
// dialog was asked for, not that anything was renamed.
bool korvan_application_bulk_rename(KorvanApplication* application, const char* working_directory,
                                    const Strings& filenames, bool standalone, GdkScreen* screen,
                                    const char* /*startup_id*/, GError** error) {
  g_return_val_if_fail(KORVAN_IS_APPLICATION(application), false);
  g_return_val_if_fail(working_directory != nullptr, false);

  const Ref<KorvanFile> directory = korvan_file_get_for_uri(working_directory, error);
  RefList<KorvanFile> files;
  // The order of the two tests matters: names are resolved only when the directory gave no error,
  // since a GError that is already set must not be set again.
  if (!directory || resolve(working_directory, filenames, files, error))
    return false;
  korvan_show_renamer_dialog(screen, directory, files, standalone, false);
  return true;
}

// Works in two passes, so that a name that can't be resolved keeps every file from being launched.
// That case returns false with the error set. A failed launch is only shown to the user, and the
// result is still true.
bool korvan_application_process_filenames(KorvanApplication* application,
                                          const char* working_directory, const Strings& filenames,
                                          GdkScreen* screen, GError** error) {
  g_return_val_if_fail(KORVAN_IS_APPLICATION(application), false);
  g_return_val_if_fail(working_directory != nullptr, false);

  Error reason;
  RefList<KorvanFile> files;
  if (const std::string* name = resolve(working_directory, filenames, files, reason.out())) {
    // A file name is a string of bytes and need not be UTF-8, which the dialog's text has to be.
    const std::string shown_name = display_file_name(*name);
    show_failure_to_open(screen, reason, shown_name.c_str());
    // The prefix is added after the dialog was shown, because the dialog's own heading already
    // says the same.
    return reason.prefix(_("Failed to open \"%s\""), shown_name.c_str()).propagate(error);
  }

  for (KorvanFile* file : files)
    if (!korvan_file_launch(file, screen, reason.out())) {
      show_failure_to_open(screen, reason, korvan_file_get_display_name(file));
      // The first failure ends the launching: if the second of three files fails, the first stays
      // launched and the third is not tried.
      break;
    }
  return true;
}
