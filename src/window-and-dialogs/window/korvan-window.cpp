#include "widgets/vyo-binding.h"
#include "window-and-dialogs/window/state.h"

namespace {

// Behind the views' deferred work, for a window that is not shown at once; showing it merges them
// first.
constexpr int extensions_priority = G_PRIORITY_LOW + 20;

bool desktop_requested = false;

void bind_keys(gpointer klass) {
  struct Key {
    guint value;
    GdkModifierType modifiers;
    const char* signal;
  };
  for (const Key& key : std::initializer_list<Key>{
           {GDK_F5, {}, "reload"},
           {GDK_F9, {}, "toggle-sidepane"},
           {GDK_KP_Add, GDK_CONTROL_MASK, "zoom-in"},
           {GDK_KP_Subtract, GDK_CONTROL_MASK, "zoom-out"},
           {GDK_KP_0, GDK_CONTROL_MASK, "zoom-reset"},
           {GDK_KP_Insert, GDK_CONTROL_MASK, "zoom-reset"},
           {GDK_BackSpace, {}, "go-up"},
       })
    gtk_binding_entry_add_signal(gtk_binding_set_by_class(klass), key.value, key.modifiers,
                                 key.signal, 0);
}

// Control with X, C, V or A: the keys with which the file actions and an entry share the clipboard.
bool is_clipboard_key(const GdkEventKey* event) {
  if ((event->state & gtk_accelerator_get_default_mod_mask()) != GDK_CONTROL_MASK)
    return false;
  const guint key = gdk_keyval_to_lower(event->keyval);
  return key == GDK_x || key == GDK_c || key == GDK_v || key == GDK_a;
}

GParamSpec* object_spec(const char* name, GType type, GParamFlags flags) {
  return g_param_spec_object(name, name, name, type, flags);
}

GParamSpec* flag_spec(const char* name) {
  return g_param_spec_boolean(name, name, name, false, param_readable);
}

} // namespace

void KorvanWindow::State::class_init(Class* klass) {
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->show = method<&State::show>;
  widget_class->realize = method<&State::realize>;
  widget_class->unrealize = method<&State::unrealize>;
  widget_class->configure_event = method<&State::configure>;
  widget_class->key_press_event = method<&State::key_press>;

  install_properties<State>(
      klass,
      {
          {object_spec("current-directory", korvan_file_get_type(), param_readwrite),
           &State::current_directory, &State::set_current_directory},
          {flag_spec("show-hidden"), &State::shows_hidden, nullptr},
          {object_spec("ui-manager", GTK_TYPE_UI_MANAGER, param_readable), &State::ui_manager,
           nullptr},
          {g_param_spec_enum("zoom-level", "zoom-level", "zoom-level", korvan_zoom_level_get_type(),
                             KORVAN_ZOOM_LEVEL_NORMAL, param_readwrite),
           &State::zoom_level, &State::set_zoom_level},
          {flag_spec("desktop-window"), &State::is_desktop, nullptr},
      });

  const GType type = G_TYPE_FROM_CLASS(klass);
  new_action_signal<&State::go_back>(type, "back");
  new_action_signal<&State::reload>(type, "reload");
  new_action_signal<&State::toggle_side_pane>(type, "toggle-sidepane");
  new_action_signal<&State::zoom_in>(type, "zoom-in");
  new_action_signal<&State::zoom_out>(type, "zoom-out");
  new_action_signal<&State::reset_zoom>(type, "zoom-reset");
  new_action_signal<&State::go_up>(type, "go-up");
  bind_keys(klass);
}

KorvanWindow::State::State(KorvanWindow* window)
    : StateOf(window), is_desktop(std::exchange(desktop_requested, false)) {
  connections += connect_signal(volume_manager, "volume-pre-unmount",
                                [this](KorvanVfsVolume* volume) { leave_volume(volume); });

  add_actions();
  actions.set_active("show-hidden", preference<bool>("last-show-hidden"));
  vyo_binding_new(self, "show-hidden", preferences, "last-show-hidden");

  history = korvan_history_new(actions.group());
  adopt_navigator(history);
  build_menus();

  launcher = korvan_launcher_new(is_desktop, nullptr);
  korvan_launcher_set_widget(launcher, as<GtkWidget>());
  korvan_component_set_ui_manager(KORVAN_COMPONENT(launcher), ui_manager);
  adopt_navigator(launcher);

  build_frame();
  if (is_desktop) {
    fill_screen();
  } else {
    restore_geometry();
    build_furniture();
  }
  extensions_idle.start_idle(extensions_priority, [this] { merge_extension_actions(); });
}

