/*
 * Checks the arithmetic of the icon view's layout without any widget. Items get made-up
 * measurements, a layout is run with given settings, and the resulting rectangles are compared
 * with hand-calculated ones. Most settings use a margin and spacings of 6 and a focus line of 1,
 * so a slot is two pixels wider than its item. Lookups by point, line and column work on the last
 * layout, even after items were inserted or reordered. The last test compares the item list with a
 * plain vector.
 */
#include "widgets/icon-view/grid/grid.h"

#include "support/test.h"

#include <random>

namespace icon_view {

// Has to stand outside the unnamed namespace: the test library finds it through the namespace of
// Rect, and that lookup does not go into the unnamed one.
void PrintTo(const Rect& rect, std::ostream* out) {
  *out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}

namespace {

void measure(Grid& grid, int item, const std::vector<Size>& sizes, bool beside = false,
             int spacing = 0) {
  std::vector<CellSize> cells;
  // An empty size stands for a cell that is not shown.
  for (const Size size : sizes)
    cells.push_back({size, size != Size()});
  grid.set_measurement(item, {cells, stacked_size(cells, beside, spacing)});
}

// Items of one cell each.
Grid grid_of(const std::vector<Size>& sizes) {
  Grid grid;
  grid.reset(int(sizes.size()));
  for (const int item : grid.items().indices())
    measure(grid, item, {sizes[item]});
  return grid;
}

Grid grid_of(int count, Size size = {50, 40}) {
  return grid_of(std::vector(count, size));
}

GridSettings rows_in(int width, int height) {
  return {.viewport = {width, height},
          .row_spacing = 6,
          .column_spacing = 6,
          .margin = 6,
          .focus = 1,
          .cells = {{}}};
}

GridSettings columns_in(int width, int height) {
  GridSettings settings = rows_in(width, height);
  settings.fills_columns = true;
  return settings;
}

TEST(Grid, SpreadsFullRowsOverTheWidth) {
  Grid grid = grid_of({{50, 40}, {30, 60}, {20, 10}, {20, 10}});
  grid.lay_out(rows_in(200, 50));

  // Three slots of 50 with a pixel of focus on either side leave 44, for four gaps.
  EXPECT_EQ(grid.area_of(0), (Rect{12, 12, 50, 60}));
  // Each gap is 44 / 4 = 11, so the third slot starts at 3 * 11 + 2 * 52 = 137 and its item one
  // further. Items get the width of their slot and the height of the tallest in their row.
  EXPECT_EQ(grid.area_of(2), (Rect{138, 12, 50, 60}));
  // The first row ends at 12 + 60 + 1 = 73; a spacing of 6 and the focus line follow.
  EXPECT_EQ(grid.area_of(3), (Rect{12, 80, 50, 10}));
  EXPECT_EQ(grid.size(), (Size{200, 108}));

  // Three slots of 52 fit exactly, which leaves no gaps: 2 * 52 + 1 = 105.
  grid.lay_out(rows_in(156, 50));
  EXPECT_EQ(grid.area_of(2), (Rect{105, 1, 50, 60}));
  // A view narrower than one slot still gets one column. The second row starts at 42 + 6, plus the
  // focus line.
  grid.lay_out(rows_in(10, 50));
  EXPECT_EQ(grid.area_of(1), (Rect{1, 49, 50, 60}));
}

TEST(Grid, KeepsAFewItemsAtTheTopOfAWideView) {
  Grid grid = grid_of(1);
  grid.lay_out(rows_in(1052, 300));
  // The single item is centred, (1052 - 52) / 2 + 1 = 501, but the wide gap is not repeated above
  // it, where the margin of 6 applies.
  EXPECT_EQ(grid.area_of(0), (Rect{501, 7, 50, 40}));

  grid.erase(0);
  grid.lay_out(rows_in(1052, 300));
  // An empty grid still has its two margins.
  EXPECT_EQ(grid.size().height, 12);
}

TEST(Grid, HonoursTheNumberOfColumnsEvenWhenTheyDoNotFit) {
  Grid grid = grid_of(5);
  GridSettings settings = rows_in(60, 50);
  settings.columns = 2;
  grid.lay_out(settings);
  // The second slot starts at 52 although the view ends at 60, and the grid becomes 2 * 52 = 104
  // wide.
  EXPECT_EQ(grid.area_of(1), (Rect{53, 1, 50, 40}));
  EXPECT_EQ(grid.area_of(2).x, 1);
  EXPECT_EQ(grid.size().width, 104);
}

TEST(Grid, SpansComeFromTheMeasuredSizeHoweverOftenItIsLaidOut) {
  Grid grid = grid_of({{130, 10}, {50, 10}, {50, 10}});
  GridSettings settings = rows_in(204, 50);
  settings.item_width = 50;
  // The third layout must equal the first. A span worked out from the widened area of an earlier
  // layout could differ.
  for (const int width : {204, 900, 204}) {
    settings.viewport.width = width;
    grid.lay_out(settings);
  }
  // 130 is rounded up to three item widths, 150. With the focus lines, 152 + 52 fills the 204
  // exactly.
  EXPECT_EQ(grid.area_of(0), (Rect{1, 1, 150, 10}));
  EXPECT_EQ(grid.area_of(1), (Rect{153, 1, 50, 10}));
}

TEST(Grid, CopesWithItemsOfNoSize) {
  for (GridSettings settings : {rows_in(100, 100), columns_in(100, 100)}) {
    Grid grid = grid_of(3, {});
    settings.item_width = settings.row_spacing = 0;
    grid.lay_out(settings);
    EXPECT_TRUE(grid.items()[2].placed);
  }
}

TEST(Grid, ColumnsAreAsWideAsTheirOwnItemsAndEndBeforeTheEdge) {
  Grid grid = grid_of({{30, 20}, {70, 10}, {40, 10}});
  grid.lay_out(columns_in(50, 71));
  // An item stands a focus line below the top of its slot, as it does in rows.
  EXPECT_EQ(grid.area_of(0), (Rect{6, 8, 70, 20}));
  // The pitch is 20 + 2 + 6 = 28, where 20 is the height of the tallest item of all.
  EXPECT_EQ(grid.area_of(1), (Rect{6, 36, 70, 20}));
  // The next column starts after the widest item of the first: 6 + 70 + 1 + 6 = 83.
  EXPECT_EQ(grid.area_of(2), (Rect{83, 8, 40, 20}));
  EXPECT_EQ(grid.size(), (Size{136, 70}));

  // Two rows need 70, and a view of just 70 does not take them, so the second item opens a column
  // at 6 + 30 + 1 + 6 = 43.
  grid.lay_out(columns_in(50, 70));
  EXPECT_EQ(grid.area_of(1), (Rect{43, 8, 70, 20}));
}

TEST(Grid, DoesNotTakeAColumnThatAScrollbarWouldTakeBack) {
  Grid grid = grid_of(4);
  grid.lay_out(rows_in(110, 200));
  for (const int item : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
    grid.insert(item);
    measure(grid, item, {{50, 40}});
  }
  // There is room for three slots, 156 of 160, but even then fifteen items need five rows of 48,
  // more than the 200 available. In the first layout that overflows the view, the grid stays at
  // two columns.
  grid.lay_out(rows_in(160, 200));
  EXPECT_EQ(grid.items()[2].line, 1);
  grid.lay_out(rows_in(160, 200));
  // Laid out again at the same width, with the overflow no longer new, it takes the third column.
  EXPECT_EQ(grid.items()[2].line, 0);
}

TEST(Grid, RightToLeftMirrorsRowsButNotColumns) {
  Grid grid = grid_of(4);
  for (GridSettings settings : {rows_in(156, 50), columns_in(156, 50)}) {
    settings.right_to_left = true;
    grid.lay_out(settings);
    EXPECT_EQ(grid.area_of(0).x, settings.fills_columns ? 6 : 105);
    // Slots in a row count from the left in both directions, so the first item gets the last of
    // three.
    EXPECT_EQ(grid.items()[0].slot, settings.fills_columns ? 0 : 2);
  }
}

TEST(Grid, StackedCellsLineUpAcrossTheirRow) {
  Grid grid;
  grid.reset(2);
  measure(grid, 0, {{20, 8}, {}, {40, 10}}, false, 2);
  measure(grid, 1, {{20, 12}, {}, {10, 30}}, false, 2);
  GridSettings settings = rows_in(84, 50);
  settings.cell_spacing = 2;
  settings.cells = {{.packed_at_end = true, .yalign = 0}, {}, {.xalign = 0, .yalign = 1}};
  grid.lay_out(settings);

  // The cells line up by the greatest height of their row: 30 for the last cell and 12 for the
  // first, which is packed at the end and so stands below. The hidden cell takes no room and no
  // spacing.
  EXPECT_EQ(grid.place_of(0, 2).area, (Rect{1, 1, 40, 30}));
  // The area is the space a cell is given, the box what it fills. Aligned to the bottom, the box
  // starts at 1 + 30 - 10 = 21.
  EXPECT_EQ(grid.place_of(0, 2).box, (Rect{1, 21, 40, 10}));
  EXPECT_EQ(grid.place_of(0, 0).box, (Rect{11, 33, 20, 8}));
  EXPECT_EQ(grid.cells_of(0).size(), 2U);
  // The far corner, 11 + 20 and 33 + 8, still counts as the cell. The next point lies in the other
  // cell's area but above its box.
  EXPECT_EQ(grid.cell_at(0, {31, 41}), 0);
  EXPECT_EQ(grid.cell_at(0, {5, 5}), no_cell);
}

TEST(Grid, CellsSideBySideSwapRightToLeft) {
  Grid grid;
  grid.reset(1);
  measure(grid, 0, {{20, 20}, {60, 10}}, true);
  GridSettings settings = rows_in(82, 50);
  settings.cells_beside = true;
  settings.cells = {{}, {}};
  grid.lay_out(settings);
  // The lower cell is centred in the height of 20: 1 + (20 - 10) / 2 = 6.
  EXPECT_EQ(grid.place_of(0, 1).box, (Rect{21, 6, 60, 10}));

  settings.right_to_left = true;
  grid.lay_out(settings);
  EXPECT_EQ(grid.place_of(0, 0).area, (Rect{61, 1, 20, 20}));
  EXPECT_EQ(grid.place_of(0, 1).box, (Rect{1, 6, 60, 10}));
}

TEST(Grid, FindsWhatTheScreenShowsUntilTheNextLayout) {
  Grid grid = grid_of(9);
  grid.lay_out(rows_in(200, 50));
  // The item's area ends at 12 + 50 = 62, and half the column spacing beyond it still counts.
  EXPECT_EQ(grid.item_at({65, 70}), 3);
  EXPECT_EQ(grid.item_at({66, 70}), no_item);

  grid.insert(0);
  grid.insert(4);
  // Item 3 became 4 through the first insertion and 5 through the second, but still stands where
  // it was laid out.
  EXPECT_EQ(grid.item_at({20, 70}), 5);
  // The new items have no place yet and must not be found at the origin.
  EXPECT_EQ(grid.item_at({0, 0}), no_item);
  grid.reorder(std::vector{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  // The old first item had moved to 1, which the reversed order puts at 9.
  EXPECT_EQ(grid.item_at({20, 20}), 9);
}

TEST(Grid, StepsBetweenLinesFarDownALongList) {
  Grid grid = grid_of(140'001);
  grid.lay_out(rows_in(110, 100));
  // Two columns make the next line two items further, here across 2^16.
  EXPECT_EQ(grid.item_in_adjacent_line(65'535, +1), 65'537);
  EXPECT_EQ(grid.item_in_adjacent_line(140'000, -1), 139'998);
  // The last line holds one item, so nothing stands below the second column.
  EXPECT_EQ(grid.item_in_adjacent_line(139'999, +1), no_item);
  // Two lines of 48 fit into 100, which is four items on. Upwards the search ends at the first
  // line.
  EXPECT_EQ(grid.item_in_column_within(131'071, 100), 131'075);
  EXPECT_EQ(grid.item_in_column_within(3, -100), 1);
}

TEST(ItemList, AgreesWithAPlainVectorThroughRandomChanges) {
  ItemList list;
  std::vector<Item> plain;
  // The fixed seed repeats the same changes in each run.
  std::mt19937 random(7);
  for (int step = 0; step < 16'000; ++step) {
    const int index = int(random() % (plain.size() + 1));
    const bool growing = step < 9'000;
    // An index equal to the size can only be an insertion, which also refills an emptied list. The
    // first 9,000 steps leave about 5,400 items, and the 7,000 that follow are enough to remove
    // them all.
    if (index == list.size() || random() % 10 < (growing ? 8U : 0U)) {
      const Item item{.offset = step, .selected = random() % 300 == 0};
      list.insert(index, item);
      plain.insert(plain.begin() + index, item);
    } else {
      // While shrinking, the erasures crowd into the first eighth of the list instead of spreading
      // evenly.
      const int victim = growing ? index : index / 8;
      list.erase(victim);
      plain.erase(plain.begin() + victim);
    }

    if (step % 500 != 0)
      continue;
    ASSERT_EQ(list.size(), std::ssize(plain));
    int next_selected = no_item;
    // Going backwards, the nearest selected item at or after each index is known from the step
    // before.
    for (int i = list.size() - 1; i >= 0; --i) {
      next_selected = plain[i].selected ? i : next_selected;
      ASSERT_EQ(list[i].offset, plain[i].offset);
      ASSERT_EQ(list.next_selected(i), next_selected);
    }
  }
}

} // namespace
} // namespace icon_view
