#include "window-and-dialogs/location/korvan-history-action.h"

#include "base/kit.h"

namespace {

guint show_menu_signal;

GtkWidget* new_tool_item(GtkAction* action) {
  auto* button = new_object<GtkMenuToolButton>(GTK_TYPE_MENU_TOOL_BUTTON);
  // Without a menu the arrow would be insensitive.
  gtk_menu_tool_button_set_menu(button, gtk_menu_new());
  on_signal(button, "show-menu", [button, action = Weak(action)] {
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_screen(GTK_MENU(menu), gtk_widget_get_screen(GTK_WIDGET(button)));
    if (action)
      emit(action, show_menu_signal, menu);
    gtk_menu_tool_button_set_menu(button, menu);
  });
  return GTK_WIDGET(button);
}

} // namespace

struct KorvanHistoryAction::State : StateOf<KorvanHistoryAction> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    klass->create_tool_item = new_tool_item;
    show_menu_signal = new_signal(G_TYPE_FROM_CLASS(klass), "show-menu", GTK_TYPE_MENU);
  }
};

GType korvan_history_action_get_type() {
  static const GType type =
      register_type<KorvanHistoryAction>("KorvanHistoryAction", GTK_TYPE_ACTION);
  return type;
}

Ref<GtkAction> korvan_history_action_new(const char* name, const char* label, const char* tooltip,
                                         const char* stock_id) {
  return adopt(new_object<GtkAction>(korvan_history_action_get_type(), "name", name, "label", label,
                                     "tooltip", tooltip, "stock-id", stock_id, "sensitive", FALSE));
}
