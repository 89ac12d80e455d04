/*
 * Changes the model and settings under a shown icon view and checks what the view keeps. Rows are
 * inserted, reordered and removed while the cursor, selection and drop mark are set, and changed
 * rows are laid out again if needed. Further tests go through the selection modes, the cells that
 * the view packs by itself and the release of data attached to cells. The fixture counts the
 * selection signals.
 */
#include "shown-icon-view.h"

namespace {

TEST_F(IconView, CursorSelectionAndDropMarkFollowTheirRows) {
  show(4);
  const auto marks = [&] {
    TreePath drop;
    vyo_icon_view_get_drag_dest_item(view, &drop, nullptr);
    // Gives the cursor, the first selected row and the drop mark, with -1 for one that is not set.
    return Rows{cursor(), selection().empty() ? -1 : selection()[0],
                drop ? row_of(drop.get()) : -1};
  };
  put_cursor(1);
  select(2);
  vyo_icon_view_set_drag_dest_item(view, row_path(3).get(), VYO_ICON_VIEW_DROP_INTO);

  insert(1, "new");
  EXPECT_THAT(marks(), ElementsAre(2, 3, 4));
  // The order lists old positions: old row 2 is now last, 3 is second and 4 is first.
  gtk_list_store_reorder(store, Rows{4, 3, 1, 0, 2}.data());
  EXPECT_THAT(marks(), ElementsAre(4, 1, 0));
  remove(0);
  // The drop mark goes with its row, while the other two move up by one.
  EXPECT_THAT(marks(), ElementsAre(3, 0, -1));
  remove(3);
  // The cursor is not lost with its row but falls back to the last one left.
  EXPECT_EQ(cursor(), 2);

  selection_changes = 0;
  remove(0);
  // Removing a selected row counts as one change of the selection.
  EXPECT_EQ(selection_changes, 1);
  vyo_icon_view_set_model(view, nullptr);
  EXPECT_THAT(marks(), ElementsAre(-1, -1, -1));
}

TEST_F(IconView, AChangedRowIsLaidOutAgainOnlyIfItsSizeChanged) {
  show(8);
  select(0);
  set(0, name_column, "other");
  // The new text needs no other size, so no layout is scheduled.
  EXPECT_FALSE(inside().layout_timer.active());
  // One signal came from selecting the row, the other from changing its contents while it was
  // selected.
  EXPECT_EQ(selection_changes, 2);

  const int y = spot(4).y;
  set(1, height_column, 50);
  await_layout();
  // The taller item stands in the first line, so the second line moves down by the 18 pixels it
  // gained.
  EXPECT_EQ(spot(4).y, y + 18);
}

TEST_F(IconView, SelectionModesHaveTheirOwnRules) {
  show(3);
  struct Case {
    GtkSelectionMode mode;
    Rows after_selecting, after_select_all, after_unselecting;
  };
  for (const Case& c :
       {Case{GTK_SELECTION_NONE, {}, {}, {}},
        Case{GTK_SELECTION_MULTIPLE, {0, 1}, {0, 1, 2}, {0, 2}},
        Case{GTK_SELECTION_SINGLE, {1}, {1}, {}}, Case{GTK_SELECTION_BROWSE, {1}, {1}, {1}}}) {
    SCOPED_TRACE(c.mode);
    vyo_icon_view_set_selection_mode(view, c.mode);
    // Changing the mode drops what the previous round left selected.
    EXPECT_THAT(selection(), IsEmpty());
    // Row 99 does not exist and is ignored.
    for (const int row : {0, 1, 99})
      select(row);
    EXPECT_EQ(selection(), c.after_selecting);

    selection_changes = 0;
    vyo_icon_view_select_all(view);
    EXPECT_EQ(selection(), c.after_select_all);
    // Selecting all works and signals in multiple mode alone; in browse mode the selected item
    // cannot be unselected either.
    EXPECT_EQ(selection_changes, c.mode == GTK_SELECTION_MULTIPLE);
    vyo_icon_view_unselect_path(view, row_path(1).get());
    EXPECT_EQ(selection(), c.after_unselecting);
  }
}

TEST_F(IconView, PacksItsOwnCellsForColumnsOfTheRightType) {
  gtk_cell_layout_clear(cell_layout());
  vyo_icon_view_set_text_column(view, name_column);
  show(1);
  EXPECT_GT(inside().grid.area_of(0).width, 20);
  {
    const ExpectedLog refusal("column_type == GDK_TYPE_PIXBUF");
    vyo_icon_view_set_pixbuf_column(view, name_column);
    // A text column cannot supply pictures, so the setting is refused and stays at -1.
    EXPECT_EQ(vyo_icon_view_get_pixbuf_column(view), -1);
  }
  {
    const ExpectedLog refusal("GTK_TREE_MODEL_LIST_ONLY");
    const Ref<GtkTreeStore> tree = adopt(gtk_tree_store_new(1, G_TYPE_STRING));
    // A tree is refused as a model, and the list that was set before stays.
    vyo_icon_view_set_model(view, GTK_TREE_MODEL(tree.get()));
  }
  // Taking the column away also removes the cell packed for it, which leaves the item without
  // width.
  g_object_set(view, "text-column", -1, nullptr);
  await_layout();
  EXPECT_EQ(inside().grid.area_of(0).width, 0);
}

TEST_F(IconView, LetsGoOfACellsDataExactlyOnce) {
  int releases = 0;
  const auto release = [](gpointer count) { ++*static_cast<int*>(count); };
  // Setting the function for the same cell again releases the data of the first call.
  for (GtkCellRenderer* cell : {name, name, picture})
    gtk_cell_layout_set_cell_data_func(cell_layout(), cell, nullptr, &releases, release);
  gtk_cell_layout_reorder(cell_layout(), name, 0);
  EXPECT_EQ(releases, 1);
  window.reset();
  // The two that are still attached go with the view, and moving a cell releases nothing.
  EXPECT_EQ(releases, 3);
}

} // namespace
