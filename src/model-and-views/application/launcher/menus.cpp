// What the menus offer for the present selection.
#include "model-and-views/application/launcher/state.h"
#include "model-and-views/model/korvan-gtk-extensions.h"

#include <algorithm>

using State = KorvanLauncher::State;

namespace {

constexpr const char* applications_placeholder = "placeholder-launcher/placeholder-applications";
constexpr const char* submenu_placeholder =
    "placeholder-launcher/open-with-menu/placeholder-applications";
constexpr const char* actions_placeholder = "placeholder-launcher/placeholder-actions";
constexpr const char* sendto_placeholder = "sendto-menu/placeholder-sendto-actions";
// Counts the applications besides the one that "open" takes. With three in all, two remain and are
// listed directly; with four, three remain and all of them go to the submenu.
constexpr size_t most_applications_outside_submenu = 2;

std::string use_tooltip(KorvanVfsMimeHandler* application, size_t count) {
  return format_text(plural("Use \"%s\" to open the selected file",
                            "Use \"%s\" to open the selected files", count),
                     korvan_vfs_mime_handler_get_name(application));
}

// The action holds a reference to its handler until another is set or the action is finalized.
// Passing null clears what was there.
void set_handler(GtkAction* action, GObject* handler) {
  g_object_set_data_full(G_OBJECT(action), handler_key, share(handler).release(),
                         handler ? g_object_unref : nullptr);
}

} // namespace

// Rebuilds the items from nothing on each change. The handler on "open" is cleared as well, or a
// folder selected after a document would still be opened with that document's application. Only a
// selection without folders gets the file actions: one folder and two files give a count of 3 with
// 1 folder, and take the other branch, as does an empty selection.
void State::update() {
  if (!ui.manager())
    return;
  remove_items();
  items = MergedUi(ui.manager());
  set_handler(actions["open"], nullptr);

  const size_t count = files.count();
  const auto folders = size_t(std::ranges::count_if(files, korvan_file_is_directory));
  actions.set_sensitive("open", count > 0);
  if (count > 0 && folders == 0)
    show_file_actions(count);
  else
    show_folder_actions(count, folders);

  // Matching the "Send To" handlers may read the disk, so it waits until the main loop is idle.
  // Several updates in a row share one call, which looks at the selection as it is when it runs.
  if (!sendto_update.active())
    sendto_update.start_idle(G_PRIORITY_LOW, [this] { update_sendto(); });
}

// With nothing selected, 0 == 0 makes `only_folders` true but `one_folder` false, so the window
// item may be visible but can't be used. With three folders the label is "Open in 3 New Windows".
// A mixed selection gets the plain "Open" and no window items.
void State::show_folder_actions(size_t count, size_t folders) {
  const bool only_folders = folders == count;
  const bool one_folder = only_folders && count == 1;
  if (only_folders && count > 1)
    describe_open(
        format_text(plural("Open in %d New Window", "Open in %d New Windows", count), int(count))
            .c_str(),
        format_text(plural("Open the selected directory in %d new window",
                           "Open the selected directories in %d new windows", count),
                    int(count))
            .c_str());
  else
    describe_open(one_folder && !current_directory ? _("_Open in New Window") : _("_Open"),
                  plural("Open the selected file", "Open the selected files", count));

  // Where both ways exist, the menu names the one that "open" does not take.
  const bool has_choice = only_folders && count <= 1 && current_directory && !never_same_window;
  actions.set_visible("open-in-new-window", has_choice && !always_new_window());
  actions.set_visible("open-in-same-window", has_choice && always_new_window());
  actions.set_sensitive("open-in-new-window", one_folder);
  actions.set_sensitive("open-in-same-window", one_folder);
  // An earlier selection of files may have left these two visible.
  actions.set_visible("open-with-other", false);
  actions.set_visible("open-with-other-in-menu", false);
}

