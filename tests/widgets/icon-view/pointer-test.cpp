/*
 * Drives a shown icon view with a real pointer: clicks, drags, rubber bands and resting on an
 * item. Input goes through the display server, so its effects arrive later, and tests wait for a
 * state before they go on. Selection and activation are read from the view, and the fixture
 * records which rows were activated. Several tests make the view a drag source, because a press on
 * a selected item may begin either a click or a drag. Others change the model or the selection
 * while a button is held.
 */
#include "shown-icon-view.h"

namespace {

TEST_F(IconView, ClicksSelectAndADoubleClickActivates) {
  show(10);
  struct Click {
    int row;
    const char* held;
    Rows selection;
  };
  // The rows build on each other. Shift selects from the last plainly clicked item, forwards from
  // 1 and later backwards from 3, and ctrl toggles one item.
  for (const Click& c : std::vector<Click>{{1, nullptr, {1}},
                                           {3, "shift", {1, 2, 3}},
                                           {6, "ctrl", {1, 2, 3, 6}},
                                           {2, "ctrl", {1, 3, 6}},
                                           {3, nullptr, {3}},
                                           {0, "shift", {0, 1, 2, 3}},
                                           {9, nullptr, {9}}}) {
    click(spot(c.row), 1, c.held);
    EXPECT_EQ(selection(), c.selection) << c.row;
  }
  // Button 3 leaves the selection alone.
  click(spot(4), 3);
  EXPECT_THAT(selection(), ElementsAre(9));
  // At 2,2 of the item's area the click meets nothing of the item and clears the selection, as
  // empty space would.
  click(spot(5, 2, 2));
  EXPECT_THAT(selection(), IsEmpty());

  double_click(spot(7));
  EXPECT_THAT(activated, ElementsAre(7));
}

// The press leaves the others selected, so that a drag could take them all.
TEST_F(IconView, AClickOnASelectedItemSelectsItAloneButADragTakesAll) {
  const GtkTargetEntry target = target_entry("text/plain", 0);
  gtk_drag_source_set(widget(), GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
  Rows dragged;
  // The selection is noted at the moment the drag begins, before the release could change it.
  on_signal(view, "drag-begin", [&] { dragged = selection(); });
  show(10);
  const auto select_three = [&] {
    for (const int row : {1, 2, 3})
      select(row);
  };

  select_three();
  drag(spot(2), spot(9));
  EXPECT_EQ(dragged, (Rows{1, 2, 3}));
  // A drag holds a grab until it has wound up, and presses made before that would go to it.
  ASSERT_TRUE(run_until([] { return gtk_grab_get_current() == nullptr; }));
  EXPECT_EQ(selection(), (Rows{1, 2, 3}));

  for (const bool single_click : {false, true}) {
    vyo_icon_view_set_single_click(view, single_click);
    select_three();
    activated.clear();
    click(spot(2));
    // The release reduces the selection to the clicked item, and in single-click mode also
    // activates it.
    EXPECT_EQ(selection(), Rows{2}) << single_click;
    EXPECT_EQ(activated, single_click ? Rows{2} : Rows{}) << single_click;
  }

  vyo_icon_view_set_single_click(view, false);
  select_three();
  activated.clear();
  double_click(spot(3));
  EXPECT_EQ(selection(), Rows{3});
  // The second click activates, and the row is reported once.
  EXPECT_EQ(activated, Rows{3});
}

TEST_F(IconView, ARubberBandTogglesWhatItCovers) {
  show(12);
  // Rows hold four items, so a band from below the last row up to item 6 covers the right half of
  // two rows.
  drag(in_view(390, 280), spot(6));
  EXPECT_THAT(selection(), ElementsAre(6, 7, 10, 11));
  xdotool({"keydown", "ctrl"});
  // With ctrl held, the band covers 0, 1, 2, 4, 5 and 6 and toggles each against the earlier
  // selection. Item 6 was selected and drops out, while 7, 10 and 11 stay.
  drag(in_view(2, 2), spot(6));
  xdotool({"keyup", "ctrl"});
  EXPECT_THAT(selection(), ElementsAre(0, 1, 2, 4, 5, 7, 10, 11));

  move_pointer(in_view(390, 280));
  press_button();
  // The band has to be running before the pointer moves on, or the first movement could be lost.
  ASSERT_TRUE(run_until([&] { return inside().rubber_band.active(); }));
  move_pointer(spot(0));
  EXPECT_THAT(selection(), testing::SizeIs(12));
  // Shrinking the band to the last row must give up the eight items above it again.
  move_pointer({spot(0).x, spot(8).y});
  EXPECT_THAT(selection(), ElementsAre(8, 9, 10, 11));
  move_pointer(spot(6));
  screenshot("icon-view-rubber-band");
  release_button();
  EXPECT_THAT(selection(), ElementsAre(6, 7, 10, 11));
}

TEST_F(IconView, ARubberBandGivesBackTheSelectionFromBeforeItAndNotAToggle) {
  show(12);
  move_pointer(in_view(390, 280));
  xdotool({"mousedown", "1"});
  ASSERT_TRUE(run_until([&] { return inside().rubber_band.active(); }));
  move_pointer(spot(6));
  ASSERT_THAT(selection(), ElementsAre(6, 7, 10, 11));
  // The selection is changed from outside while the band is held.
  vyo_icon_view_unselect_path(view, row_path(7).get());
  select(3);
  move_pointer(spot(10));
  xdotool({"mouseup", "1"});
  // Item 7 leaves the band and returns to its state from before it, unselected; toggling it again
  // would have selected it. Item 3 goes back too, though the band never covered it.
  EXPECT_THAT(selection(), ElementsAre(10, 11));
}

TEST_F(IconView, ARubberBandScrollsOnOutsideTheViewAndStartsNoDrag) {
  const GtkTargetEntry target = target_entry("text/plain", 0);
  gtk_drag_source_set(widget(), GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
  // The press is on empty space between margin and items, so it must start a band and not a drag.
  on_signal(view, "drag-begin", [] { ADD_FAILURE(); });
  show(100);

  move_pointer(in_view(2, 2));
  press_button();
  move_pointer(in_view(100, 100));
  // From here the pointer rests below the view. The scrolling alone has to stretch the band until
  // it covers all the rows.
  move_pointer(in_view(395, 400));
  EXPECT_TRUE(run_until([&] { return selection().size() == 100; }));
  release_button();
  settle();
  EXPECT_EQ(gtk_grab_get_current(), nullptr);
}

TEST_F(IconView, ASingleClickActivatesOnlyTheItemThatItBeganAndEndedOn) {
  vyo_icon_view_set_single_click(view, true);
  show(10);
  click(spot(1));
  // Pressed on one item and released on another, neither is activated. The double click after it
  // counts once.
  drag(spot(2), spot(3));
  double_click(spot(4));
  EXPECT_THAT(activated, ElementsAre(1, 4));

  move_pointer(spot(6));
  press_button();
  settle();
  // Row 7 takes the place of the pressed one, so the release lands on an item other than the one
  // the press was for.
  remove(6);
  await_layout();
  release_button();
  settle();
  EXPECT_THAT(activated, ElementsAre(1, 4)) << "the row that moved up was never pressed";
}

// The release that ends a drag goes to the drag, not to the view.
TEST_F(IconView, ASingleClickAfterADragActivatesWhatItClicks) {
  const GtkTargetEntry target = target_entry("text/plain", 0);
  gtk_drag_source_set(widget(), GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
  vyo_icon_view_set_single_click(view, true);
  show(10);
  drag(spot(2), spot(9));
  ASSERT_TRUE(run_until([] { return gtk_grab_get_current() == nullptr; }));
  // The view is still waiting for a release on item 2, so this press has to replace that memory
  // and not be measured against it.
  click(spot(5));
  EXPECT_THAT(activated, ElementsAre(5));
}

TEST_F(IconView, RestingOnAnItemSelectsItInSingleClickMode) {
  vyo_icon_view_set_single_click(view, true);
  show(10);
  move_pointer(spot(1));
  // Before the test sets a timeout, a rest of 50 ms selects nothing.
  run_for(50ms);
  EXPECT_THAT(selection(), IsEmpty());

  vyo_icon_view_set_single_click_timeout(view, 10);
  move_pointer(spot(2));
  EXPECT_TRUE(run_until([&] { return selection() == Rows{2}; }));
  xdotool({"keydown", "ctrl"});
  // With ctrl held, resting toggles: item 5 is added, and returning to 2 removes that one.
  move_pointer(spot(5));
  EXPECT_TRUE(run_until([&] { return selection() == Rows{2, 5}; }));
  move_pointer(spot(2));
  EXPECT_TRUE(run_until([&] { return selection() == Rows{5}; }));
}

TEST_F(IconView, DraggingReordersTheRowsOfAScrolledView) {
  vyo_icon_view_set_reorderable(view, true);
  show(100);
  vyo_icon_view_scroll_to_path(view, row_path(48).get(), true, 0.5, 0);
  settle();

  // The drop lands in the right part of item 50 and so goes behind it. Once row 48 is taken out,
  // the items after it move up, and the dragged one ends at 50.
  drag(spot(48), spot(50, 75));
  // The rows move only when the drop has been processed, some time after the button is released.
  ASSERT_TRUE(run_until([&] { return name_of(48) != "item 48"; }));
  EXPECT_EQ(name_of(50), "item 48");
  EXPECT_EQ(inside().items().size(), 100);

  vyo_icon_view_unset_model_drag_dest(view);
  // Reordering relies on the view being a drop target, so giving that up switches it off.
  EXPECT_FALSE(vyo_icon_view_get_reorderable(view));
}

TEST_F(IconView, ADragMovesItsOwnRowWhenRowsComeMeanwhile) {
  vyo_icon_view_set_reorderable(view, true);
  show(6);
  // The new row arrives between the drag and the drop. Returning false lets the view's own
  // handling go on.
  on_signal(view, "drag-drop", [&] {
    insert(0, "newcomer");
    return false;
  });

  drag(spot(1), in_view(300, 250));
  // The dragged row has moved from 1 to 2. Had the view kept the number, it would have taken "item
  // 0" away instead.
  ASSERT_TRUE(run_until([&] { return name_of(2) == "item 2" && inside().items().size() == 7; }));
  EXPECT_EQ(name_of(1), "item 0");
  EXPECT_EQ(name_of(6), "item 1");
}

TEST_F(IconView, PaintsTheSelectionBehindTextOnly) {
  show(6);
  select(1);
  settle();
  const auto color_at = [&](int row, int x, int y) {
    const icon_view::Rect area = inside().grid.area_of(row);
    // Copies one pixel from the window that the items are painted on, and its red channel is
    // enough to tell the colours apart.
    const Ref<GdkPixbuf> dot = adopt(gdk_pixbuf_get_from_drawable(
        nullptr, inside().bin_window, nullptr, area.x + x, area.y + y, 0, 0, 1, 1));
    return int(gdk_pixbuf_get_pixels(dot)[0]);
  };
  // Style colours have 16 bits per channel and the pixbuf has 8.
  const int selected = inside().style()->base[GTK_STATE_SELECTED].red >> 8;
  const int plain = inside().style()->base[GTK_STATE_NORMAL].red >> 8;
  // At a height of 42 the point lies beside the text, at 10 beside the picture. The unselected
  // neighbour shows the plain colour at the same height.
  EXPECT_EQ(color_at(1, 75, 42), selected);
  EXPECT_EQ(color_at(1, 75, 10), plain);
  EXPECT_EQ(color_at(2, 75, 42), plain);
}

} // namespace
