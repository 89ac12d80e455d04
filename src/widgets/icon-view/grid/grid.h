// Grid: where the icon view's items and their cells lie. Arithmetic only, without the toolkit.
//
// The answers are those of the last layout, which is what the screen shows, even when items have
// come, gone or changed places since.
#pragma once

#include "widgets/icon-view/grid/item-list.h"

#include <map>
#include <optional>
#include <set>

namespace icon_view {

constexpr int no_cell = -1;

struct CellStyle {
  bool packed_at_end = false;
  float xalign = 0.5F;
  float yalign = 0.5F;
  int xpad = 0;
  int ypad = 0;
};

struct GridSettings {
  Size viewport;
  // Items fill columns and the grid grows sideways; otherwise they fill rows.
  bool fills_columns = false;
  // An item's cells stand side by side; otherwise one above the other.
  bool cells_beside = false;
  bool right_to_left = false;
  int columns = -1;
  int item_width = -1;
  int cell_spacing = 0;
  int row_spacing = 0;
  int column_spacing = 0;
  int margin = 0;
  // The room for a focus line around every item.
  int focus = 0;
  std::vector<CellStyle> cells = {};
};

struct CellPlace {
  int cell;
  // What the cell asked for, aligned within the area that it is given to draw in.
  Rect box;
  Rect area;
};

// An item, and how far the view was scrolled from it.
struct Anchor {
  int item;
  Point distance;
};

class Grid {
public:
  ItemList& items() { return items_; }
  const ItemList& items() const { return items_; }

  void reset(int item_count);
  void insert(int index);
  void erase(int index);
  void reorder(std::span<const int> old_indices);

  // Records what an item's cells measure, and tells whether that changes the item's size.
  bool set_measurement(int index, const Measurement& measurement);
  void forget_measurement(int index);
  void forget_measurements();
  int unmeasured_count() const { return unmeasured_count_; }

  // Items that were never measured are taken to be like the one that was measured last.
  void lay_out(GridSettings settings);
  // Whether measuring has made the last layout out of date, or still may.
  bool is_provisional() const { return unmeasured_count_ > 0 || remeasured_; }
  // Whether an item is larger than the last layout allowed any item to be.
  bool outgrows_slots(int index) const;

  Size size() const { return size_; }
  bool fills_columns() const { return settings_.fills_columns; }
  Rect area_of(int index) const;
  // The visible cells, in the order in which they were packed.
  std::vector<CellPlace> cells_of(int index) const;
  // The whole item stands in for a cell that is not shown.
  CellPlace place_of(int index, int cell) const;

  // Holds every item that touches `area`, and the others of the same lines.
  ItemRange items_near(const Rect& area) const;
  bool touches(int index, const Rect& area) const;
  // The gaps between items count as theirs.
  int item_at(Point point) const;
  int cell_at(int index, Point point) const;
  bool has_cell_in(int index, const Rect& area) const;

  // The item in the same slot of the next (+1) or the previous (-1) line.
  int item_in_adjacent_line(int index, int direction) const;
  // The farthest item of the same column that is within `distance` down, or up if negative.
  int item_in_column_within(int index, int distance) const;

  // None after a reordering, or the view would follow an item that has only been sorted elsewhere.
  std::optional<Anchor> anchor_at(Point scroll) const;
  // Where to scroll for the anchor to be where it was on the screen.
  Point scroll_for(const Anchor& anchor) const;

private:
  struct Line {
    int position;
    // Into line_cells_.
    int cells;
  };

  struct LineCells {
    // For each cell, the most that it asks for in any of the line's items.
    std::vector<CellSize> largest;
    int thickness;
  };

  struct Rules;
  struct Outcome;

  void estimate_unmeasured();
  Outcome arrange(int cap);
  Outcome arrange_rows(int cap);
  Outcome arrange_columns(int cap);
  Outcome fill_lines(const Rules& rules);
  int fill_line(const Rules& rules, int first, std::vector<CellSize>& largest, Outcome& outcome);
  void mirror_row(ItemRange row, int slot_count);
  int thickness_for(std::span<const CellSize> largest) const;
  bool would_flip_scrollbar(const Outcome& outcome) const;
  std::span<const CellSize> largest_cells_of(int line) const;
  int thickness_of(const Line& line) const { return line_cells_[line.cells].thickness; }
  int line_cells_for(const std::vector<CellSize>& largest);
  Point hit_padding() const { return {settings_.row_spacing / 2, settings_.column_spacing / 2}; }

  ItemList items_;
  std::set<Measurement> measurements_;
  const Measurement* estimate_ = nullptr;
  int unmeasured_count_ = 0;
  // What unmeasured items still point to dates from before forget_measurements().
  bool estimates_obsolete_ = false;
  // Since the last layout, an item has measured otherwise than that took it to.
  bool remeasured_ = false;
  // The items are no longer sorted by line.
  bool shuffled_ = false;

  GridSettings settings_;
  Size largest_item_;
  std::vector<Line> lines_;
  // What the lines' cells ask for. A large folder has many thousands of lines and few distinct
  // sizes, so lines that ask alike share one.
  std::vector<LineCells> line_cells_;
  std::map<std::vector<CellSize>, int> line_cells_index_;
  int first_line_count_ = 0;
  Size size_;
};

// The size of an item that stacks these cells.
Size stacked_size(std::span<const CellSize> cells, bool beside, int spacing);

} // namespace icon_view