// Called with at least one file and no folders. The first application goes to "open" and the rest
// become items of their own, unless the files are executable.
void State::show_file_actions(size_t count) {
  for (const char* name : {"open-in-new-window", "open-in-same-window"}) {
    actions.set_visible(name, false);
    actions.set_sensitive(name, false);
  }

  const RefList<KorvanVfsMimeApplication> applications = korvan_file_list_get_applications(files);
  const bool executable = std::ranges::all_of(files, korvan_file_is_executable);
  // Only a view into `applications`, which therefore has to outlive it. Below, it may move on to
  // the second node of the same list without copying anything.
  ListView<KorvanVfsMimeApplication> others = applications;
  // "open" gets no handler here, so by_kind() runs the files. The first application isn't used up
  // by "open", and stays among the others.
  if (executable) {
    describe_open(_("_Execute"),
                  plural("Execute the selected file", "Execute the selected files", count),
                  GTK_STOCK_EXECUTE);
  } else if (!applications.empty()) {
    open_with(applications.front(), count);
    others = applications.get()->next;
  } else if (count > 1) {
    // Without a handler on "open", by_kind() looks up the default application of each file. For a
    // single file that has none, it shows the chooser, which is what the last label announces.
    describe_open(_("_Open With Default Applications"),
                  plural("Open the selected file with the default application",
                         "Open the selected files with the default applications", count));
  } else {
    describe_open(_("_Open With Other Application..."),
                  _("Choose another application with which to open the selected file"));
  }

  // Executables always use the submenu, so that running them stays the plain choice even when
  // there is just one application.
  const bool in_submenu = executable || others.count() > most_applications_outside_submenu;
  // The chooser is offered for a single file only, and in one place at most. If there are no
  // applications and the file isn't executable, neither item is shown, since "open" itself leads
  // to the chooser.
  actions.set_visible("open-with-other", count == 1 && !in_submenu && !applications.empty());
  actions.set_visible("open-with-other-in-menu", count == 1 && in_submenu);
  // This separator sets the directly listed applications apart; the submenu needs none.
  if (!in_submenu && !others.empty())
    add_to_menus(applications_placeholder, nullptr);
  add_applications(others, in_submenu ? submenu_placeholder : applications_placeholder, count);
  add_desktop_actions(applications);
}

// The three properties are set together, so that no icon or tooltip is left from the previous
// selection.
void State::describe_open(const char* label, const char* tooltip, const char* stock_id) const {
  g_object_set(actions["open"], "stock-id", stock_id, "label", label, "tooltip", tooltip, nullptr);
}

// The stock id is made from the icon's name, so applications with the same icon share one entry in
// the factory. Without an icon, the stock "open" one stays. Attaching the application is what
// makes State::open() use it.
void State::open_with(KorvanVfsMimeApplication* application, size_t count) const {
  std::string stock_id = GTK_STOCK_OPEN;
  if (const char* icon = korvan_vfs_mime_handler_lookup_icon_name(application, icon_theme())) {
    stock_id = format_text("icon-with-name-%s", icon);
    korvan_gtk_icon_factory_insert_icon(icons, stock_id.c_str(), icon);
  }
  describe_open(without_mnemonic(korvan_vfs_mime_handler_get_name(application)).c_str(),
                use_tooltip(application, count).c_str(), stock_id.c_str());
  set_handler(actions["open"], application);
}

void State::add_applications(ListView<KorvanVfsMimeApplication> applications,
                             const char* placeholder, size_t count) {
  int index = 0;
  for (KorvanVfsMimeApplication* application : applications)
    add_item({"addon-application", index++, korvan_vfs_mime_handler_get_name(application),
              korvan_vfs_mime_handler_lookup_icon_name(application, icon_theme()),
              use_tooltip(application, count), application},
             placeholder);
}

// The index runs on across applications: if the first has two actions and the second has one, they
// get 0, 1 and 2. This keeps the names distinct and puts the separator before the first action
// only, or nowhere if there are no actions.
void State::add_desktop_actions(ListView<KorvanVfsMimeApplication> applications) {
  int index = 0;
  for (KorvanVfsMimeApplication* application : applications)
    for (KorvanVfsMimeAction* action : korvan_vfs_mime_application_get_actions(application)) {
      if (index == 0)
        add_to_menus(actions_placeholder, nullptr);
      add_item({"addon-action", index++, korvan_vfs_mime_handler_get_name(action),
                korvan_vfs_mime_handler_lookup_icon_name(action, icon_theme()), std::nullopt,
                action},
               actions_placeholder);
    }
}