// The components leave the menus while those still exist: a dialog's nested loop may keep the
// window, and with it the UI manager, alive long after its widgets have gone.
void KorvanWindow::State::dispose() {
  if (!launcher)
    return;
  geometry_timer.stop();
  extensions_idle.stop();
  connections.clear();
  actions.disconnect();

  for (GtkWidget* component :
       {view.get(), side_pane.get(), location_selectors[0].get(), location_selectors[1].get()})
    if (component)
      gtk_widget_destroy(component);
  korvan_component_set_ui_manager(KORVAN_COMPONENT(launcher), nullptr);
  set_current_directory(nullptr);
  launcher.reset();

  menu_item_handlers.clear();
  bookmark_menu.reset();
  extension_menus.remove();
  menus.remove();
  gtk_ui_manager_ensure_update(ui_manager);
}

// The extensions' menu items must be there for the first keys that reach the window.
void KorvanWindow::State::show() {
  if (extensions_idle.active()) {
    extensions_idle.stop();
    merge_extension_actions();
    gtk_ui_manager_ensure_update(ui_manager);
  }
  parent_class<GtkWidgetClass>()->show(as<GtkWidget>());
}

void KorvanWindow::State::realize() {
  parent_class<GtkWidgetClass>()->realize(as<GtkWidget>());
  // Files that have been cut are drawn differently.
  clipboard = korvan_clipboard_manager_get_for_display(gtk_widget_get_display(as<GtkWidget>()));
  on_clipboard_changed =
      connect_signal(clipboard, "changed", [this] { gtk_widget_queue_draw(as<GtkWidget>()); });
}

void KorvanWindow::State::unrealize() {
  on_clipboard_changed.disconnect();
  clipboard.reset();
  parent_class<GtkWidgetClass>()->unrealize(as<GtkWidget>());
}

// Text being typed owns the clipboard keys, which otherwise cut, copy, paste or select files.
bool KorvanWindow::State::key_press(GdkEventKey* event) {
  GtkWindow* window = as<GtkWindow>();
  if (GTK_IS_EDITABLE(gtk_window_get_focus(window)) && is_clipboard_key(event) &&
      gtk_window_propagate_key_event(window, event))
    return true;
  return parent_class<GtkWidgetClass>()->key_press_event(as<GtkWidget>(), event);
}

// The navigator follows the window's folder, and the window follows its requests.
void KorvanWindow::State::adopt_navigator(gpointer navigator) {
  on_signal(navigator, "change-directory", [window = Weak(self)](KorvanFile* folder) {
    if (window)
      window->state->set_current_directory(folder);
  });
  vyo_binding_new(self, "current-directory", navigator, "current-directory");
}

GType korvan_window_get_type() {
  static const GType type = register_type<KorvanWindow>("KorvanWindow", GTK_TYPE_WINDOW);
  return type;
}

void korvan_window_request_desktop() {
  desktop_requested = true;
}

KorvanFile* korvan_window_get_current_directory(KorvanWindow* window) {
  g_return_val_if_fail(KORVAN_IS_WINDOW(window), nullptr);
  return window->state->current_directory;
}

void korvan_window_set_current_directory(KorvanWindow* window, KorvanFile* directory) {
  g_return_if_fail(KORVAN_IS_WINDOW(window));
  g_return_if_fail(directory == nullptr || KORVAN_IS_FILE(directory));
  window->state->set_current_directory(directory);
}

void korvan_window_scroll_to_file(KorvanWindow* window, KorvanFile* file, bool select,
                                  bool use_align, float row_align, float column_align) {
  g_return_if_fail(KORVAN_IS_WINDOW(window));
  g_return_if_fail(KORVAN_IS_FILE(file));
  if (KorvanView* view = window->state->folder_view())
    korvan_view_scroll_to_file(view, file, select, use_align, row_align, column_align);
}
