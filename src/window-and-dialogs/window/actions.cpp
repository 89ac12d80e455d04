// The window's actions.
#include "model-and-views/application/korvan-application.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/korvan-preferences-dialog.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-pane.h"
#include "window-and-dialogs/side-panes/korvan-tree-pane.h"
#include "window-and-dialogs/window/korvan-trash-action.h"
#include "window-and-dialogs/window/state.h"
#include "window-and-dialogs/window/view-types.h"

namespace {

// The application is held for the whole loop, so that destroying the last window cannot take it
// away while its windows are still being walked.
void close_all_windows() {
  const Ref<KorvanApplication> application = korvan_application_get();
  for (KorvanWindow* window : korvan_application_get_windows(application))
    gtk_widget_destroy(GTK_WIDGET(window));
}

// The desktop has every action, since the menus name them, but they have no key and no effect.
void add_inert(GtkActionGroup* group, GType type, std::initializer_list<ActionEntry> entries) {
  // Only the name, label, tooltip and stock id of an entry are used; its accelerator and handler
  // are dropped. `type` decides whether GTK makes a plain action or a toggle.
  for (const ActionEntry& entry : entries) {
    const Ref<GtkAction> action =
        adopt(new_object<GtkAction>(type, "name", entry.name, "label", entry.label, "tooltip",
                                    entry.tooltip, "stock-id", entry.stock_id));
    // This call sets up no accelerator, so the action claims no key even if its stock item has
    // one.
    gtk_action_group_add_action(group, action);
  }
}

} // namespace

// Puts the window's own actions into one group, where they are found by name. Entries that pass
// through add_commands() or add_toggles() turn inert on the desktop; the view type radios and the
// trash action go into the group directly and keep their handlers there.
// show_user_folder_actions() comes after add_go_actions(), which adds the actions that open the
// user folders.
void KorvanWindow::State::add_actions() {
  gtk_action_group_set_translation_domain(actions.group(), GETTEXT_PACKAGE);
  add_file_and_edit_actions();
  add_view_actions();
  add_view_toggles();
  add_view_type_actions();
  add_go_actions();
  add_trash_action();
  add_help_actions();
  show_user_folder_actions();
}

// An entry gives name, stock id, label, accelerator, tooltip and handler in that order. Trailing
// fields may be left out, as the menu titles do, which need no more than a name and a label.
void KorvanWindow::State::add_commands(std::initializer_list<ActionEntry> entries) {
  if (is_desktop)
    add_inert(actions.group(), GTK_TYPE_ACTION, entries);
  else
    actions.add(entries);
}

// The inert variant is still a toggle action, so a name stands for the same kind of action on the
// desktop as in other windows.
void KorvanWindow::State::add_toggles(std::initializer_list<ActionEntry> entries) {
  if (is_desktop)
    add_inert(actions.group(), GTK_TYPE_TOGGLE_ACTION, entries);
  else
    actions.add_toggles(entries);
}

// Makes a handler that only emits `signal` on the window and leaves the work to whatever handles
// it. The pointer is captured, not the text, so `signal` must live as long as the handler, as a
// string literal does.
std::function<void()> KorvanWindow::State::emitter_of(const char* signal) const {
  return [window = self, signal] {
    // The emission passes a return location and no arguments, so it fits only signals that take no
    // parameters and return a boolean. The answer itself is dropped.
    gboolean handled = FALSE;
    g_signal_emit_by_name(window, signal, &handled);
  };
}

void KorvanWindow::State::add_file_and_edit_actions() {
  // The handlers capture `this`, so none of them may run after the State is gone.
  add_commands({
      {"file-menu", nullptr, _("_File")},
      {"open-new-window", nullptr, _("Open New _Window"), "<control>N",
       _("Open a new Korvan window for the displayed location"), [this] { open_new_window(); }},
      {"sendto-menu", nullptr, _("_Send To")},
      {"empty-trash", nullptr, _("_Empty Trash"), nullptr,
       _("Delete all files and folders in the Trash"),
       [this] { korvan_application_empty_trash(korvan_application_get().get(), self); }},
      {"close-all-windows", nullptr, _("Close _All Windows"), "<control><shift>W",
       _("Close all Korvan windows"), close_all_windows},
      {"close", GTK_STOCK_CLOSE, _("_Close"), "", _("Close this window"),
       [this] { gtk_widget_destroy(as<GtkWidget>()); }},
      {"edit-menu", nullptr, _("_Edit")},
      {"preferences", GTK_STOCK_PREFERENCES, _("Pr_eferences..."), nullptr,
       _("Edit Korvans Preferences"), [this] { show_preferences(); }},
  });
}

