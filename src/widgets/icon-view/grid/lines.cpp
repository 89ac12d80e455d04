// The layout: items are dealt into lines, which are rows or columns alike. "Length" runs along a
// line and "depth" across the lines, in the direction in which the view scrolls.
#include "widgets/icon-view/grid/grid.h"

#include <climits>

namespace icon_view {

struct Grid::Rules {
  // An item takes as many slots as it needs.
  int slot_length = 0;
  int slot_gap = 0;
  // At either end of a line.
  int margin = 0;
  // What must still fit behind an item, besides the margin.
  int clearance = 0;
  // A line ends where it would pass one of these; a cap of 0 is none.
  int max_length = INT_MAX;
  int cap = 0;

  // Before the first line and after the last.
  int outer_margin = 0;
  int line_inset = 0;
  int line_gap = 0;
  // Between an item's slot and the item, along the line.
  int item_inset = 0;

  int span_of(int length) const {
    const int pitch = slot_length + slot_gap;
    return length > pitch && pitch > 0 ? 1 + (length - 1) / pitch : 1;
  }
};

struct Grid::Outcome {
  int length = 0;
  int depth = 0;
  int first_line_count = 0;
};

void Grid::lay_out(GridSettings settings) {
  if (settings.fills_columns != settings_.fills_columns)
    first_line_count_ = 0;
  settings_ = std::move(settings);
  estimate_unmeasured();

  Outcome outcome = arrange(0);
  if (would_flip_scrollbar(outcome))
    outcome = arrange(first_line_count_);

  size_ =
      fills_columns() ? Size{outcome.depth, outcome.length} : Size{outcome.length, outcome.depth};
  first_line_count_ = outcome.first_line_count;
  remeasured_ = shuffled_ = false;
}

// One more item fits a line only because the last layout needed no scrollbar, and this one does.
bool Grid::would_flip_scrollbar(const Outcome& outcome) const {
  const int room = fills_columns() ? settings_.viewport.width : settings_.viewport.height;
  const int last_depth = fills_columns() ? size_.width : size_.height;
  return first_line_count_ > 0 && outcome.first_line_count == first_line_count_ + 1 &&
         outcome.depth > room && last_depth <= room;
}

Grid::Outcome Grid::arrange(int cap) {
  return fills_columns() ? arrange_columns(cap) : arrange_rows(cap);
}

// Rows are first packed tightly, to learn how much room is left to spread their items over.
Grid::Outcome Grid::arrange_rows(int cap) {
  const int width = settings_.viewport.width;
  Rules rules{
      .slot_length = settings_.item_width < 0 ? largest_item_.width : settings_.item_width,
      .max_length = settings_.columns > 0 ? INT_MAX : width,
      .cap =
          settings_.columns > 0 && (cap == 0 || settings_.columns < cap) ? settings_.columns : cap,
      .line_inset = settings_.focus,
      .line_gap = settings_.row_spacing,
  };
  const Outcome packed = fill_lines(rules);

  const int spare = width - packed.length;
  const int gap = spare / (packed.first_line_count + 1);
  if (gap <= 0)
    return packed;

  // Above and below a few items, a gap that wide would push them out of sight.
  const bool row_has_room = items_.size() == 0 || spare >= rules.slot_length + 2 * settings_.focus;
  const bool sparse = lines_.size() <= 1 && row_has_room;

  rules.slot_gap = rules.margin = gap;
  rules.outer_margin = sparse ? settings_.margin : gap;
  rules.cap = packed.first_line_count;
  Outcome spread = fill_lines(rules);
  spread.length = std::max(spread.length, packed.length);
  return spread;
}

Grid::Outcome Grid::arrange_columns(int cap) {
  return fill_lines({
      .slot_length = largest_item_.height,
      .slot_gap = settings_.row_spacing,
      .margin = settings_.margin,
      .clearance = settings_.row_spacing + 2 * settings_.focus,
      .max_length = settings_.viewport.height - 1,
      .cap = cap,
      .outer_margin = settings_.margin,
      .line_gap = settings_.column_spacing,
      // An item stands a focus line below the top of its slot, as it does in rows.
      .item_inset = settings_.focus,
  });
}

Grid::Outcome Grid::fill_lines(const Rules& rules) {
  lines_.clear();
  line_cells_.clear();
  line_cells_index_.clear();

  Outcome outcome{.depth = rules.outer_margin};
  std::vector<CellSize> largest;
  for (int next = 0; next < items_.size();) {
    largest.assign(settings_.cells.size(), {});
    next = fill_line(rules, next, largest, outcome);
    if (lines_.empty())
      outcome.first_line_count = next;

    const Line line{outcome.depth + rules.line_inset, line_cells_for(largest)};
    lines_.push_back(line);
    outcome.depth = line.position + thickness_of(line) + settings_.focus + rules.line_gap;
  }
  outcome.depth += rules.outer_margin;
  return outcome;
}

// Returns the first item that is left for the next line.
int Grid::fill_line(const Rules& rules, int first, std::vector<CellSize>& largest,
                    Outcome& outcome) {
  const size_t cell_count = largest.size();

  const int border = rules.margin + settings_.focus;
  int offset = border;
  int slot = 0;
  int index = first;
  for (; index < items_.size(); ++index) {
    Item& item = items_[index];
    const auto& [cells, size] = *item.measurement;
    const int span = rules.span_of(fills_columns() ? size.height : size.width);
    const int length = span * (rules.slot_length + rules.slot_gap) - rules.slot_gap;
    const int reach = offset + length + rules.clearance + border;
    if (index > first && (reach > rules.max_length || (rules.cap > 0 && slot >= rules.cap)))
      break;

    item.placed = true;
    item.line = int(lines_.size());
    item.slot = slot;
    item.offset = offset + rules.item_inset;
    item.length = length;
    for (size_t cell = 0; cell < std::min(cell_count, cells.size()); ++cell) {
      largest[cell].size.grow_to(cells[cell].size);
      largest[cell].visible |= cells[cell].visible;
    }

    outcome.length = std::max(outcome.length, reach);
    offset += length + rules.slot_gap + 2 * settings_.focus;
    slot += span;
  }

  if (settings_.right_to_left && !fills_columns())
    mirror_row(ItemRange(first, index), slot);
  return index;
}

void Grid::mirror_row(ItemRange row, int slot_count) {
  for (const int index : row) {
    Item& item = items_[index];
    item.offset = settings_.viewport.width - item.length - item.offset;
    item.slot = slot_count - 1 - item.slot;
  }
}

int Grid::thickness_for(std::span<const CellSize> largest) const {
  const Size size = stacked_size(largest, settings_.cells_beside, settings_.cell_spacing);
  return fills_columns() ? size.width : size.height;
}

std::span<const CellSize> Grid::largest_cells_of(int line) const {
  return line_cells_[lines_[line].cells].largest;
}

int Grid::line_cells_for(const std::vector<CellSize>& largest) {
  const auto [entry, is_new] = line_cells_index_.try_emplace(largest, int(line_cells_.size()));
  if (is_new)
    line_cells_.push_back({largest, thickness_for(largest)});
  return entry->second;
}

} // namespace icon_view
