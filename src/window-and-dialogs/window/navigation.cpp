// The places that the go menu leads to.
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/user-folders.h"
#include "util/zelk-utils.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/location/korvan-location-bar.h"
#include "window-and-dialogs/location/korvan-location-dialog.h"
#include "window-and-dialogs/location/places.h"
#include "window-and-dialogs/window/state.h"

namespace {

constexpr mode_t user_folder_mode = 0755;

constexpr std::pair<GUserDirectory, const char*> user_folder_actions[] = {
    {G_USER_DIRECTORY_DESKTOP, "open-desktop"},     {G_USER_DIRECTORY_DOCUMENTS, "open-documents"},
    {G_USER_DIRECTORY_DOWNLOAD, "open-downloads"},  {G_USER_DIRECTORY_MUSIC, "open-music"},
    {G_USER_DIRECTORY_PICTURES, "open-pictures"},   {G_USER_DIRECTORY_PUBLIC_SHARE, "open-public"},
    {G_USER_DIRECTORY_TEMPLATES, "open-templates"}, {G_USER_DIRECTORY_VIDEOS, "open-videos"},
};

// A user folder is switched off by pointing it at the home folder.
bool user_folder_is_in_use(GUserDirectory which) {
  const std::string name = user_folder_path(which);
  const Ref<KorvanVfsPath> path = korvan_vfs_path_new(name.c_str(), nullptr);
  return path && !korvan_vfs_path_is_home(path) && g_file_test(name.c_str(), G_FILE_TEST_IS_DIR);
}

Ref<KorvanFile> get_or_create_folder(const std::string& path, GError** error) {
  if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS) &&
      !zelk_mkdirhier(path.c_str(), user_folder_mode, error))
    return nullptr;
  return korvan_file_get_for_uri(path.c_str(), error);
}

GtkWidget* wrapped(GtkWidget* label) {
  gtk_label_set_line_wrap(GTK_LABEL(label), true);
  return label;
}

void run_templates_notice(GtkWindow* parent, KorvanPreferences* preferences) {
  const ScopedWidget notice(gtk_dialog_new_with_buttons(
      _("About Templates"), parent,
      GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT | GTK_DIALOG_NO_SEPARATOR, GTK_STOCK_OK,
      GTK_RESPONSE_OK, nullptr));
  gtk_dialog_set_default_response(notice.dialog(), GTK_RESPONSE_OK);

  GtkWidget* icon = stock_image(GTK_STOCK_DIALOG_INFO, GTK_ICON_SIZE_DIALOG);
  GtkWidget* heading =
      styled_label(_("All files in this folder will appear in the \"Create Document\" menu."),
                   korvan_pango_attr_list_big_bold());
  GtkWidget* explanation = aligned_label(
      _("If you frequently create certain kinds  of documents, make a copy of one and put it in "
        "this folder. Korvan will add an entry for this document in the \"Create Document\" "
        "menu.\n\nYou can then select the entry from the \"Create Document\" menu and a copy of "
        "the document will be created in the directory you are viewing."));
  GtkWidget* silence = check_button(_("Do _not display this message again"));
  vyo_mutual_binding_new_with_negation(preferences, "misc-show-about-templates", silence, "active");

  GtkWidget* texts = vbox(18, {wrapped(heading), wrapped(explanation), silence});
  GtkWidget* row = hbox(6, {aligned(icon, align_centre, align_start), expanding(texts)});
  pack(vyo_compat_dialog_get_content_area(notice.dialog()), {expanding(with_border(row, 8))});
  notice.run();
}

} // namespace

void KorvanWindow::State::open_folder(KorvanFile* folder) const {
  korvan_launcher_open_file(Ref(launcher).get(), folder, !preference<bool>("always-new-window"));
}

void KorvanWindow::State::open_place(KorvanVfsPath* path, const char* failure) const {
  Error error;
  if (const Ref<KorvanFile> folder = korvan_file_get_for_path(path, error.out()))
    open_folder(folder);
  else
    korvan_dialogs_show_error(self, error.get(), "%s", failure);
}

void KorvanWindow::State::open_parent(bool in_same_window) const {
  if (!current_directory)
    return;
  Error error;
  if (const Ref<KorvanFile> parent = korvan_file_get_parent(current_directory, error.out()))
    korvan_launcher_open_file(Ref(launcher).get(), parent, in_same_window);
  else
    korvan_dialogs_show_error(self, error.get(), _("Failed to open parent folder"));
}

bool KorvanWindow::State::go_up() const {
  open_parent(!preference<bool>("always-new-window"));
  return true;
}

bool KorvanWindow::State::go_back() const {
  GtkAction* back = actions["back"];
  if (back)
    gtk_action_activate(back);
  return back != nullptr;
}

void KorvanWindow::State::show_user_folder_actions() const {
  for (const auto& [which, action] : user_folder_actions) {
    const bool in_use = user_folder_is_in_use(which);
    actions.set_visible(action, in_use);
    if (in_use)
      gtk_action_set_label(actions[action], user_folder_label(which).c_str());
  }
}

bool KorvanWindow::State::open_user_folder(GUserDirectory which) const {
  Error error;
  const Ref<KorvanFile> folder = get_or_create_folder(user_folder_path(which), error.out());
  if (!folder) {
    korvan_dialogs_show_error(self, error.get(), _("Failed to open folder \"%s\""),
                              user_folder_name(which));
    return false;
  }
  open_folder(folder);
  return true;
}

void KorvanWindow::State::open_templates() const {
  const Ref<KorvanWindow> hold = share(self);
  if (open_user_folder(G_USER_DIRECTORY_TEMPLATES) && preference<bool>("misc-show-about-templates"))
    run_templates_notice(self, preferences);
}

void KorvanWindow::State::open_location(const char* initial_text) {
  // A narrow toolbar hides what it has no room for.
  for (GtkWidget* selector : location_selectors)
    if (selector && vyo_compat_widget_get_mapped(selector) &&
        korvan_location_bar_accept_focus(KORVAN_LOCATION_BAR(selector), initial_text))
      return;
  run_location_dialog(initial_text);
}

void KorvanWindow::State::run_location_dialog(const char* initial_text) {
  const Ref<KorvanWindow> hold = share(self);
  const ScopedWidget dialog(korvan_location_dialog_new());
  KorvanLocationDialog* location = KORVAN_LOCATION_DIALOG(dialog.get());
  g_object_set(location, "modal", TRUE, "destroy-with-parent", TRUE, "transient-for", self,
               nullptr);
  korvan_location_dialog_set_selected_file(location, current_directory);
  if (initial_text)
    korvan_location_dialog_start_typing(location, initial_text);
  if (dialog.run() != GTK_RESPONSE_ACCEPT)
    return;

  const Ref<KorvanFile> file = share(korvan_location_dialog_get_selected_file(location));
  if (!file)
    return;
  gtk_widget_hide(dialog.get());
  if (korvan_file_is_directory(file))
    set_current_directory(file);
  else
    launch_or_report(as<GtkWidget>(), file);
}

// A watched folder would keep the volume busy.
void KorvanWindow::State::leave_volume(KorvanVfsVolume* volume) const {
  KorvanVfsPath* mount_point = korvan_vfs_volume_get_mount_point(volume);
  if (!current_directory || !mount_point)
    return;
  KorvanVfsPath* here = korvan_file_get_path(current_directory);
  if (korvan_vfs_path_equal(here, mount_point) || korvan_vfs_path_is_ancestor(here, mount_point))
    gtk_action_activate(actions["open-home"]);
}
