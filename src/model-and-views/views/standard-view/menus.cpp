// The view's share of the window's menus, and its two context menus.
#include "extensions/korvanx-providers.h"
#include "menus/korvan-standard-view.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/views/standard-view/state.h"

using State = KorvanStandardView::State;

// Moves the view from one manager to another. Either may be null: dispose() passes null to leave
// the menus for good. Everything merged into the old manager comes out before the member changes,
// because remove_extension_actions() works on that member.
void State::set_ui_manager(GtkUIManager* manager) {
  if (ui_manager) {
    remove_extension_actions();
    gtk_ui_manager_remove_action_group(ui_manager, actions.group());
    items().disconnect_ui_manager(self, ui_manager);
    menus.remove();
    // The next view merges the same names, and must not inherit the order of these items.
    gtk_ui_manager_ensure_update(ui_manager);
  }
  ui_manager = share(manager);
  if (manager) {
    // The action group goes in ahead of the menus, whose items find their actions by name.
    gtk_ui_manager_insert_action_group(manager, actions.group(), -1);
    menus = MergedUi(manager, korvan_standard_view_menus, "KorvanStandardView");
    items().connect_ui_manager(self, manager);
  }
  notify("ui-manager");
}

void State::pop_up_menu(guint button, guint32 time, bool force_folder_menu) {
  if (!ui_manager)
    return;
  // The menu runs until it is closed, and an action chosen in it may drop the last other reference
  // to the view. The code after it still needs the view.
  const Ref<KorvanStandardView> keep = share(self);
  const bool for_folder = force_folder_menu || selection.files().empty();
  // Set before update_actions(), which has to see it. For a file menu it stays false, and the
  // second update below is skipped.
  folder_menu_open = for_folder;
  update_actions();

  const std::string path = for_folder ? "/folder-context-menu" : "/file-context-menu";
  merge_extension_actions(path, ask_extensions(for_folder));
  if (GtkWidget* menu = gtk_ui_manager_get_widget(ui_manager, path.c_str()))
    korvan_gtk_menu_run(GTK_MENU(menu), self, nullptr, nullptr, button, time);

  if (std::exchange(folder_menu_open, false))
    update_actions();
}

// For the folder menu the list of files stays empty and providers are asked about the directory
// instead. A view without a directory gets no offers.
RefList<GtkAction> State::ask_extensions(bool for_folder) {
  GtkWidget* window = gtk_widget_get_toplevel(widget());
  const RefList<KorvanFile> files =
      for_folder ? RefList<KorvanFile>() : RefList<KorvanFile>(selection.files());
  RefList<GtkAction> offered;
  for (auto* provider : list_providers<KorvanxMenuProvider>(korvanx_menu_provider_get_type())) {
    if (!for_folder)
      offered.append(korvanx_menu_provider_get_file_actions(provider, window, files.get()));
    else if (KorvanFile* directory = current_directory())
      offered.append(
          korvanx_menu_provider_get_folder_actions(provider, window, KORVANX_FILE_INFO(directory)));
  }
  return offered;
}

// Merged items outlive the closing of their menu. They go when the next menu is prepared, even if
// nothing is offered for that one, or when the manager changes.
void State::merge_extension_actions(const std::string& menu, ListView<GtkAction> offered) {
  remove_extension_actions();
  if (offered.empty())
    return;
  extension_actions = adopt(gtk_action_group_new("korvan-standard-view-custom-actions"));
  gtk_ui_manager_insert_action_group(ui_manager, extension_actions, -1);
  extension_menus = MergedUi(ui_manager);
  // For the file menu this gives "/file-context-menu/placeholder-custom-actions", the spot that
  // the menu definition has to provide.
  const std::string placeholder = menu + "/placeholder-custom-actions";
  for (GtkAction* action : offered) {
    const char* name = gtk_action_get_name(action);
    gtk_action_group_add_action(extension_actions, action);
    // The name serves both as the item's own and as that of its action, by which the manager finds
    // it in the group added above.
    extension_menus.add(placeholder.c_str(), name, name, GTK_UI_MANAGER_MENUITEM);
  }
}

void State::remove_extension_actions() {
  // Moving the group out leaves the member null, so a second call does nothing, while the local
  // reference keeps the group alive to the end of the block.
  if (const Ref<GtkActionGroup> group = std::move(extension_actions)) {
    extension_menus.remove();
    // The manager would otherwise put off the update to an idle. Done now, the items are gone
    // before their actions are.
    gtk_ui_manager_ensure_update(ui_manager);
    gtk_ui_manager_remove_action_group(ui_manager, group);
  }
}

void State::queue_popup(GdkEventButton* event) {
  if (!child())
    return;
  // With "mouseup-menu" on, the delay of G_MAXINT milliseconds comes to almost 25 days, so in
  // practice only releasing the button opens the menu. Moving the pointer still starts a drag.
  const int delay =
      get_property<bool>(preferences, "mouseup-menu")
          ? G_MAXINT
          : get_property<int>(gtk_widget_get_settings(widget()), "gtk-menu-popup-delay");
  pending_popup.start(
      child(), event, delay,
      {
          .pop_up = [this](guint button, guint32 time) { pop_up_menu(button, time, false); },
          .drag = [this](GdkEventMotion* motion) { drag_source.begin_with_menu_button(motion); },
      });
}

void korvan_standard_view_popup_context_menu(KorvanStandardView* view, guint button, guint32 time) {
  g_return_if_fail(KORVAN_IS_STANDARD_VIEW(view));
  view->state->pop_up_menu(button, time, false);
}

// Shows the folder menu even while files are selected. The time is that of the event being
// handled, or 0 if there is none.
void korvan_standard_view_popup_folder_menu(KorvanStandardView* view) {
  g_return_if_fail(KORVAN_IS_STANDARD_VIEW(view));
  view->state->pop_up_menu(0, gtk_get_current_event_time(), true);
}

void korvan_standard_view_queue_popup(KorvanStandardView* view, GdkEventButton* event) {
  g_return_if_fail(KORVAN_IS_STANDARD_VIEW(view));
  g_return_if_fail(event != nullptr);
  view->state->queue_popup(event);
}

void korvan_standard_view_activate_action(KorvanStandardView* view, const char* name) {
  g_return_if_fail(KORVAN_IS_STANDARD_VIEW(view));
  GtkUIManager* manager = view->state->ui_manager;
  if (GtkAction* action =
          manager ? korvan_gtk_ui_manager_get_action_by_name(manager, name) : nullptr)
    gtk_action_activate(action);
}
