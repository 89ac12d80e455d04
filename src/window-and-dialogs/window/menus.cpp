// The window's UI manager, and what all of its menu items have in common.
#include "extensions/korvanx-providers.h"
#include "menus/korvan-window.h"
#include "widgets/kit/pointer.h"
#include "window-and-dialogs/window/state.h"

namespace {

GtkAction* action_of(GtkWidget* item) {
  return gtk_activatable_get_related_action(GTK_ACTIVATABLE(item));
}

} // namespace

void KorvanWindow::State::build_menus() {
  connections += connect_signal(ui_manager, "connect-proxy", [this](GtkAction*, GtkWidget* proxy) {
    if (GTK_IS_MENU_ITEM(proxy))
      watch_menu_item(proxy);
  });
  connections +=
      connect_signal(ui_manager, "disconnect-proxy",
                     [this](GtkAction*, GtkWidget* proxy) { menu_item_handlers.erase(proxy); });

  gtk_ui_manager_insert_action_group(ui_manager, actions.group(), 0);
  menus = MergedUi(ui_manager, korvan_window_menus, "KorvanWindow");
  bookmark_menu.emplace(self, ui_manager, actions,
                        [this](KorvanFile* folder) { open_folder(folder); });
  gtk_window_add_accel_group(self, gtk_ui_manager_get_accel_group(ui_manager));
}

void KorvanWindow::State::watch_menu_item(GtkWidget* item) {
  Connections& handlers = menu_item_handlers[item];
  handlers.clear();
  handlers += connect_signal(item, "select", [this, item] { show_menu_tooltip(item); });
  handlers += connect_signal(item, "deselect", [this] {
    if (statusbar)
      gtk_statusbar_pop(GTK_STATUSBAR(statusbar.get()), menu_tooltip_context());
  });
  // The right button never activates an item.
  handlers += connect_signal(item, "button-release-event", [this, item](GdkEventButton* event) {
    if (event->button != menu_button)
      return false;
    const Ref<KorvanWindow> hold = share(self);
    bookmark_menu->run_context_menu(action_of(item), event);
    return true;
  });
}

guint KorvanWindow::State::menu_tooltip_context() const {
  return gtk_statusbar_get_context_id(GTK_STATUSBAR(statusbar.get()), "Menu tooltip");
}

void KorvanWindow::State::show_menu_tooltip(GtkWidget* item) const {
  GtkAction* action = action_of(item);
  const char* tooltip = action ? gtk_action_get_tooltip(action) : nullptr;
  if (statusbar && tooltip)
    gtk_statusbar_push(GTK_STATUSBAR(statusbar.get()), menu_tooltip_context(), tooltip);
}

void KorvanWindow::State::merge_extension_actions() {
  extension_menus = MergedUi(ui_manager);
  for (auto* provider : korvanx_provider_factory_list_providers(
           provider_factory, korvanx_preferences_provider_get_type()))
    for (GtkAction* action : korvanx_preferences_provider_get_actions(
             KORVANX_PREFERENCES_PROVIDER(provider), as<GtkWidget>())) {
      const char* name = gtk_action_get_name(action);
      gtk_action_group_add_action(actions.group(), action);
      extension_menus.add("/main-menu/edit-menu/placeholder-custom-preferences", name, name,
                          GTK_UI_MANAGER_MENUITEM);
    }
}
