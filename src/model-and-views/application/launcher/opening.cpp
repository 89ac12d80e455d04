/*
 * Opens, runs, links or copies the list of files that an Opening was made with. A mixed selection
 * is split by kind: folders become windows, and the rest is either executed or grouped by default
 * application. Handlers picked from a menu and default applications are both launched through
 * run(), which also reports a failure. Dialogs get the stored widget as their parent.
 */
#include "model-and-views/application/launcher/opening.h"

#include "base/kit.h"
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-preferences.h"
#include "model-and-views/model/user-folders.h"
#include "vfs/apps/korvan-vfs-mime-application.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "vfs/system/korvan-vfs-exec.h"
#include "vfs/system/korvan-vfs-install-dirs.h"
#include "vfs/system/korvan-vfs-volume.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-dialog.h"

#include <algorithm>

namespace {

// Documents with the same default application, which are handed to it in one launch.
struct Group {
  Ref<KorvanVfsMimeApplication> application;
  RefList<KorvanVfsPath> paths;
};

// Applications are compared by korvan_vfs_mime_application_equal(), not by address, so separate
// objects for one application share a group. The reference lasts only until the next call, since a
// new group may move the vector's contents.
Group& group_of(std::vector<Group>& groups, KorvanVfsMimeApplication* application) {
  const auto found = std::ranges::find_if(groups, [application](const Group& group) {
    return korvan_vfs_mime_application_equal(group.application.get(), application);
  });
  return found != groups.end() ? *found : groups.emplace_back(Group{share(application), {}});
}

bool confirm_windows(GtkWidget* parent, int count) {
  const std::string explanation =
      format_text(plural("This will open %d separate file manager window.",
                         "This will open %d separate file manager windows.", count),
                  count);
  const std::string accept =
      format_text(plural("Open %d New Window", "Open %d New Windows", count), count);
  return korvan_dialogs_confirm(parent, _("Are you sure you want to open all folders?"),
                                explanation.c_str(), accept.c_str());
}

// Runs this same program again, with the folder's URI as its only argument.
void start_browser_process(KorvanFile* folder, GdkScreen* screen) {
  const Strings argv{korvan_vfs_get_self_exe(), korvan_file_dup_uri(folder)};
  korvan_vfs_exec_on_screen(screen, nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, false, nullptr,
                            nullptr);
}

} // namespace

// Programs and handlers start on the widget's screen, and on the one for new windows only if there
// is no widget. open_windows() prefers them the other way round.
GdkScreen* Opening::screen() const {
  return widget_ ? gtk_widget_get_screen(widget_) : window_screen_.get();
}

// Files are executed only if all those that aren't folders are executable: a script selected along
// with a text file is opened as a document. With folders alone, all_of() holds for the empty rest
// and execute() has nothing to do.
void Opening::by_kind() const {
  RefList<KorvanFile> folders;
  RefList<KorvanFile> others;
  for (KorvanFile* file : files_)
    (korvan_file_is_directory(file) ? folders : others).push_back(file);

  // Answering no to the question about several windows skips the folders only; the other files are
  // still opened.
  open_windows(folders);
  if (std::ranges::all_of(others, korvan_file_is_executable))
    execute(others);
  else
    open_documents(others);
}

// The reference keeps the handler through the launch, even if its menu item goes away meanwhile.
// An empty list must not reach run(), which reads the first path when a single launch fails.
void Opening::with(KorvanVfsMimeHandler* handler) const {
  if (!files_.empty())
    run(share(handler).get(), korvan_file_list_to_path_list(files_));
}

// The dialog is given the first file only, however many there are.
void Opening::with_chosen_application() const {
  if (!files_.empty())
    korvan_show_chooser_dialog(widget_, files_.front(), true);
}

void Opening::open_windows(ListView<KorvanFile> folders) const {
  const Ref<KorvanApplication> application = korvan_application_get();
  GdkScreen* target = window_screen_ ? window_screen_.get() : screen();
  if (const int count = int(folders.count()); count > 1 && !confirm_windows(widget_, count))
    return;
  for (KorvanFile* folder : folders) {
    if (korvan_preferences_get_value("in-new-process"))
      start_browser_process(folder, target);
    else
      korvan_application_open_window(application, folder, target);
  }
}

// Stops at the first failure, so there is one error dialog at most. If the second of three
// programs fails, the first has been started and the third is not tried.
void Opening::execute(ListView<KorvanFile> programs) const {
  Error error;
  for (KorvanFile* program : programs)
    if (!korvan_file_execute(program, screen(), {}, error.out())) {
      korvan_dialogs_show_error(widget_, error.get(), _("Failed to execute file \"%s\""),
                                korvan_file_get_display_name(program));
      return;
    }
}

// All documents are grouped before anything is launched. For a.txt, b.png and c.txt, the text
// application gets a.txt and c.txt in one call, then the image application gets b.png.
void Opening::open_documents(ListView<KorvanFile> documents) const {
  const Ref<KorvanVfsMimeDatabase> database = korvan_vfs_mime_database_get_default();
  std::vector<Group> groups;
  for (KorvanFile* file : documents) {
    const Ref<KorvanVfsMimeApplication> application =
        korvan_vfs_mime_database_get_default_application(database, korvan_file_get_mime_info(file));
    // The chooser is shown for the first document without a default application, and the search
    // ends there. Groups collected up to that point are still launched; later documents are not.
    if (!application) {
      korvan_show_chooser_dialog(widget_, file, true);
      break;
    }
    group_of(groups, application).paths.push_back(korvan_file_get_path(file));
  }
  for (const Group& group : groups)
    run(group.application, group.paths);
}

void Opening::run(KorvanVfsMimeHandler* handler, ListView<KorvanVfsPath> paths) const {
  Error error;
  if (korvan_vfs_mime_handler_exec(handler, screen(), paths, error.out()))
    return;
  // A launch with several paths reports their number, and one with a single path names the file.
  if (const int count = int(paths.count()); count > 1)
    korvan_dialogs_show_error(widget_, error.get(),
                              plural("Failed to open %d file", "Failed to open %d files", count),
                              count);
  else
    korvan_dialogs_show_error(widget_, error.get(), _("Failed to open file \"%s\""),
                              korvan_vfs_path_dup_display_name(paths.front()).c_str());
}

void Opening::link_on_desktop() const {
  if (!files_.empty())
    korvan_application_link_into(korvan_application_get().get(), widget_,
                                 korvan_file_list_to_path_list(files_),
                                 user_folder(G_USER_DIRECTORY_DESKTOP).get());
}

// An unmounted volume is mounted first, and its mount point is read only after that has succeeded.
// If mounting fails, nothing is copied and the error names the volume.
void Opening::copy_to(KorvanVfsVolume* volume) const {
  Error error;
  if (korvan_vfs_volume_is_mounted(volume) || korvan_vfs_volume_mount(volume, widget_, error.out()))
    korvan_application_copy_into(korvan_application_get().get(), widget_,
                                 korvan_file_list_to_path_list(files_),
                                 korvan_vfs_volume_get_mount_point(volume));
  else
    korvan_dialogs_show_error(widget_, error.get(), _("Failed to mount \"%s\""),
                              korvan_vfs_volume_get_name(volume));
}
