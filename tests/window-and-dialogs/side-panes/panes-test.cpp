/*
 * Works the shortcuts pane and the tree pane with pointer and keys, then looks at the window's
 * location, the bookmarks file or the files on disk. Each test first calls open_with(), which
 * picks the pane and stores its tree view; row() then turns a tree path into a point on the
 * screen. Clicks and drags have effects that come later, so most results are polled for.
 */
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-preferences.h"
#include "support/browser.h"
#include "support/display.h"
#include "support/menus.h"
#include "support/test.h"
#include "support/widgets.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-view.h"
#include "window-and-dialogs/side-panes/korvan-tree-view.h"

namespace {

class SidePanes : public BrowserTest {
protected:
  // The preference has to be set before the window opens, for the window to come up with that
  // pane. The list must be found before row() can be used.
  void open_with(const char* pane, GType view_type, std::string_view folder) {
    start_window_manager();
    korvan_preferences_set_value("last-side-pane", pane);
    open_window(folder);
    show_window(window);
    list = GTK_TREE_VIEW(find_widget(window, view_type));
  }

  // `depth` runs from 0 at the row's top to 1 at its bottom.
  GdkPoint row(const char* path, double depth = 0.5) const {
    GdkRectangle area;
    gtk_tree_view_get_background_area(list, own(gtk_tree_path_new_from_string(path)).get(), nullptr,
                                      &area);
    // The area is relative to the bin window, which scrolls with the rows. A row at y 100 that is
    // 24 high gives 102 for a depth of 0.1, close to its upper edge.
    return on_screen(gtk_tree_view_get_bin_window(list), 80, area.y + int(area.height * depth));
  }

  // In the details view, for its plain geometry. Dragging an unselected row there draws a frame.
  GdkPoint first_file() const {
    // Leaves the window in the details view with all files selected, so a drag from this point
    // takes all of them along.
    activate("view-as-detailed-list");
    activate("select-all-files");
    return on_screen(
        gtk_tree_view_get_bin_window(GTK_TREE_VIEW(find_widget(view(), GTK_TYPE_TREE_VIEW))), 50,
        10);
  }

  // Makes the folders too, so one that has gone missing comes back while bookmarks_become() polls.
  // Pass only names that are meant to exist.
  static std::string bookmarks_of(const Strings& names) {
    std::string text;
    for (const std::string& name : names)
      text += "file://" + make_folder(name) + "\n";
    return text;
  }

  static bool bookmarks_become(const Strings& names) {
    return run_until([&] { return content_of(".gtk-bookmarks") == bookmarks_of(names); }, 10s);
  }

