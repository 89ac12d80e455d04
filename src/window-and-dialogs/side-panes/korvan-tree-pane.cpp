/*
 * Puts the folder tree into a scrolled side pane and stands between it and the window. Setting the
 * directory or the hidden flag on the pane notifies, and bindings link both properties to the
 * view. In the other direction, a folder chosen in the view is passed on as a request through the
 * navigator, and the pane's own directory changes when set_directory is called.
 */
#include "window-and-dialogs/side-panes/korvan-tree-pane.h"

#include "base/kit.h"
#include "widgets/vyo-binding.h"
#include "window-and-dialogs/side-panes/korvan-side-pane.h"
#include "window-and-dialogs/side-panes/korvan-tree-view.h"

struct KorvanTreePane::State : StateOf<KorvanTreePane> {
  using StateOf::StateOf;

  Ref<KorvanFile> directory;
  bool show_hidden = false;

  static void class_init(Class* klass) {
    // The pane has neither a selection nor menus of its own to report, so these two properties
    // read as null and ignore writes.
    constexpr auto nothing = [](State&) -> gpointer { return nullptr; };
    constexpr auto ignore = [](State&, gpointer) {};
    install_properties<State>(klass,
                              {
                                  {"current-directory", &State::directory, &State::set_directory},
                                  {"show-hidden", &State::show_hidden, &State::set_show_hidden},
                                  {"selected-files", nothing, ignore},
                                  {"ui-manager", nothing, ignore},
                              });
  }

  static void fill_navigator(KorvanNavigatorIface* slots) {
    slots->get_current_directory = [](KorvanNavigator* pane) {
      return state_of<State>(pane).directory.get();
    };
    slots->set_current_directory = method<&State::set_directory>;
  }

  static void fill_side_pane(KorvanSidePaneIface* slots) {
    slots->get_show_hidden = [](KorvanSidePane* pane) { return state_of<State>(pane).show_hidden; };
    slots->set_show_hidden = method<&State::set_show_hidden>;
  }

  void constructed() {
    GtkWidget* view = korvan_tree_view_new();
    set_side_pane_content(self, view, GTK_POLICY_AUTOMATIC);
    for (const char* property : {"show-hidden", "current-directory"})
      vyo_binding_new(self, property, view, property);
    on_signal(view, "change-directory", [this](KorvanFile* folder) {
      korvan_navigator_change_directory(KORVAN_NAVIGATOR(self), folder);
    });
  }

  // The setter drops the reference and announces it. GObject may run dispose more than once, and
  // then this just notifies again.
  void dispose() { set_directory(nullptr); }

  // Notifies even when the folder is the one already set, unlike set_show_hidden.
  void set_directory(KorvanFile* folder) {
    directory = share(folder);
    notify("current-directory");
  }

  void set_show_hidden(bool show) {
    if (std::exchange(show_hidden, show) != show)
      notify("show-hidden");
  }
};

// KorvanSidePane names KorvanComponent as a prerequisite, so the type implements both, the latter
// without filling its slots.
GType korvan_tree_pane_get_type() {
  using State = KorvanTreePane::State;
  static const GType type =
      register_type<KorvanTreePane>("KorvanTreePane", GTK_TYPE_SCROLLED_WINDOW,
                                    {{korvan_navigator_get_type(), State::fill_navigator},
                                     Implements(korvan_component_get_type()),
                                     {korvan_side_pane_get_type(), State::fill_side_pane}});
  return type;
}

GtkWidget* korvan_tree_pane_new() {
  return new_object<GtkWidget>(korvan_tree_pane_get_type());
}
