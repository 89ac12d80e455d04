// Finding items by their position, without walking more than the lines concerned.
#include "widgets/icon-view/grid/grid.h"

namespace icon_view {

// Narrows the grid to the run of indices whose lines can meet the area; whole lines come back, so
// callers still test each item. Both searches are binary and need lines_ sorted by position. With
// lines at 0, 50 and 100, each 40 thick, and an area from 45 to 100, the first line ends at 40 and
// drops out, while the one starting at 100 still counts.
ItemRange Grid::items_near(const Rect& area) const {
  // A shuffled grid cannot turn lines into a run of indices, so the callers' own tests do the
  // sorting out.
  if (shuffled_)
    return items_.indices();

  const int from = fills_columns() ? area.x : area.y;
  const int to = fills_columns() ? area.right() : area.bottom();
  const auto first = std::ranges::partition_point(
      lines_, [this, from](Line line) { return line.position + thickness_of(line) < from; });
  const auto end = std::ranges::upper_bound(first, lines_.end(), to, {}, &Line::position);
  return ItemRange(items_.first_from_line(int(first - lines_.begin())),
                   items_.first_from_line(int(end - lines_.begin())));
}

bool Grid::touches(int index, const Rect& area) const {
  return items_[index].placed && area_of(index).touches(area);
}

// The point is widened by the hit padding, so a point slightly beside an item still finds it.
// Where two widened areas meet, the lower index wins.
int Grid::item_at(Point point) const {
  const Point padding = hit_padding();
  const Rect around = Rect::between(point, point).grown(padding.x, padding.y);
  for (const int index : items_near(around))
    if (touches(index, around))
      return index;
  return no_item;
}

int Grid::cell_at(int index, Point point) const {
  for (const CellPlace& place : cells_of(index))
    if (place.box.touches(point))
      return place.cell;
  return no_cell;
}

bool Grid::has_cell_in(int index, const Rect& area) const {
  // Only items on the edge of a large area need a closer look.
  const Rect whole = area_of(index);
  if (!whole.overlaps(area))
    return false;
  // Shrunk by the item's own size, the area can overlap just those items that lie wholly inside
  // it, which spares working out their cells.
  if (area.grown(-whole.width, -whole.height).overlaps(whole))
    return true;
  return std::ranges::any_of(cells_of(index),
                             [&](const CellPlace& place) { return place.box.overlaps(area); });
}

int Grid::item_in_adjacent_line(int index, int direction) const {
  const int line = items_[index].line + direction;
  const int slot = items_[index].slot;
  for (index += direction; items_.contains(index); index += direction) {
    const Item& item = items_[index];
    if (item.line == line + direction)
      break;
    if (item.line == line && item.slot == slot)
      return index;
  }
  return no_item;
}

// Finds the farthest item of the same visual column whose top is at most the distance away, or the
// item itself. From y 100 with distance 250 the limit is 350: an item at 350 still counts, one at
// 351 ends the walk.
int Grid::item_in_column_within(int index, int distance) const {
  const auto column_of = [this](int i) {
    return fills_columns() ? items_[i].line : items_[i].slot;
  };
  const int direction = distance > 0 ? +1 : -1;
  const int column = column_of(index);
  const int limit = area_of(index).y + distance;

  int farthest = index;
  for (index += direction; items_.contains(index); index += direction) {
    // Multiplying by the direction lets one comparison serve both upward and downward walks.
    if ((area_of(index).y - limit) * direction > 0)
      break;
    if (column_of(index) == column)
      farthest = index;
    else if (fills_columns())
      break;
  }
  return farthest;
}

// Picks the first placed item whose padded corner is at or past the scroll position on both axes.
// With scroll y 500 and an item at 520 the distance is -20; if the item later moves to 620,
// scroll_for() answers 600 and the item keeps its place on the screen.
std::optional<Anchor> Grid::anchor_at(Point scroll) const {
  if (shuffled_)
    return {};

  const Point padding = hit_padding();
  for (int index = *items_near(Rect::between(scroll, scroll)).begin(); index < items_.size();
       ++index) {
    const Rect area = area_of(index);
    if (items_[index].placed && area.x - padding.x >= scroll.x && area.y - padding.y >= scroll.y)
      return Anchor{index, {scroll.x - area.x, scroll.y - area.y}};
  }
  return {};
}

Point Grid::scroll_for(const Anchor& anchor) const {
  const Rect area = area_of(anchor.item);
  return {area.x + anchor.distance.x, area.y + anchor.distance.y};
}

} // namespace icon_view
