/*
 * Puts the shortcuts view into a scrolled window and links it to the rest of the window through
 * the navigator and component interfaces. A new current directory arrives in set_directory, which
 * selects the matching row; an activated row goes the other way, as a request through
 * korvan_navigator_change_directory. The selected files arrive in set_selection and decide whether
 * the action that bookmarks them is shown, how it is worded and whether it can be used.
 */
#include "window-and-dialogs/side-panes/korvan-shortcuts-pane.h"

#include "base/kit.h"
#include "menus/korvan-shortcuts-pane.h"
#include "model-and-views/model/korvan-stock.h"
#include "widgets/kit/actions.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-model.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-view.h"
#include "window-and-dialogs/side-panes/korvan-side-pane.h"

#include <algorithm>

struct KorvanShortcutsPane::State : StateOf<KorvanShortcutsPane> {
  static constexpr const char* send_action = "sendto-shortcuts";

  Ref<KorvanShortcutsModel> model = korvan_shortcuts_model_get_default();
  // Held weakly because the widget belongs to the scrolled window; set_directory therefore checks
  // that it still exists.
  Weak<KorvanShortcutsView> view = KORVAN_SHORTCUTS_VIEW(korvan_shortcuts_view_new());
  Ref<KorvanFile> directory;
  RefList<KorvanFile> selection;
  Actions actions{"KorvanShortcutsPane"};
  ComponentUi ui{actions, korvan_shortcuts_pane_menus};

  static void class_init(Class* klass) {
    install_properties<State>(
        klass, {
                   {"current-directory", &State::directory, &State::set_directory},
                   {"selected-files", &State::selection, &State::set_selection},
                   {"ui-manager", &State::ui_manager, &State::set_ui_manager},
                   {"show-hidden", [](State&) { return false; }, [](State&, bool) {}},
               });
  }

  static void fill_navigator(KorvanNavigatorIface* slots) {
    slots->get_current_directory = [](KorvanNavigator* pane) {
      return state_of<State>(pane).directory.get();
    };
    slots->set_current_directory = method<&State::set_directory>;
  }

  static void fill_component(KorvanComponentIface* slots) {
    slots->get_selected_files = [](KorvanComponent* pane) {
      return state_of<State>(pane).selection.get();
    };
    slots->set_selected_files = method<&State::set_selection>;
    slots->get_ui_manager = method<&State::ui_manager>;
    slots->set_ui_manager = method<&State::set_ui_manager>;
  }

  explicit State(KorvanShortcutsPane* pane) : StateOf(pane) {
    actions.add({{send_action, KORVAN_STOCK_SHORTCUTS, "", nullptr, nullptr,
                  [this] { bookmark_selection(); }}});
    // The selection is still empty here, so this hides the action from the start.
    update_action();
    set_side_pane_content(self, GTK_WIDGET(view.get()), GTK_POLICY_NEVER);
    on_signal(view, "shortcut-activated", [this](KorvanFile* folder) {
      korvan_navigator_change_directory(KORVAN_NAVIGATOR(self), folder);
    });
  }

  // GObject may run dispose more than once, which is harmless as the setters accept null and empty
  // values repeatedly.
  void dispose() {
    set_directory(nullptr);
    set_selection({});
    set_ui_manager(nullptr);
  }

  // A null folder leaves the view's selection as it is.
  void set_directory(KorvanFile* folder) {
    directory = share(folder);
    if (folder && view)
      korvan_shortcuts_view_select_by_file(view, folder);
    notify("current-directory");
  }

  void set_selection(ListView<KorvanFile> files) {
    selection = RefList<KorvanFile>(files);
    update_action();
    notify("selected-files");
  }

  GtkUIManager* ui_manager() const { return ui.manager(); }

  void set_ui_manager(GtkUIManager* manager) {
    ui.move_to(manager);
    notify("ui-manager");
  }

  // The action is visible when the selection consists of folders, and sensitive when at least one
  // of them has no row. With two folders of which one is bookmarked, it is shown in the plural and
  // can be used.
  void update_action() const {
    const bool only_folders =
        !selection.empty() && std::ranges::all_of(selection, korvan_file_is_directory);
    actions.set_visible(send_action, only_folders);
    if (!only_folders)
      return;

    const size_t count = selection.count();
    gtk_action_set_label(actions[send_action], plural("Side Pane (Create Shortcut)",
                                                      "Side Pane (Create Shortcuts)", count));
    gtk_action_set_tooltip(actions[send_action],
                           plural("Add the selected folder to the shortcuts side pane",
                                  "Add the selected folders to the shortcuts side pane", count));
    // A folder that is the mount point of a shown volume counts as having a row.
    actions.set_sensitive(send_action, std::ranges::any_of(selection, [this](KorvanFile* folder) {
                            GtkTreeIter iter;
                            return !korvan_shortcuts_model_iter_for_file(model, folder, &iter);
                          }));
  }

  // Adding bookmarks does not change the selection, so the action has to be updated here: once all
  // the folders have rows, it turns insensitive.
  void bookmark_selection() const {
    korvan_shortcuts_model_append(model, selection);
    update_action();
  }
};

GType korvan_shortcuts_pane_get_type() {
  using State = KorvanShortcutsPane::State;
  static const GType type =
      register_type<KorvanShortcutsPane>("KorvanShortcutsPane", GTK_TYPE_SCROLLED_WINDOW,
                                         {{korvan_navigator_get_type(), State::fill_navigator},
                                          {korvan_component_get_type(), State::fill_component},
                                          Implements(korvan_side_pane_get_type())});
  return type;
}

GtkWidget* korvan_shortcuts_pane_new() {
  return new_object<GtkWidget>(korvan_shortcuts_pane_get_type());
}
