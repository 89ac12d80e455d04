// Where an item and its cells are. Both are worked out when asked for, which keeps an item small.
#include "widgets/icon-view/grid/grid.h"

namespace icon_view {
namespace {

// The result is held at 0, not the spare room, so content larger than its area may begin before
// the start: start 10, alignment 0.5 and spare -40 give -10, hence 0. The sum is a double because
// a float cannot hold every whole number above 16777216.
int aligned(int start, float alignment, int spare) {
  return std::max(0, int(start + double(alignment) * spare));
}

Rect box_within(const Rect& area, Size size, const CellStyle& style, bool right_to_left) {
  const float xalign = right_to_left ? 1 - style.xalign : style.xalign;
  return {aligned(area.x, xalign, area.width - 2 * style.xpad - size.width),
          aligned(area.y, style.yalign, area.height - 2 * style.ypad - size.height), size.width,
          size.height};
}

// Reflects the box about the middle of the item. For an item from 100 to 300 and a box from 110 to
// 150 the shift is 140, and the box lands on 250 to 290, again 10 from an edge.
CellPlace mirrored_within(const Rect& item, const CellPlace& place) {
  const int shift = item.x + item.right() - place.box.right() - place.box.x;
  return {place.cell, place.box.moved(shift, 0), place.area.moved(shift, 0)};
}

} // namespace

Rect Grid::area_of(int index) const {
  const Item& item = items_[index];
  // This test comes before the line is looked up, so item.line is read for placed items alone.
  if (!item.placed)
    return {};

  const Line& line = lines_[item.line];
  if (fills_columns())
    return {line.position, item.offset, thickness_of(line), item.length};

  // An item that is a little wider than its slots reaches into the gap after them.
  const int least_width = settings_.cells_beside ? 0 : item.measurement->size.width;
  return {item.offset, line.position, std::max(item.length, least_width), thickness_of(line)};
}

// Places the cells along one axis, those packed at the start first and those packed at the end
// after them. Stacked cells take the height of the line's largest, which keeps texts level across
// a line: with heights 48 and 16, spacing 4 and the item at y 100, they start at 100 and 152.
std::vector<CellPlace> Grid::cells_of(int index) const {
  const Item& item = items_[index];
  if (!item.placed)
    return {};

  const std::vector<CellSize>& own = item.measurement->cells;
  const std::span<const CellSize> largest = largest_cells_of(item.line);
  const Rect whole = area_of(index);
  const bool beside = settings_.cells_beside;

  std::vector<CellPlace> places;
  int start = beside ? whole.x : whole.y;
  for (const bool at_end : {false, true})
    for (size_t cell = 0; cell < std::min(own.size(), largest.size()); ++cell) {
      const CellStyle& style = settings_.cells[cell];
      // A cell that is hidden throughout the line takes neither room nor spacing.
      if (style.packed_at_end != at_end || !largest[cell].visible)
        continue;

      const Rect area = beside ? Rect{start, whole.y, own[cell].size.width, whole.height}
                               : Rect{whole.x, start, whole.width, largest[cell].size.height};
      start = (beside ? area.right() : area.bottom()) + settings_.cell_spacing;

      const bool reversed = settings_.right_to_left;
      const CellPlace place{int(cell), box_within(area, own[cell].size, style, reversed), area};
      // A cell hidden in this item but not in the whole line has already moved start on, so it
      // leaves a blank and the cells after it stay aligned.
      if (own[cell].visible)
        places.push_back(beside && reversed ? mirrored_within(whole, place) : place);
    }

  // The two passes may have put the cells out of order; callers get them by cell number.
  std::ranges::sort(places, {}, &CellPlace::cell);
  return places;
}

// Falls back to the whole item, marked no_cell, when the cell is hidden or does not exist.
CellPlace Grid::place_of(int index, int cell) const {
  for (const CellPlace& place : cells_of(index))
    if (place.cell == cell)
      return place;
  return {no_cell, area_of(index), area_of(index)};
}

} // namespace icon_view
