// What surrounds the view: menu bar, toolbar, location selectors, side pane and statusbar.
#include "model-and-views/views/korvan-standard-view.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-binding.h"
#include "window-and-dialogs/location/korvan-location-buttons.h"
#include "window-and-dialogs/location/korvan-location-entry.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-pane.h"
#include "window-and-dialogs/side-panes/korvan-tree-pane.h"
#include "window-and-dialogs/window/korvan-statusbar.h"
#include "window-and-dialogs/window/korvan-throbber.h"
#include "window-and-dialogs/window/state.h"

#include <algorithm>

namespace {

enum Row : guint { menu_bar_row, toolbar_row, paned_row, statusbar_row, row_count };

constexpr int view_box_spacing = 6;

struct SelectorKind {
  GType (*get_type)();
  const char* preference;
  const char* toggle;
};

// Of those that are switched on, the last goes into the toolbar.
constexpr std::array selector_kinds{
    SelectorKind{korvan_location_buttons_get_type, "show-buttons-location-bar",
                 "view-location-selector-pathbar"},
    SelectorKind{korvan_location_entry_get_type, "show-entry-location-bar",
                 "view-location-selector-toolbar"},
};

struct PaneKind {
  GType (*get_type)();
  const char* toggle;
};

constexpr std::array pane_kinds{
    PaneKind{korvan_shortcuts_pane_get_type, "view-side-pane-shortcuts"},
    PaneKind{korvan_tree_pane_get_type, "view-side-pane-tree"},
};

GType pane_type_named(std::string_view name, GType fallback) {
  for (const PaneKind& kind : pane_kinds)
    if (name == g_type_name(kind.get_type()))
      return kind.get_type();
  return fallback;
}

void set_pane_toggles(const Actions& actions, GType shown_type) {
  for (const PaneKind& kind : pane_kinds)
    actions.set_active(kind.toggle, kind.get_type() == shown_type);
}

void attach(GtkWidget* table, GtkWidget* child, Row row) {
  gtk_table_attach(GTK_TABLE(table), shown(child), 0, 1, row, row + 1, GTK_EXPAND | GTK_FILL,
                   row == paned_row ? GTK_EXPAND | GTK_FILL : GTK_FILL, 0, 0);
}

GtkWidget* throbber_item(GtkWidget* throbber) {
  GtkWidget* item = containing(gtk_menu_item_new(), shown(throbber));
  gtk_widget_set_sensitive(item, false);
  gtk_menu_item_set_right_justified(GTK_MENU_ITEM(item), true);
  return item;
}

void append_to_toolbar(GtkWidget* toolbar, GtkWidget* selector) {
  GtkToolItem* holder = gtk_tool_item_new();
  gtk_tool_item_set_expand(holder, true);
  containing(GTK_WIDGET(holder), containing(gtk_alignment_new(0, align_centre, 1, 0), selector));
  for (GtkToolItem* item : {gtk_separator_tool_item_new(), holder}) {
    gtk_toolbar_insert(GTK_TOOLBAR(toolbar), GTK_TOOL_ITEM(shown(item)), -1);
    g_signal_connect_object(selector, "destroy", G_CALLBACK(gtk_widget_destroy), item,
                            G_CONNECT_SWAPPED);
  }
}

} // namespace

void KorvanWindow::State::build_frame() {
  table = shown(gtk_table_new(row_count, 1, false));
  gtk_container_add(as<GtkContainer>(), table);

  paned = gtk_hpaned_new();
  attach(table, paned, paned_row);
  view_box = vbox(view_box_spacing);
  gtk_paned_pack2(GTK_PANED(paned), view_box, true, false);
}