void KorvanWindow::State::add_view_actions() {
  // The folder itself has to be among the bits, or a recursive save would skip it. Because this
  // value differs from plain KORVAN_METAFILE_SCOPE_PATH, save_folder_settings() leaves the window
  // geometry out of a recursive save.
  constexpr KorvanMetafileScope all_below = KORVAN_METAFILE_SCOPE_PATH |
                                            KORVAN_METAFILE_SCOPE_CHILDREN |
                                            KORVAN_METAFILE_SCOPE_DESCENDANTS;
  add_commands({
      {"view-menu", nullptr, _("_View")},
      {"reload", GTK_STOCK_REFRESH, _("_Reload"), "<control>R", _("Reload the current folder"),
       emitter_of("reload")},
      {"save-folder-settings", GTK_STOCK_SAVE, _("_Save folder settings"), "",
       _("Save view mode settings bound to this folder URI"),
       [this] { save_folder_settings(KORVAN_METAFILE_SCOPE_PATH); }},
      {"save-folder-settings-recursively", GTK_STOCK_SAVE, _("Save folder settings recursively"),
       "", _("Save view mode settings bound to this folder URI and all sub-URIs"),
       [this] { save_folder_settings(all_below); }},
      {"view-location-selector-menu", nullptr, _("_Location Selector")},
      {"view-side-pane-menu", nullptr, _("_Side Pane")},
      {"zoom-in", GTK_STOCK_ZOOM_IN, _("Zoom I_n"), "<control>plus",
       _("Show the contents in more detail"), emitter_of("zoom-in")},
      {"zoom-out", GTK_STOCK_ZOOM_OUT, _("Zoom _Out"), "<control>minus",
       _("Show the contents in less detail"), emitter_of("zoom-out")},
      {"zoom-reset", GTK_STOCK_ZOOM_100, _("Normal Si_ze"), "<control>equal",
       _("Show the contents at the normal size"), emitter_of("zoom-reset")},
  });
}

void KorvanWindow::State::add_view_toggles() {
  // Builds a toggle that stands for a stored preference. The state is read from the action by name
  // when the handler runs: switching "view-toolbar" on stores true under "show-toolbar". `name`
  // and `setting` are kept as pointers, so they must be literals or live as long as the action.
  const auto layout_toggle = [this](const char* name, const char* label, const char* tooltip,
                                    const char* setting) {
    return ActionEntry{name, nullptr, label, nullptr, tooltip, [this, name, setting] {
                         set_preference(setting, actions.is_active(name));
                         // The preference is stored first, so that a rebuild that reads it finds
                         // the new value.
                         rebuild_location_selectors();
                       }};
  };
  // Unlike layout_toggle, this stores no preference of its own; it hands the action's name and its
  // flag to toggle_view_flag().
  const auto flag_toggle = [this](const char* name, const char* label, const char* tooltip,
                                  int flag) {
    return ActionEntry{name,    nullptr, label,
                       nullptr, tooltip, [this, name, flag] { toggle_view_flag(name, flag); }};
  };
  // The handler of "show-hidden" only announces the property of that name, so a listener has to
  // read the new state for itself.
  add_toggles({
      {"show-hidden", nullptr, _("Show _Hidden Files"), "<control>H",
       _("Toggles the display of hidden files in the current window"),
       [this] { notify("show-hidden"); }},
      layout_toggle("view-location-selector-pathbar", _("_Pathbar Style"),
                    _("Modern approach with buttons that correspond to folders"),
                    "show-buttons-location-bar"),
      layout_toggle("view-location-selector-toolbar", _("_URL Style"),
                    _("Traditional approach with location bar and navigation buttons"),
                    "show-entry-location-bar"),
      layout_toggle("view-toolbar", _("_Toolbar"), _("Show the toolbar in this window"),
                    "show-toolbar"),
      {"view-side-pane-shortcuts", nullptr, _("_Shortcuts"), "<control>B",
       _("Toggles the visibility of the shortcuts pane"),
       [this] { toggle_side_pane_type(korvan_shortcuts_pane_get_type()); }},
      {"view-side-pane-tree", nullptr, _("_Tree"), "<control>T",
       _("Toggles the visibility of the tree pane"),
       [this] { toggle_side_pane_type(korvan_tree_pane_get_type()); }},
      {"view-statusbar", nullptr, _("St_atusbar"), nullptr,
       _("Change the visibility of this window's statusbar"),
       [this] { show_statusbar(actions.is_active("view-statusbar")); }},
      flag_toggle("show-icon", _("Show icons"), _("Show icons in view"), KORVAN_VIEW_FLAG_ICON),
      flag_toggle("show-name", _("Show file names"), _("Show file names in view"),
                  KORVAN_VIEW_FLAG_NAME),
      flag_toggle("show-thumbnail", _("Show image thumbnails"), _("Show file thumbnails in view"),
                  KORVAN_VIEW_FLAG_THUMBNAILS),
      flag_toggle("show-metadata", _("Show image metadata"), _("Show file and image sizes in view"),
                  KORVAN_VIEW_FLAG_META),
  });
  // This comes after add_toggles(), since the toggles must exist before they can be brought in
  // line with the view flags. The desktop's are inert and are left alone.
  if (!is_desktop)
    update_view_flag_toggles();
}

