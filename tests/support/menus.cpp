/*
 * Finds the popup that holds the grab and activates an item in it from a timer. The timer is
 * needed because a menu's own loop blocks the test's code but still dispatches timeouts.
 */
#include "support/menus.h"

#include "support/widgets.h"

#include <gtest/gtest.h>

// Every browser window has a group of its own, so there is no one grab to ask for.
GtkWidget* open_popup() {
  for (GtkWidget* window : ShallowList<GtkWidget>(gtk_window_list_toplevels())) {
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(window));
    // A menu takes the grab itself, not the popup window around it, so both are asked.
    if (gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_POPUP && content &&
        gtk_widget_get_mapped(window) &&
        (gtk_widget_has_grab(window) || gtk_widget_has_grab(content)))
      return content;
  }
  return nullptr;
}

MenuAnswer::MenuAnswer(std::string item) {
  poll_.start_timeout(10, [this, item = std::move(item)] {
    GtkWidget* menu = open_popup();
    if (!GTK_IS_MENU(menu))
      return true;

    // Starts afresh on each try, so the list describes the last menu seen.
    offered_.clear();
    GtkWidget* chosen = nullptr;
    for (GtkWidget* child : children_of(menu)) {
      const std::string label = texts_in(child);
      if (label.empty() || !gtk_widget_get_visible(child) || !gtk_widget_is_sensitive(child))
        continue;
      offered_.push_back(label);
      if (label == item)
        chosen = child;
    }
    if (chosen)
      gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), chosen, true);
    // Returning false stops the timer, which is what answered() looks at; a menu without the item
    // keeps it going.
    return !chosen;
  });
}

MenuAnswer::~MenuAnswer() {
  EXPECT_TRUE(answered()) << "No such menu came";
}
