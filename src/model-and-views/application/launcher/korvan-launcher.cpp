// The type, its interfaces and its actions.
#include "menus/korvan-launcher.h"
#include "model-and-views/application/launcher/state.h"
#include "model-and-views/model/korvan-stock.h"

#include <algorithm>

using State = KorvanLauncher::State;

namespace {

void fill_navigator(KorvanNavigatorIface* slots) {
  slots->get_current_directory = method<&State::get_current_directory>;
  slots->set_current_directory = method<&State::set_current_directory>;
}

void fill_component(KorvanComponentIface* slots) {
  slots->get_selected_files = method<&State::get_selected_files>;
  slots->set_selected_files = method<&State::set_selected_files>;
  slots->get_ui_manager = method<&State::get_ui_manager>;
  slots->set_ui_manager = method<&State::set_ui_manager>;
}

// front() is read only once the list is known to hold exactly one file.
bool is_one_folder(ListView<KorvanFile> files) {
  return files.has_one() && korvan_file_is_directory(files.front());
}

} // namespace

void State::class_init(Class* klass) {
  install_properties<State>(
      klass, {
                 {"current-directory", &State::current_directory, &State::set_current_directory},
                 {"selected-files", &State::get_selected_files, &State::set_selected_files},
                 {"ui-manager", &State::get_ui_manager, &State::set_ui_manager},
                 {g_param_spec_object("widget", nullptr, nullptr, GTK_TYPE_WIDGET, param_readwrite),
                  &State::widget, &State::set_widget},
             });
}

// The actions added here stay for the life of the launcher; update() only changes their labels,
// visibility and sensitivity. "open" passes itself to open(), which looks for a handler attached
// to it. "open-with-menu" has no callback, as it only titles a submenu.
State::State(KorvanLauncher* launcher) : StateOf(launcher), ui(actions, korvan_launcher_menus) {
  const char* other_label = _("Open With Other _Application...");
  const char* other_tooltip = _("Choose another application with which to open the selected file");
  const auto choose = [this] { opening().with_chosen_application(); };
  actions.add({
      {"open", GTK_STOCK_OPEN, _("_Open"), "<control>O", nullptr,
       [this] { open(actions["open"]); }},
      {"open-in-new-window", nullptr, _("Open in New Window"), "<control><shift>O",
       _("Open the selected directory in a new window"), [this] { opening().in_new_windows(); }},
      {"open-in-same-window", nullptr, _("Open in Same Window"), nullptr,
       _("Open the selected directory in the same window"), [this] { open_in_same_window(files); }},
      {"open-with-other", nullptr, other_label, nullptr, other_tooltip, choose},
      {"open-with-menu", nullptr, _("Open With")},
      {"open-with-other-in-menu", nullptr, other_label, nullptr, other_tooltip, choose},
      {"sendto-desktop", KORVAN_STOCK_DESKTOP, "", nullptr, nullptr,
       [this] { opening().link_on_desktop(); }},
  });

  // GTK looks up stock ids in the default factories, so the icons that the menu code later inserts
  // into this one are found by name. The destructor takes the factory out again.
  gtk_icon_factory_add_default(icons);
  // The "Send To" items include volumes, so a volume that comes or goes calls for new menus.
  for (const char* signal : {"volumes-added", "volumes-removed"})
    handlers += connect_signal(volumes, signal, [this] { update(); });
}

State::~State() {
  gtk_icon_factory_remove_default(icons);
}

// The order matters. Clearing the directory may run update(), which builds items and schedules the
// idle call while there is a UI manager. Clearing the manager next stops that call and removes the
// items, and from then on update() returns at once. A second run finds everything null already.
void State::dispose() {
  set_current_directory(nullptr);
  set_ui_manager(nullptr);
  set_widget(nullptr);
  files.clear();
}

// When the widget is destroyed, the handler comes back here with null, so the launcher lets go of
// its reference.
void State::set_widget(GtkWidget* new_widget) {
  on_widget_destroyed = new_widget
                            ? connect_signal(new_widget, "destroy", [this] { set_widget(nullptr); })
                            : Connection();
  widget = share(new_widget);
  notify("widget");
}