// Makes one radio action for each entry of view_types, with the entry's position as its value: the
// first gets 0, the third 2. enter_folder() picks a view type by setting that value, so the order
// of the table must agree with view_type_index().
void KorvanWindow::State::add_view_type_actions() {
  GSList* group = nullptr;
  int index = 0;
  for (const ViewType& type : view_types) {
    const Ref<GtkRadioAction> radio =
        adopt(gtk_radio_action_new(type.action, _(type.label), _(type.tooltip), nullptr, index++));
    // The first radio joins a null list and so starts the group. GTK changes the list with each
    // new member, so it is fetched again for the next radio; an old pointer must not be passed on.
    gtk_radio_action_set_group(radio, group);
    group = gtk_radio_action_get_group(radio);
    gtk_action_group_add_action_with_accel(actions.group(), GTK_ACTION(radio.get()),
                                           type.accelerator);
  }
  // GTK emits "changed" on every member of a radio group, so listening to a single one gives one
  // call for each change.
  connections += connect_signal(view_type_radio(), "changed", [this] {
    // While the first folder is being entered there is no view yet. enter_folder() sets the radio
    // before it calls replace_view() itself, and without this test the first view could be built
    // twice.
    if (view)
      replace_view();
  });
}

void KorvanWindow::State::add_go_actions() {
  // `which` is captured by value, since the handler runs long after this function has returned.
  const auto opener_of = [this](GUserDirectory which) {
    return [this, which] { open_user_folder(which); };
  };
  // "remove-this-bookmark" and "rename-this-bookmark" have no handler here, because they need to
  // know which bookmark was clicked. BookmarkMenu::run_context_menu() connects them for as long as
  // its menu is open.
  add_commands({
      {"go-menu", nullptr, _("_Go")},
      {"open-parent", GTK_STOCK_GO_UP, _("Open _Parent"), "<alt>Up", _("Open the parent folder"),
       emitter_of("go-up")},
      {"open-parent-in-same-window", GTK_STOCK_GO_UP, _("Open _parent in same window"), nullptr,
       nullptr, [this] { open_parent(true); }},
      {"open-home", "korvan-home", _("_Home"), "<alt>Home", _("Go to the home folder"),
       [this] {
         // The temporary that owns the path lives until the end of the full expression, so the raw
         // pointer stays valid throughout the call.
         open_place(korvan_vfs_path_get_for_home().get(), _("Failed to open the home folder"));
       }},
      {"open-desktop", "korvan-desktop", _("Desktop"), nullptr, _("Go to the desktop folder"),
       opener_of(G_USER_DIRECTORY_DESKTOP)},
      {"open-documents", "korvan-documents", _("Documents"), nullptr,
       _("Go to the documents folder"), opener_of(G_USER_DIRECTORY_DOCUMENTS)},
      {"open-downloads", "korvan-downloads", _("Download"), nullptr,
       _("Go to the downloads folder"), opener_of(G_USER_DIRECTORY_DOWNLOAD)},
      {"open-music", "korvan-music", _("Music"), nullptr, _("Go to the music folder"),
       opener_of(G_USER_DIRECTORY_MUSIC)},
      {"open-pictures", "korvan-pictures", _("Pictures"), nullptr, _("Go to the pictures folder"),
       opener_of(G_USER_DIRECTORY_PICTURES)},
      {"open-videos", "korvan-videos", _("Videos"), nullptr, _("Go to the videos folder"),
       opener_of(G_USER_DIRECTORY_VIDEOS)},
      {"open-public", "korvan-public", _("Public"), nullptr, _("Go to the public folder"),
       opener_of(G_USER_DIRECTORY_PUBLIC_SHARE)},
      {"open-templates", "korvan-templates", _("T_emplates"), nullptr,
       _("Go to the templates folder"), [this] { open_templates(); }},
      {"open-location", nullptr, _("_Open Location..."), "<control>L",
       _("Specify a location to open"), [this] { open_location(nullptr); }},
      {"add-bookmark", GTK_STOCK_ADD, _("A_dd bookmark"), "<control>D",
       _("Add current directory to bookmarks"),
       [this] {
         // Without a folder there is nothing to add. The new menu item is not made here: append()
         // changes the shortcuts model, and the bookmark menu follows the model's signals.
         if (current_directory)
           bookmark_menu->append(current_directory);
       }},
      {"bookmark-context-menu", nullptr, _("Bookmark Context Menu")},
      {"remove-this-bookmark", GTK_STOCK_REMOVE, _("_Remove this bookmark"), "",
       _("Remove the selected bookmark")},
      {"rename-this-bookmark", GTK_STOCK_EDIT, _("Re_name this bookmark"), "",
       _("Rename the selected bookmark")},
  });
  // The action is looked up by name, so this must follow add_commands(). It starts out hidden but
  // stays in the group.
  actions.set_visible("open-parent-in-same-window", false);
}

