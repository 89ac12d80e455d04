#include "window-and-dialogs/location/korvan-location-buttons.h"

#include "base/kit.h"
#include "widgets/kit/forms.h"
#include "window-and-dialogs/location/korvan-location-bar.h"
#include "window-and-dialogs/location/korvan-location-button.h"
#include "window-and-dialogs/location/path-bar-menu.h"
#include "window-and-dialogs/location/path-bar-row.h"

struct KorvanLocationButtons::State : StateOf<KorvanLocationButtons> {
  explicit State(KorvanLocationButtons* bar) : StateOf(bar) {
    gtk_widget_set_has_window(widget(), false);
    gtk_widget_set_redraw_on_allocate(widget(), false);

    // In all of these the release of a held slider would never arrive.
    on_signal(self, "unmap", [this] { row.stop_scrolling(); });
    on_signal(self, "grab-notify", [this](gboolean was_grabbed) {
      if (!was_grabbed)
        row.stop_scrolling();
    });
    on_signal(self, "state-changed", [this] {
      if (!gtk_widget_is_sensitive(widget()))
        row.stop_scrolling();
    });
  }

  static PathBarRow& row_of(gpointer bar) { return state_of<State>(bar).row; }

  static void class_init(Class* klass) {
    GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
    widget_class->size_request = [](auto* bar, auto* size) { row_of(bar).request(size); };
    widget_class->size_allocate = [](auto* bar, auto* area) { row_of(bar).allocate(area); };
    klass->add = [](auto* bar, auto* child) { row_of(bar).add(child); };
    klass->remove = [](auto* bar, auto* child) { row_of(bar).remove(child); };
    klass->forall = [](auto* bar, gboolean internals, GtkCallback callback, gpointer data) {
      row_of(bar).forall(internals, callback, data);
    };

    install_properties<State>(
        klass,
        {
            {"current-directory", &State::current_directory, &State::set_directory},
            {"selected-files", [](State&) -> GList* { return nullptr; }, [](State&, GList*) {}},
            {"ui-manager", &State::ui_manager, &State::set_ui_manager},
        });
    gtk_widget_class_install_style_property(
        widget_class,
        g_param_spec_int("spacing", _("Spacing"), _("The amount of space between the path buttons"),
                         0, G_MAXINT, 3, param_readable));
  }

  static void navigator_init(KorvanNavigatorIface* slots) {
    slots->get_current_directory = method<&State::directory>;
    slots->set_current_directory = method<&State::set_directory>;
  }

  static void component_init(KorvanComponentIface* slots) {
    slots->get_ui_manager = method<&State::ui_manager>;
    slots->set_ui_manager = method<&State::set_ui_manager>;
  }

  void dispose() {
    row.stop_scrolling();
    row.destroy_sliders();
    menu.set_ui_manager(nullptr);
  }

  GtkWidget* widget() const { return as<GtkWidget>(); }
  KorvanFile* directory() const { return current_directory; }
  GtkUIManager* ui_manager() const { return menu.ui_manager(); }

  void set_ui_manager(GtkUIManager* manager) {
    menu.set_ui_manager(manager);
    notify("ui-manager");
  }

  KorvanLocationButton* button_at(size_t index) const {
    return KORVAN_LOCATION_BUTTON(row.buttons()[index]);
  }

  std::optional<size_t> index_of(KorvanFile* folder) const {
    for (size_t index = 0; index < row.buttons().size(); ++index)
      if (korvan_location_button_get_file(button_at(index)) == folder)
        return index;
    return std::nullopt;
  }

  // Going up keeps the deeper buttons, so that there is a way back down.
  void set_directory(KorvanFile* folder) {
    if (current_directory == folder)
      return;
    if (const auto index = index_of(folder)) {
      korvan_location_button_clicked(button_at(*index));
    } else {
      current_directory = share(folder);
      cut_at(0);
      add_buttons_down_to(folder);
      mark_current();
    }
    notify("current-directory");
  }

  void cut_at(size_t index) const {
    while (row.buttons().size() > index)
      gtk_widget_destroy(row.buttons().back());
  }

  void add_buttons_down_to(KorvanFile* folder) {
    if (!folder)
      return;
    add_buttons_down_to(korvan_file_get_parent(folder).get());

    const size_t index = row.buttons().size();
    GtkWidget* button = shown(korvan_location_button_new(folder));
    on_signal(button, "clicked", [this, index] { choose(index); });
    on_signal(button, "gone", [this, index] { cut_at(index); });
    on_signal(button, "context-menu",
              [this, folder](GdkEvent* press) { menu.run(folder, &press->button); });
    gtk_container_add(self, button);
  }

  void mark_current() const {
    const std::optional<size_t> current = index_of(current_directory);
    for (size_t index = 0; index < row.buttons().size(); ++index)
      korvan_location_button_set_active(button_at(index), index == current);
  }

  void choose(size_t index) {
    const Ref<KorvanFile> folder = share(korvan_location_button_get_file(button_at(index)));
    current_directory = folder;
    row.reveal(index);
    mark_current();
    korvan_navigator_change_directory(KORVAN_NAVIGATOR(self), folder);
  }

  void go_down() const {
    const std::optional<size_t> current = index_of(current_directory);
    if (current && *current + 1 < row.buttons().size())
      korvan_location_button_clicked(button_at(*current + 1));
  }

  Ref<KorvanFile> current_directory;
  PathBarRow row{widget()};
  PathBarMenu menu{widget(), [this] { go_down(); }};
};

GType korvan_location_buttons_get_type() {
  using State = KorvanLocationButtons::State;
  static const GType type =
      register_type<KorvanLocationButtons>("KorvanLocationButtons", GTK_TYPE_CONTAINER,
                                           {{korvan_navigator_get_type(), State::navigator_init},
                                            {korvan_component_get_type(), State::component_init},
                                            Implements(korvan_location_bar_get_type())});
  return type;
}