  GtkTreeView* list = nullptr;
};

TEST_F(SidePanes, ShortcutsOpenOnAClickAndAreEditedFromTheirMenu) {
  make_file(".gtk-bookmarks", bookmarks_of({"a", "b"}));
  open_with("KorvanShortcutsPane", korvan_shortcuts_view_get_type(), "start");

  // With ctrl held, a click must not open the bookmark.
  click(row("4"), 1, "ctrl");
  EXPECT_EQ(location(), "start");
  click(row("5"));
  EXPECT_EQ(location(), "b");

  // By a real key, since the editing must not start before the menu's grab has been reported.
  Source user;
  // Looks for the menu every 10 ms and ends itself by returning false after the key, so "n" is
  // pressed once only.
  user.start_timeout(10, [] {
    const bool is_open = open_popup() != nullptr;
    if (is_open)
      press_keys("n");
    return !is_open;
  });
  click(row("4"), 3);
  // Keys typed before the entry has the focus would go elsewhere.
  ASSERT_TRUE(run_until([&] { return GTK_IS_ENTRY(gtk_window_get_focus(window)); }));
  // The typed text becomes the label, which the file keeps behind the URI and a space: "/a" turns
  // into "/a x".
  press_keys("x Return");
  EXPECT_TRUE(run_until(
      [] { return content_of(".gtk-bookmarks").find("/a x\n") != std::string::npos; }, 10s));

  // The middle button opens the folder in a second window.
  click(row("5"), 2);
  EXPECT_EQ(korvan_application_get_windows(korvan_application_get().get()).count(), 2);
}

TEST_F(SidePanes, AClickRightAfterARowHasChangedHitsItsRow) {
  make_file(".gtk-bookmarks", bookmarks_of({"a", "b"}));
  open_with("KorvanShortcutsPane", korvan_shortcuts_view_get_type(), "a");
  // Runs before the view's own handling of the press, so the row changes between the click and the
  // lookup of what it hit. Returning false lets the press go on to the view.
  const Connection meanwhile = connect_signal(list, "button-press-event", [this] {
    korvan_file_changed(folder_at("a").get());
    return false;
  });
  click(row("5"));
  EXPECT_EQ(location(), "b");
}

TEST_F(SidePanes, ADraggedBookmarkLandsWhereItIsDropped) {
  make_file(".gtk-bookmarks", bookmarks_of({"a", "b", "c"}));
  open_with("KorvanShortcutsPane", korvan_shortcuts_view_get_type(), "start");

  // Near the top of a row means before it: a is dropped in front of c, which gives b, a, c.
  drag(row("4"), row("6", 0.1));
  EXPECT_TRUE(bookmarks_become({"b", "a", "c"}));
  // Now c is in row 6 and a in row 5, so dropping c in front of a gives b, c, a.
  drag(row("6"), row("5", 0.1));
  EXPECT_TRUE(bookmarks_become({"b", "c", "a"}));
  // Dropped on a row above all bookmarks, a becomes the first of them.
  drag(row("6"), row("0"));
  EXPECT_TRUE(bookmarks_become({"a", "b", "c"}));
  EXPECT_EQ(location(), "start");
}

TEST_F(SidePanes, AFolderDroppedBetweenShortcutsIsBookmarkedAndOnOneIsMoved) {
  make_file(".gtk-bookmarks", bookmarks_of({"a", "b"}));
  make_file("start/folder/content");
  open_with("KorvanShortcutsPane", korvan_shortcuts_view_get_type(), "start");

  // The upper edge of row 5 lies between a and b, so the folder becomes a bookmark there and stays
  // where it is on disk.
  drag(first_file(), row("5", 0.05));
  EXPECT_TRUE(bookmarks_become({"a", "start/folder", "b"}));
  screenshot("shortcuts-pane");
  // The middle of a row means the folder itself, so this drop moves the files into a.
  drag(first_file(), row("4"));
  EXPECT_TRUE(run_until([] { return exists("a/folder/content") && !exists("start/folder"); }));
}

TEST_F(SidePanes, TheTreesMenuActsOnItsRow) {
  open_with("KorvanTreePane", korvan_tree_view_get_type(), "top/middle/deep");
  // Picks an item from the menu of a row and answers the dialog that asks for a name. Both answers
  // are set up before the click that brings up the menu, and they end with the call. Returns the
  // labels the menu offered.
  const auto choose = [&](const char* path, const char* item, const char* name) {
    const MenuAnswer menu(item);
    const DialogAnswer naming([name](GtkDialog* dialog) {
      gtk_entry_set_text(GTK_ENTRY(find_widget(dialog, GTK_TYPE_ENTRY)), name);
      gtk_dialog_response(dialog, GTK_RESPONSE_OK);
    });
    click(row(path), 3);
    return menu.offered();
  };

  // Row 0:0 is top and 0:0:0 is middle, so the new folder is made inside middle, and the window
  // goes there.
  EXPECT_THAT(choose("0:0:0", "Create Folder...", "new"),
              ElementsAre("Open", "Open in New Window", "Create Folder...", "Cut", "Copy", "Delete",
                          "Rename...", "Properties..."));
  ASSERT_TRUE(run_until([&] { return location() == "top/middle/new"; }));

  // The window must not stay at a path that the rename has taken away.
  choose("0:0", "Rename...", "other");
  EXPECT_TRUE(exists("other/middle/new"));
  EXPECT_EQ(korvan_window_get_current_directory(window), folder_at(g_get_home_dir()).get());
}

TEST_F(SidePanes, TheTreeOpensTakesDropsAndDeletesOnlyWhatItMay) {
  make_folder("a");
  make_file("start/file");
  open_with("KorvanTreePane", korvan_tree_view_get_type(), "start");

  drag(first_file(), row("0:0"));
  EXPECT_TRUE(run_until([] { return exists("a/file"); }));
  screenshot("tree-pane");

  // No question comes up for the root, nor without a selected row.
  const auto asks_to_delete = [&] {
    bool asked = false;
    Source watch;
    watch.start_timeout(10, [&] {
      if (GtkWidget* modal = gtk_window_group_get_current_grab(gtk_window_get_group(window));
          GTK_IS_DIALOG(modal)) {
        asked = true;
        gtk_dialog_response(GTK_DIALOG(modal), GTK_RESPONSE_CANCEL);
      }
      return true;
    });
    // The key must reach the tree and not the file view.
    gtk_widget_grab_focus(GTK_WIDGET(list));
    press_keys("shift+Delete");
    return asked;
  };
  // Row 2 is the root of the file system.
  gtk_tree_view_set_cursor(list, row_path(2).get(), nullptr, false);
  EXPECT_FALSE(asks_to_delete());
  gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(list));
  EXPECT_FALSE(asks_to_delete());

  click(row("0:0"));
  EXPECT_EQ(location(), "a");
  EXPECT_TRUE(asks_to_delete());
  // Without shift the folder goes to the trash, with the file that was dropped into it earlier.
  press_keys("Delete");
  EXPECT_TRUE(run_until([] { return exists(".local/share/Trash/files/a/file"); }));
}

} // namespace
