/*
 * Checks that the parts of a window that show or change the current folder agree, whichever of
 * them are present. Each run takes one kind of side pane and steps through the eight combinations
 * of three view toggles in the same open window. In each layout it moves by typing, by going up
 * and through the history, and compares the navigators after the moves.
 */
#include "model-and-views/model/korvan-navigator.h"
#include "support/browser.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/location/korvan-location-button.h"
#include "window-and-dialogs/location/korvan-path-entry.h"

namespace {

// A window that is refurnished while it is open, with the side pane of the parameter.
class Navigators : public BrowserTest, public testing::WithParamInterface<const char*> {
protected:
  // Activating a toggle flips it, so it is left alone if it already has the wanted state.
  void switch_to(const char* toggle, bool active) const {
    if (is_active(toggle) != active)
      activate(toggle);
  }

  GtkTreeView* pane() const {
    // "void" is a registered type that no widget has, so that run finds no pane and gets null.
    GtkWidget* pane = find_widget(window, g_type_from_name(GetParam()));
    return pane ? GTK_TREE_VIEW(find_widget(pane, GTK_TYPE_TREE_VIEW)) : nullptr;
  }

  std::string marked_in_pane() const {
    GtkTreeModel* model = nullptr;
    GtkTreeIter row;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(pane()), &model, &row))
      return "";
    // The two panes keep the name in different columns: the first if it holds text, otherwise the
    // second.
    const int column = gtk_tree_model_get_column_type(model, 0) == G_TYPE_STRING ? 0 : 1;
    return cell_value<std::string>(model, &row, column);
  }

  void expect_all_at(const std::string& folder) const {
    EXPECT_EQ(location(), folder);
    for (GtkWidget* navigator : find_widgets(window, korvan_navigator_get_type()))
      EXPECT_EQ(korvan_navigator_get_current_directory(KORVAN_NAVIGATOR(navigator)),
                folder_at(folder).get())
          << G_OBJECT_TYPE_NAME(navigator);
    // The pane may mark its row later than the window moves, hence the wait. An empty mark has to
    // be excluded, as any folder name ends with an empty string.
    if (pane()) {
      EXPECT_TRUE(run_until(
          [&] { return folder.ends_with(marked_in_pane()) && !marked_in_pane().empty(); }));
    }
  }

  // Without an entry in the window, a dialog asks.
  void type_location(const std::string& folder) const {
    if (find_widget(window, korvan_path_entry_get_type())) {
      press_keys("ctrl+l");
      type_text("~/" + folder);
      press_keys("Return");
      return;
    }
    const DialogAnswer answer([&](GtkDialog* dialog) {
      GtkWidget* entry = find_widget(dialog, korvan_path_entry_get_type());
      gtk_entry_set_text(GTK_ENTRY(entry), folder.c_str());
      gtk_widget_activate(entry);
    });
    activate("open-location");
    show_window(window);
  }

  void go_up() const {
    // The last button stands for the current folder, so the last but one leads to its parent.
    const auto buttons = find_widgets(window, korvan_location_button_get_type());
    if (buttons.empty())
      press_keys("alt+Up");
    else
      click(centre_of(buttons.at(buttons.size() - 2)));
  }
};

TEST_P(Navigators, KeepInStepInEveryLayout) {
  // Bookmarks both folders, so that the shortcuts pane has a row to mark for either of them.
  make_file(".gtk-bookmarks", make_folder("a") + "\n" + make_folder("a/b") + "\n");
  korvan_preferences_set_value("last-side-pane", GetParam());
  // Wide enough for the toolbar to show more than one of the path's buttons.
  korvan_preferences_set_value("last-window-width", 1100);
  open_window("a");

  // Each bit of the number is one toggle: 5 shows the toolbar and the location toolbar without the
  // path bar.
  for (int layout = 0; layout < 8; ++layout) {
    SCOPED_TRACE(layout);
    switch_to("view-toolbar", layout & 1);
    switch_to("view-location-selector-pathbar", layout & 2);
    switch_to("view-location-selector-toolbar", layout & 4);
    expect_all_at("a");

    type_location("a/b");
    expect_all_at("a/b");
    screenshot(format_text("layout-%s-%d", GetParam(), layout).c_str());
    go_up();
    expect_all_at("a");
    press_keys("alt+Left");
    expect_all_at("a/b");
    // Returns to "a", where the next layout expects to start.
    press_keys("alt+Right");
  }
}

INSTANTIATE_TEST_SUITE_P(, Navigators,
                         testing::Values("void", "KorvanShortcutsPane", "KorvanTreePane"),
                         [](const auto& run) { return std::string(run.param); });

} // namespace
