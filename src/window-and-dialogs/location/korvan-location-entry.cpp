#include "window-and-dialogs/location/korvan-location-entry.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/location/korvan-location-bar.h"
#include "window-and-dialogs/location/korvan-path-entry.h"
#include "window-and-dialogs/location/places.h"
#include "window-and-dialogs/location/shortcuts-menu.h"

namespace {

constexpr int border = 4;
constexpr int fewest_characters = 4;

// Below the bar, or above it where the monitor ends.
void position_drop_down(GtkMenu* menu, int* x, int* y, gboolean* push_in, gpointer data) {
  GtkWidget* bar = GTK_WIDGET(data);
  gdk_window_get_origin(vyo_compat_widget_get_window(bar), x, y);
  *x += bar->allocation.x + border;
  *y += bar->allocation.y + bar->requisition.height - border;
  *push_in = TRUE;

  GdkScreen* screen = gtk_widget_get_screen(bar);
  GdkRectangle monitor;
  gdk_screen_get_monitor_geometry(screen, gdk_screen_get_monitor_at_point(screen, *x, *y),
                                  &monitor);
  GtkRequisition size;
  gtk_widget_size_request(GTK_WIDGET(menu), &size);
  if (*y + size.height > monitor.y + monitor.height)
    *y -= bar->requisition.height + size.height;
}

} // namespace

struct KorvanLocationEntry::State : StateOf<KorvanLocationEntry> {
  explicit State(KorvanLocationEntry* bar) : StateOf(bar) {
    gtk_container_set_border_width(as<GtkContainer>(), border);
    // A toolbar hides an item whose request it cannot meet.
    gtk_entry_set_width_chars(entry, fewest_characters);
    pack(self, {expanding(shown(entry)), button.get()});
    const Ref<GtkSizeGroup> same_height = adopt(gtk_size_group_new(GTK_SIZE_GROUP_VERTICAL));
    gtk_size_group_add_widget(same_height, GTK_WIDGET(entry.get()));
    gtk_size_group_add_widget(same_height, button);

    on_signal(
        entry, "activate", [this] { open_typed_file(); }, RunOrder::after_class_handler);
    on_signal(entry, "popup-folder-menu",
              [this] { korvan_navigator_popup_folder_menu(KORVAN_NAVIGATOR(self)); });
    for (const char* signal : {"pressed", "clicked"})
      on_signal(button, signal, [this] { run_drop_down(); });
  }

  static void class_init(Class* klass) {
    install_properties<State>(
        klass,
        {
            {"current-directory", &State::current_directory, &State::set_directory},
            {"selected-files", [](State&) -> GList* { return nullptr; }, [](State&, GList*) {}},
            {"ui-manager", [](State&) -> GtkUIManager* { return nullptr; },
             [](State&, GtkUIManager*) {}},
        });
    new_action_signal<&State::reset>(G_TYPE_FROM_CLASS(klass), "reset");
    gtk_binding_entry_add_signal(gtk_binding_set_by_class(klass), GDK_Escape, {}, "reset", 0);
  }

  static void navigator_init(KorvanNavigatorIface* slots) {
    slots->get_current_directory = method<&State::directory>;
    slots->set_current_directory = method<&State::set_directory>;
  }

  static void location_bar_init(KorvanLocationBarIface* slots) {
    slots->accept_focus = method<&State::accept_focus>;
  }

  KorvanFile* directory() const { return current_directory; }

  void set_directory(KorvanFile* folder) {
    current_directory = share(folder);
    korvan_path_entry_set_current_file(entry, folder);
    notify("current-directory");
  }

  bool accept_focus(const char* initial_text) const {
    if (initial_text) {
      korvan_path_entry_start_typing(entry, initial_text);
    } else {
      gtk_widget_grab_focus(GTK_WIDGET(entry.get()));
      gtk_editable_select_region(GTK_EDITABLE(entry.get()), 0, -1);
    }
    return true;
  }

  bool reset() const {
    korvan_path_entry_set_current_file(entry, current_directory);
    gtk_editable_select_region(GTK_EDITABLE(entry.get()), 0, -1);
    return true;
  }

  void open_typed_file() const {
    const Ref<KorvanLocationEntry> hold = share(self);
    const Ref<KorvanFile> file = share(korvan_path_entry_get_current_file(entry));
    if (!file)
      return;
    if (korvan_file_is_directory(file)) {
      korvan_navigator_change_directory(KORVAN_NAVIGATOR(self), file);
      gtk_widget_grab_focus(GTK_WIDGET(entry.get()));
      gtk_editable_set_position(GTK_EDITABLE(entry.get()), -1);
    } else {
      launch_or_report(GTK_WIDGET(entry.get()), file);
      if (current_directory)
        korvan_path_entry_set_current_file(entry, current_directory);
    }
  }

  void run_drop_down() {
    // Moving the button in and out counts as a click.
    if (std::exchange(is_dropped_down, true))
      return;
    const Ref<KorvanLocationEntry> hold = share(self);
    const ScopedWidget menu(new_shortcuts_menu(as<GtkWidget>(), [this](KorvanFile* folder) {
      korvan_navigator_change_directory(KORVAN_NAVIGATOR(self), folder);
    }));
    widen_to_bar(menu.get());
    gtk_menu_shell_select_first(GTK_MENU_SHELL(menu.get()), true);

    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button.get()), true);
    korvan_gtk_menu_run(GTK_MENU(menu.get()), self, position_drop_down, self, 1,
                        gtk_get_current_event_time());
    // The menu took the release that the button is still waiting for.
    gtk_button_released(GTK_BUTTON(button.get()));
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button.get()), false);
    is_dropped_down = false;
  }

  void widen_to_bar(GtkWidget* menu) const {
    GtkRequisition size;
    gtk_widget_size_request(menu, &size);
    gtk_widget_set_size_request(
        menu, std::max(size.width, as<GtkWidget>()->allocation.width - 2 * border), -1);
  }

  Ref<KorvanFile> current_directory;
  Ref<KorvanPathEntry> entry = sink(KORVAN_PATH_ENTRY(korvan_path_entry_new()));
  Ref<GtkWidget> button = sink(
      containing(gtk_toggle_button_new(), shown(gtk_arrow_new(GTK_ARROW_DOWN, GTK_SHADOW_NONE))));
  bool is_dropped_down = false;
};

GType korvan_location_entry_get_type() {
  using State = KorvanLocationEntry::State;
  static const GType type = register_type<KorvanLocationEntry>(
      "KorvanLocationEntry", GTK_TYPE_HBOX,
      {{korvan_navigator_get_type(), State::navigator_init},
       Implements(korvan_component_get_type()),
       {korvan_location_bar_get_type(), State::location_bar_init}});
  return type;
}