// The trash action is an object of its own kind that comes ready-made, so it cannot be described
// by an ActionEntry and its handler is connected by hand.
void KorvanWindow::State::add_trash_action() {
  const Ref<GtkAction> trash = korvan_trash_action_new();
  connections += connect_signal(trash, "activate", [this] {
    open_place(korvan_vfs_path_get_for_trash().get(),
               _("Failed to display the contents of the trash can"));
  });
  // With a null accelerator GTK uses the key of the action's stock item, if there is one; an empty
  // string would mean no key at all.
  gtk_action_group_add_action_with_accel(actions.group(), trash, nullptr);
}

void KorvanWindow::State::add_help_actions() {
  add_commands({
      {"help-menu", nullptr, _("_Help")},
      {"contents", GTK_STOCK_HELP, _("_Contents"), "F1", _("Display Korvan user manual"),
       [this] { korvan_dialogs_show_help(self, nullptr, nullptr); }},
      {"about", GTK_STOCK_ABOUT, _("_About"), nullptr, _("Display information about Korvan"),
       [this] {
         // The description goes in as an argument of "%s", so that a percent sign in a translation
         // is not read as a format.
         korvan_dialogs_show_about(self, "Sorbanel", "%s",
                                   _("Sorbanel browses, opens and organises your files, and stays "
                                     "quick in the largest folders."));
       }},
  });
}

// Opens the same folder on the same screen and scrolls the new window to the file that is first
// visible in this one. Without a folder it does nothing; set_current_directory() also turns the
// action off in that case.
void KorvanWindow::State::open_new_window() const {
  if (!current_directory)
    return;
  const Ref<KorvanFile> top = first_visible_file();
  GtkWidget* opened = korvan_application_open_folder(
      korvan_application_get().get(), current_directory, gtk_window_get_screen(self));
  // Opening can fail and give null, and a view may have no first visible file, so both are tested
  // before the new window's state is touched.
  if (opened && top)
    KORVAN_WINDOW(opened)->state->scroll_to_top(top);
}

void KorvanWindow::State::show_preferences() const {
  GtkWidget* dialog = korvan_preferences_dialog_new(self);
  gtk_widget_show(dialog);
  korvan_application_take_window(korvan_application_get().get(), GTK_WINDOW(dialog));
}