// Each toggle that is switched on builds its own piece.
void KorvanWindow::State::build_furniture() {
  GtkWidget* menu_bar = gtk_ui_manager_get_widget(ui_manager, "/main-menu");
  attach(table, menu_bar, menu_bar_row);
  throbber = korvan_throbber_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(menu_bar), throbber_item(throbber));

  gtk_paned_set_position(GTK_PANED(paned), preference<int>("last-separator-position"));
  vyo_binding_new(paned, "position", preferences, "last-separator-position");

  for (const SelectorKind& kind : selector_kinds)
    actions.set_active(kind.toggle, preference<bool>(kind.preference));
  set_pane_toggles(actions,
                   pane_type_named(preference<std::string>("last-side-pane"), G_TYPE_NONE));
  actions.set_active("view-statusbar", preference<bool>("last-statusbar-visible"));
  actions.set_active("view-toolbar", preference<bool>("show-toolbar"));
}

void KorvanWindow::State::rebuild_location_selectors() {
  GtkWidget* toolbar = gtk_ui_manager_get_widget(ui_manager, "/location-toolbar");
  if (gtk_widget_get_parent(toolbar))
    gtk_container_remove(GTK_CONTAINER(table), toolbar);

  std::vector<GtkWidget*> above_view;
  for (size_t slot = 0; slot < selector_kinds.size(); ++slot) {
    if (location_selectors[slot])
      gtk_widget_destroy(location_selectors[slot]);
    if (preference<bool>(selector_kinds[slot].preference)) {
      location_selectors[slot] = new_location_selector(selector_kinds[slot].get_type());
      above_view.push_back(location_selectors[slot]);
    }
  }

  if (preference<bool>("show-toolbar")) {
    attach(table, toolbar, toolbar_row);
    if (!above_view.empty()) {
      append_to_toolbar(toolbar, above_view.back());
      above_view.pop_back();
    }
  }
  for (GtkWidget* selector : above_view)
    pack(view_box, {selector});
}

GtkWidget* KorvanWindow::State::new_location_selector(GType type) {
  auto* selector = new_object<GtkWidget>(type, "ui-manager", ui_manager.get());
  adopt_navigator(selector);
  on_signal(selector, "popup-folder-menu", [this] {
    if (KORVAN_IS_STANDARD_VIEW(view))
      korvan_standard_view_popup_folder_menu(KORVAN_STANDARD_VIEW(view));
  });
  bind_selection_to(selector);
  return shown(selector);
}

void KorvanWindow::State::show_side_pane(GType type) {
  if (side_pane)
    gtk_widget_destroy(side_pane);
  if (type != G_TYPE_NONE) {
    side_pane = new_object<GtkWidget>(type);
    korvan_component_set_ui_manager(KORVAN_COMPONENT(side_pane), ui_manager);
    vyo_binding_new(self, "show-hidden", side_pane, "show-hidden");
    adopt_navigator(side_pane);
    gtk_paned_pack1(GTK_PANED(paned), shown(side_pane), false, false);
    bind_selection_to(side_pane);
  }
  set_preference("last-side-pane", g_type_name(type));
}

// The toggle of a pane that has just been replaced goes off without any further effect.
void KorvanWindow::State::toggle_side_pane_type(GType type) {
  const auto* kind = std::ranges::find(pane_kinds, type, [](auto& k) { return k.get_type(); });
  if (actions.is_active(kind->toggle)) {
    show_side_pane(type);
    set_pane_toggles(actions, type);
  } else if (G_TYPE_CHECK_INSTANCE_TYPE(side_pane.get(), type)) {
    show_side_pane(G_TYPE_NONE);
  }
}

bool KorvanWindow::State::toggle_side_pane() {
  if (side_pane) {
    hidden_side_pane = G_OBJECT_TYPE(side_pane.get());
    set_pane_toggles(actions, G_TYPE_NONE);
    return true;
  }
  if (hidden_side_pane == G_TYPE_INVALID)
    hidden_side_pane = pane_type_named(preference<std::string>("last-side-pane"),
                                       korvan_shortcuts_pane_get_type());
  set_pane_toggles(actions, hidden_side_pane);
  return true;
}

void KorvanWindow::State::show_statusbar(bool visible) {
  if (visible && !statusbar) {
    statusbar = korvan_statusbar_new();
    attach(table, statusbar, statusbar_row);
    bind_statusbar();
  } else if (!visible && statusbar) {
    gtk_widget_destroy(statusbar);
  }
  set_preference("last-statusbar-visible", visible);
}