// Runs from the idle call, and relies on set_ui_manager() to stop that call before the manager
// goes away.
void State::update_sendto() {
  const size_t count = files.count();
  g_object_set(actions["sendto-desktop"], "label",
               plural("Desktop (Create Link)", "Desktop (Create Links)", count), "tooltip",
               plural("Create a link to the selected file on the desktop",
                      "Create links to the selected files on the desktop", count),
               nullptr);
  const bool any_in_trash = std::ranges::any_of(files, korvan_file_is_trashed);
  actions.set_visible("sendto-desktop", count > 0 && !any_in_trash);
  if (count == 0)
    return;

  // Volumes and handlers share this index because they share the kind "sendto"; if each had its
  // own, two actions would get the same name.
  int index = 0;
  const auto add = [&](GObject* receiver, const char* name, const char* icon) {
    const std::string tooltip = format_text(
        plural("Send the selected file to \"%s\"", "Send the selected files to \"%s\"", count),
        name);
    add_item({"sendto", index++, name, icon, tooltip, receiver}, sendto_placeholder);
  };
  // A volume need not be mounted to be listed, as Opening::copy_to() mounts it when it is chosen.
  for (KorvanVfsVolume* volume : korvan_vfs_volume_manager_get_volumes(volumes))
    if (korvan_vfs_volume_is_removable(volume) && !korvan_vfs_volume_is_disc(volume))
      add(volume, korvan_vfs_volume_get_name(volume),
          korvan_vfs_volume_lookup_icon_name(volume, icon_theme()));
  for (KorvanVfsMimeHandler* handler :
       korvan_sendto_model_get_matching(sendto_model, files, any_in_trash))
    add(handler, korvan_vfs_mime_handler_get_name(handler),
        korvan_vfs_mime_handler_lookup_icon_name(handler, icon_theme()));
}

// The name joins kind, index and the launcher's address, as in "korvan-launcher-sendto0-" and a
// pointer. The address keeps launchers apart where they share a UI manager or look up icons in the
// default factories.
void State::add_item(const Item& item, const char* placeholder) {
  const std::string name =
      format_text("korvan-launcher-%s%d-%p", item.kind, item.index, static_cast<void*>(self));
  // The icon is stored under the action's own name, which then serves as its stock id.
  if (item.icon)
    korvan_gtk_icon_factory_insert_icon(icons, name.c_str(), item.icon);
  GtkAction* action = gtk_action_new(name.c_str(), without_mnemonic(item.label).c_str(),
                                     c_str(item.tooltip), item.icon ? name.c_str() : nullptr);
  item_actions.push_back(adopt(action));
  set_handler(action, item.handler);
  // The callback holds a bare pointer. `item_actions` keeps the action alive, and remove_items()
  // disconnects the callback before it gives up that reference.
  item_handlers += connect_signal(action, "activate", [this, action] { open(action); });
  gtk_action_group_add_action(actions.group(), action);
  add_to_menus(placeholder, name.c_str());
}

// Without an action it is a separator.
void State::add_to_menus(const char* placeholder, const char* action) const {
  // Each item goes into both the menu bar and the context menu, for example at
  // "/main-menu/file-menu/sendto-menu/placeholder-sendto-actions".
  for (const char* menu : {"/main-menu/file-menu", "/file-context-menu"})
    items.add(join_path(menu, placeholder).c_str(), action ? action : "separator", action,
              action ? GTK_UI_MANAGER_MENUITEM : GTK_UI_MANAGER_SEPARATOR);
}

// The next items have the same names, so these have to be really gone by then.
void State::remove_items() {
  // GtkUIManager puts off its changes to an idle call, so the update is forced here, before the
  // actions leave the group. There must be a manager; the callers test for it.
  items.remove();
  gtk_ui_manager_ensure_update(ui.manager());
  item_handlers.clear();
  for (GtkAction* action : std::exchange(item_actions, {}))
    gtk_action_group_remove_action(actions.group(), action);
}

GtkIconTheme* State::icon_theme() const {
  return gtk_icon_theme_get_for_screen(korvan_util_parse_parent(widget));
}
