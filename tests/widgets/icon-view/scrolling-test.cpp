#include "shown-icon-view.h"

namespace {

constexpr int large_count = 6000;

int row_under(VyoIconView* view, GdkPoint on_the_screen) {
  const GdkPoint origin = on_screen(gtk_widget_get_window(GTK_WIDGET(view)), 0, 0);
  const TreePath path =
      vyo_icon_view_get_path_at_pos(view, on_the_screen.x - origin.x, on_the_screen.y - origin.y);
  return path ? row_of(path.get()) : -1;
}

TEST_F(IconView, AScrollAskedForBeforeTheFirstLayoutLandsAfterIt) {
  for (int row = 0; row < 200; ++row)
    insert(row, "item");
  vyo_icon_view_scroll_to_path(view, row_path(100).get(), true, 0, 0);
  insert(0, "shifts the row");
  show(0);
  ASSERT_TRUE(run_until([&] { return inside().vertical.value() > 0; }));
  EXPECT_EQ(spot(101, 0, 0).y, in_view(0, 1).y);

  TreePath first;
  TreePath last;
  ASSERT_TRUE(vyo_icon_view_get_visible_range(view, &first, &last));
  EXPECT_EQ(row_of(first.get()), 100);
  EXPECT_EQ(row_of(last.get()) % 4, 3);
}

TEST_F(IconView, WhatIsOnTheScreenStaysThereAndIsWhatTheHitTestFinds) {
  show(200);
  vyo_icon_view_scroll_to_path(view, row_path(100).get(), true, 0.5, 0);
  const GdkPoint before = spot(100);
  for (int count = 0; count < 12; ++count)
    insert(0, "above");
  await_layout();
  EXPECT_EQ(spot(112).y, before.y);
  EXPECT_EQ(row_under(view, before), 112);
}

TEST_F(IconView, ARowThatIsSortedToTheTopDoesNotTakeTheViewAlong) {
  show(200);
  vyo_icon_view_scroll_to_path(view, row_path(100).get(), true, 0.5, 0);
  const int before = inside().vertical.value();
  GtkTreeIter moved = iter_of(180);
  gtk_list_store_move_after(store, &moved, nullptr);
  await_layout();
  EXPECT_EQ(inside().vertical.value(), before);
}

TEST_F(IconView, AViewAtItsTopShowsWhatIsInsertedThere) {
  show(200);
  for (int count = 0; count < 8; ++count)
    insert(0, "above");
  await_layout();
  EXPECT_TRUE(is_wholly_visible(0));
}

TEST_F(IconView, TheWheelScrollsColumnsSideways) {
  vyo_icon_view_set_layout_mode(view, VYO_ICON_VIEW_LAYOUT_COLS);
  show(200);
  click(in_view(100, 100), 5);
  EXPECT_NEAR(inside().horizontal.value(), 54, 2);
  click(in_view(100, 100), 4);
  click(in_view(100, 100), 4);
  EXPECT_EQ(inside().horizontal.value(), 0);
}

class LargeIconView : public IconView, public testing::WithParamInterface<VyoIconViewLayoutMode> {
protected:
  LargeIconView() {
    vyo_icon_view_set_layout_mode(view, GetParam());
    g_object_set(name, "width", -1, "height", -1, "wrap-width", 120, nullptr);
    for (int row = 0; row < large_count; ++row)
      insert(row, row == large_count / 3 ? "the widest name by far, on lines" : std::to_string(row),
             16 + row * 7 % 40);

    // Keeps the idle measuring from running until a test lets it.
    brake.start_idle(G_PRIORITY_LOW + 1, [] { return true; });
    gtk_widget_show(window->get());
    EXPECT_TRUE(run_until([&] { return inside().has_focus() && !inside().layout_timer.active(); }));
  }

  void finish_measuring() {
    brake.stop();
    ASSERT_TRUE(run_until([&] { return !inside().grid.is_provisional(); }));
  }

  void expect_geometry_of_one_full_pass() {
    icon_view::Grid reference;
    reference.reset(inside().items().size());
    for (const int row : reference.items().indices()) {
      inside().set_cell_data(row);
      const auto cells = inside().cells.measure(widget());
      reference.set_measurement(row, {cells, icon_view::stacked_size(cells, false, 0)});
    }
    reference.lay_out(inside().grid_settings());

    EXPECT_EQ(inside().grid.size(), reference.size());
    for (const int row : reference.items().indices()) {
      ASSERT_EQ(inside().grid.area_of(row), reference.area_of(row)) << row;
      ASSERT_EQ(inside().grid.place_of(row, 1).box, reference.place_of(row, 1).box) << row;
    }
  }

  Source brake;
};

TEST_P(LargeIconView, MeasuresTheScreenFirstAndEndsAsOneFullPassWould) {
  EXPECT_GT(inside().grid.unmeasured_count(), large_count * 9 / 10);
  remove(5);
  insert(4000, "late", 90);
  finish_measuring();
  await_layout();
  EXPECT_TRUE(is_wholly_visible(0));
  expect_geometry_of_one_full_pass();

  set(5000, height_column, 120);
  finish_measuring();
  expect_geometry_of_one_full_pass();
}

TEST_P(LargeIconView, KeysAndScrollingWorkBeforeAllIsMeasured) {
  const auto expect_screen_measured = [&] {
    for (const int row : inside().grid.items_near(inside().visible_area()))
      ASSERT_TRUE(inside().items()[row].measured) << row;
  };
  gboolean handled = false;
  g_signal_emit_by_name(view, "move-cursor", GTK_MOVEMENT_BUFFER_ENDS, 1, &handled);
  EXPECT_TRUE(is_wholly_visible(large_count - 1));
  expect_screen_measured();

  inside().main_adjustment().scroll_to(inside().main_adjustment().largest_value() / 7);
  expect_screen_measured();

  vyo_icon_view_scroll_to_path(view, row_path(4500).get(), false, 0, 0);
  EXPECT_TRUE(is_wholly_visible(4500));
  EXPECT_EQ(row_under(view, spot(4500, inside().grid.area_of(4500).width / 2,
                                 inside().grid.place_of(4500, 1).box.y -
                                     inside().grid.area_of(4500).y + 3)),
            4500);
  ASSERT_GT(inside().grid.unmeasured_count(), 0);

  const int first = inside().grid.anchor_at(inside().visible_area().origin())->item;
  finish_measuring();
  EXPECT_TRUE(is_wholly_visible(first));
}

INSTANTIATE_TEST_SUITE_P(, LargeIconView,
                         testing::Values(VYO_ICON_VIEW_LAYOUT_ROWS, VYO_ICON_VIEW_LAYOUT_COLS));

} // namespace