// The menus depend on whether there is a directory, not on which one. Going from one folder to
// another leaves them alone; going from null to a folder, or back, rebuilds them.
void State::set_current_directory(KorvanFile* directory) {
  const bool had_one = bool(std::exchange(current_directory, share(directory)));
  if (had_one != (directory != nullptr))
    update();
  notify("current-directory");
}

// The comparison goes by order too: the same files in another order count as a new selection. An
// equal list costs no rebuild and sends no notification.
void State::set_selected_files(GList* selected) {
  if (std::ranges::equal(files, ListView<KorvanFile>(selected)))
    return;
  files = RefList<KorvanFile>(ListView<KorvanFile>(selected));
  update();
  notify("selected-files");
}

// The idle call is stopped first, since it would add items to whichever manager is set by then.
// The old items must go before move_to(), because remove_items() works on the current manager. A
// null manager leaves the launcher without menus.
void State::set_ui_manager(GtkUIManager* manager) {
  sendto_update.stop();
  if (ui.manager())
    remove_items();
  ui.move_to(manager);
  update();
  notify("ui-manager");
}

// Serves both "open" and the generated items; the object attached to the action decides. A volume
// is tested for first, since whatever else is attached is taken to be a MIME handler. With nothing
// attached, one folder may open in place, while two folders go to by_kind(), which asks before
// opening two windows. The extra reference holds the volume through mounting and copying, even if
// the menus are rebuilt meanwhile.
void State::open(GtkAction* action) const {
  gpointer handler = g_object_get_data(G_OBJECT(action), handler_key);
  if (KORVAN_VFS_IS_VOLUME(handler))
    opening().copy_to(share(KORVAN_VFS_VOLUME(handler)).get());
  else if (handler)
    opening().with(KORVAN_VFS_MIME_HANDLER(handler));
  else if (is_one_folder(files) && !always_new_window())
    open_in_same_window(files);
  else
    opening().by_kind();
}

// Takes the folders as a parameter because korvan_launcher_open_file() passes one that need not be
// selected. Several folders, a missing current directory or `never_same_window` all lead to new
// windows.
void State::open_in_same_window(ListView<KorvanFile> folders) const {
  // Going there changes the selection, which may be all that holds the folder.
  if (is_one_folder(folders) && current_directory && !never_same_window)
    korvan_navigator_change_directory(KORVAN_NAVIGATOR(self), share(folders.front()).get());
  else
    Opening(widget, screen, folders).in_new_windows();
}

GType korvan_launcher_get_type() {
  static const GType type =
      register_type<KorvanLauncher>("KorvanLauncher", G_TYPE_OBJECT,
                                    {{korvan_navigator_get_type(), fill_navigator},
                                     {korvan_component_get_type(), fill_component}});
  return type;
}

// These fields are set without update(), since a new launcher has no UI manager and so no menus to
// correct. A null screen is allowed.
Ref<KorvanLauncher> korvan_launcher_new(bool never_same_window, GdkScreen* screen) {
  Ref<KorvanLauncher> launcher = adopt(new_object<KorvanLauncher>(korvan_launcher_get_type()));
  launcher->state->never_same_window = never_same_window;
  launcher->state->screen = share(screen);
  return launcher;
}

void korvan_launcher_set_widget(KorvanLauncher* launcher, GtkWidget* widget) {
  g_return_if_fail(KORVAN_IS_LAUNCHER(launcher));
  g_return_if_fail(widget == nullptr || GTK_IS_WIDGET(widget));
  launcher->state->set_widget(widget);
}

// The caller must pass a folder: in_new_windows() opens a window for whatever it is given, without
// testing its kind.
void korvan_launcher_open_file(KorvanLauncher* launcher, KorvanFile* file, bool same_window) {
  g_return_if_fail(KORVAN_IS_LAUNCHER(launcher));
  g_return_if_fail(KORVAN_IS_FILE(file));
  const State& state = *launcher->state;
  const RefList<KorvanFile> folders{file};
  if (same_window)
    state.open_in_same_window(folders);
  else
    Opening(state.widget, state.screen, folders).in_new_windows();
}
