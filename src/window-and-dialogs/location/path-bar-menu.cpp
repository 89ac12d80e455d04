#include "window-and-dialogs/location/path-bar-menu.h"

#include "base/kit.h"
#include "menus/korvan-location-buttons.h"
#include "model-and-views/application/korvan-clipboard-manager.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-navigator.h"
#include "window-and-dialogs/dialogs/korvan-create-dialog.h"
#include "window-and-dialogs/dialogs/properties/korvan-properties-dialog.h"
#include "window-and-dialogs/location/places.h"

namespace {

constexpr const char* open_action = "location-buttons-open";
constexpr const char* new_window_action = "location-buttons-open-in-new-window";
constexpr const char* create_action = "location-buttons-create-folder";
constexpr const char* empty_trash_action = "location-buttons-empty-trash";
constexpr const char* paste_action = "location-buttons-paste-into-folder";
constexpr const char* properties_action = "location-buttons-properties";

Ref<KorvanClipboardManager> clipboard_of(GtkWidget* widget) {
  return korvan_clipboard_manager_get_for_display(gtk_widget_get_display(widget));
}

void create_folder(GtkWidget* bar, KorvanFile* parent) {
  if (const Ref<KorvanVfsPath> path = ask_for_new_folder(bar, parent))
    korvan_application_mkdir(korvan_application_get().get(), bar, RefList<KorvanVfsPath>{path});
}

} // namespace

PathBarMenu::PathBarMenu(GtkWidget* bar, std::function<void()> go_down)
    : bar_(bar), ui_(actions_, korvan_location_buttons_menus) {
  // A key that the user has given to one of these finds no menu open.
  const auto with_folder = [this](auto act) {
    return [this, act] {
      if (const Ref<KorvanFile> folder = folder_)
        act(folder.get());
    };
  };
  actions_.add({
      {"location-buttons-down-folder", nullptr, _("Down Folder"), "<alt>Down", nullptr,
       std::move(go_down)},
      {"location-buttons-context-menu", nullptr, _("Context Menu")},
      {open_action, GTK_STOCK_OPEN, _("_Open"), "", nullptr, with_folder([bar](KorvanFile* folder) {
         korvan_navigator_change_directory(KORVAN_NAVIGATOR(bar), folder);
       })},
      {new_window_action, nullptr, _("Open in New Window"), nullptr, nullptr,
       with_folder([bar](KorvanFile* folder) {
         korvan_application_open_window(korvan_application_get().get(), folder,
                                        gtk_widget_get_screen(bar));
       })},
      {create_action, nullptr, _("Create _Folder..."), nullptr, nullptr,
       with_folder([bar](KorvanFile* folder) { create_folder(bar, folder); })},
      {empty_trash_action, nullptr, _("_Empty Trash"), nullptr,
       _("Delete all files and folders in the Trash"),
       [bar] { korvan_application_empty_trash(korvan_application_get().get(), bar); }},
      {paste_action, GTK_STOCK_PASTE, _("Paste Into Folder"), "", nullptr,
       with_folder([bar](KorvanFile* folder) {
         korvan_clipboard_manager_paste_files(clipboard_of(bar).get(), korvan_file_get_path(folder),
                                              bar);
       })},
      {properties_action, GTK_STOCK_PROPERTIES, _("_Properties..."), "", nullptr,
       with_folder([bar](KorvanFile* folder) { korvan_show_properties_dialog(bar, folder); })},
  });
}

void PathBarMenu::run(KorvanFile* folder, const GdkEventButton* press) {
  if (!ui_.manager() || !folder)
    return;
  const Ref<GtkWidget> hold = share(bar_);
  folder_ = share(folder);
  update_actions();
  GtkWidget* menu = gtk_ui_manager_get_widget(ui_.manager(), "/location-buttons-context-menu");
  korvan_gtk_menu_run(GTK_MENU(menu), bar_, nullptr, nullptr, press->button, press->time);
  folder_.reset();
}

void PathBarMenu::update_actions() const {
  const char* name = korvan_file_get_display_name(folder_);
  korvan_gtk_action_set_tooltip(actions_[open_action], _("Open \"%s\" in this window"), name);
  korvan_gtk_action_set_tooltip(actions_[new_window_action], _("Open \"%s\" in a new window"),
                                name);
  korvan_gtk_action_set_tooltip(actions_[create_action], _("Create a new folder in \"%s\""), name);
  korvan_gtk_action_set_tooltip(
      actions_[paste_action],
      _("Move or copy files previously selected by a Cut or Copy command into \"%s\""), name);
  korvan_gtk_action_set_tooltip(actions_[properties_action],
                                _("View the properties of the folder \"%s\""), name);

  actions_.set_sensitive(open_action,
                         folder_ != korvan_navigator_get_current_directory(KORVAN_NAVIGATOR(bar_)));
  actions_.set_sensitive(create_action, korvan_file_is_writable(folder_));
  actions_.set_visible(create_action, !korvan_file_is_trashed(folder_));
  update_empty_trash_action(actions_[empty_trash_action], folder_);
  actions_.set_sensitive(paste_action,
                         korvan_clipboard_manager_get_can_paste(clipboard_of(bar_).get()));
}
