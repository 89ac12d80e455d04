/*
 * Drives a shown icon view with real key presses and checks where the cursor, selection and focus
 * end up. A walk is a list of key strokes with the state expected after each, and every step
 * starts from where the one before stopped. The tests cover rows, columns, the search popup,
 * editing in place and cells that can be used themselves. Edits and toggles are collected from the
 * renderers' signals.
 */
#include "shown-icon-view.h"

namespace {

class IconViewKeys : public IconView {
protected:
  struct Step {
    const char* keys;
    int cursor;
    Rows selection;
  };

  void walk(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      press_keys(step.keys);
      EXPECT_EQ(cursor(), step.cursor) << step.keys;
      EXPECT_EQ(selection(), step.selection) << step.keys;
      // Wherever a step leaves the cursor, the view must have scrolled to show it.
      EXPECT_TRUE(is_wholly_visible(step.cursor)) << step.keys;
    }
  }

  void start_editing(int row) {
    // The last argument starts the edit in the name cell; settling lets the entry appear before
    // keys are sent.
    vyo_icon_view_set_cursor(view, row_path(row).get(), name, true);
    settle();
  }
};

TEST_F(IconViewKeys, MoveAndSelectInRows) {
  show(42);
  // Rows hold four items. The first key only puts the cursor on item 0; a page is then five rows,
  // 9 to 29. From 39 there is no item below, so Down stays, and Prior stops in the same column at
  // 3.
  walk({{"Next", 0, {0}},
        {"Right Right Right Right", 4, {4}},
        {"shift+Right shift+Up", 1, {1, 2, 3, 4}},
        {"ctrl+Down ctrl+n", 9, {1, 2, 3, 4}},
        {"ctrl+space", 9, {1, 2, 3, 4, 9}},
        {"Next", 29, {29}},
        {"End Right Down", 41, {41}},
        {"Left Left Down", 39, {39}},
        {"Prior Prior", 3, {3}},
        {"Home Left ctrl+a ctrl+shift+a", 0, {}}});
  press_keys("Right Return space");
  EXPECT_THAT(activated, ElementsAre(1, 1));
}

TEST_F(IconViewKeys, MoveInColumns) {
  vyo_icon_view_set_layout_mode(view, VYO_ICON_VIEW_LAYOUT_COLS);
  show(42);
  ASSERT_EQ(inside().items()[4].line, 1);
  // Four items make a column, so Down from 3 goes on to 4 at the top of the next, and Right moves
  // by four. A page stops at the end of the column.
  walk({{"Down Down Down Down Down", 4, {4}},
        {"Right", 8, {8}},
        {"Next", 11, {11}},
        {"End Right", 41, {41}},
        {"Left", 37, {37}}});
}

TEST_F(IconViewKeys, TypingSelectsMatchesUntilThePopupGoes) {
  for (const char* text : {"xab", "Abc", "b", "ABD"})
    insert(-1, text);
  show(0);
  type_text("ab");
  screenshot("icon-view-search");
  // "ab" matches the beginnings of rows 1 and 3 regardless of case. The arrows stop at the first
  // and last match, and text without a match clears the selection but leaves the cursor. After
  // Escape the arrow moves in the view again.
  walk({{"Up", 1, {1}},
        {"Down Down", 3, {3}},
        {"ctrl+shift+g", 1, {1}},
        {"d", 3, {3}},
        {"z", 3, {}},
        {"BackSpace Escape Left", 2, {2}}});

  press_keys("x Return");
  EXPECT_THAT(activated, ElementsAre(0));

  vyo_icon_view_set_enable_search(view, false);
  // Without the search, a letter does nothing by itself, but ctrl+f still opens the popup.
  walk({{"b", 0, {0}}, {"ctrl+f b", 2, {2}}});
  click(spot(1));
  EXPECT_THAT(selection(), ElementsAre(1));
  // A click outside the popup closes it and has to give back its grab, and it still selects the
  // item it hit.
  EXPECT_EQ(gtk_grab_get_current(), nullptr);
}

TEST_F(IconViewKeys, AnEditIsCommittedByReturnAndByNothingElse) {
  Strings edits;
  g_object_set(name, "editable", TRUE, nullptr);
  on_signal(name, "edited", [&](const char* path, const char* text) {
    edits.push_back(format_text("%s=%s", path, text));
    set(atoi(path), name_column, text);
  });
  show(8);

  start_editing(5);
  screenshot("icon-view-editing");
  press_keys("f i v e Return");
  EXPECT_TRUE(inside().has_focus());

  start_editing(2);
  press_keys("x Escape");
  start_editing(2);
  press_keys("x");
  // The edited row moves from 2 to 3, and the entry has to follow it there.
  insert(0, "pushes the edited row on");
  await_layout();
  const GdkPoint entry = centre_of(children_of(view).front());
  EXPECT_NEAR(entry.x, spot(3).x, 3);
  EXPECT_NEAR(entry.y, spot(3).y, 3);
  // Removing the edited row ends the edit without a commit.
  remove(3);

  EXPECT_THAT(edits, ElementsAre("5=five"));
  EXPECT_TRUE(children_of(view).empty());
  // This edit is left open, so the view is torn down with an entry in it.
  start_editing(1);
}

TEST_F(IconViewKeys, TheCursorStopsAtEveryCellThatCanBeUsed) {
  GtkCellRenderer* toggle = gtk_cell_renderer_toggle_new();
  Strings toggled;
  on_signal(toggle, "toggled", [&](const char* path) { toggled.emplace_back(path); });
  gtk_cell_layout_pack_end(cell_layout(), toggle, false);
  g_object_set(name, "editable", TRUE, nullptr);
  show(8);

  // Each item has two stops, the editable name and the toggle. Down therefore stays on item 0 at
  // first, and space flips the toggle instead of activating the item.
  walk({{"Home Down space", 0, {0}}, {"Down", 4, {4}}, {"Down space", 4, {4}}});
  EXPECT_THAT(toggled, ElementsAre("0", "4"));
  EXPECT_THAT(activated, IsEmpty());
}

} // namespace
