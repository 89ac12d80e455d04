#include "window-and-dialogs/location/path-bar-layout.h"

#include <numeric>

namespace {

// The room between the sliders, handed out button by button.
class Room {
public:
  Room(const PathBarMetrics& metrics, size_t first_button)
      : metrics_(metrics),
        left_(metrics.available_width - 2 * (metrics.spacing + metrics.slider_width) -
              metrics.button_widths[first_button]) {}

  bool take(size_t button) {
    left_ -= metrics_.button_widths[button] + metrics_.spacing;
    return left_ >= 0;
  }

  size_t extend_towards_root(size_t first) {
    while (first > 0 && take(first - 1))
      --first;
    return first;
  }

private:
  const PathBarMetrics& metrics_;
  int left_;
};

} // namespace

PathBarLayout lay_out_path_bar(const PathBarMetrics& metrics, std::optional<size_t> anchor) {
  const std::vector<int>& widths = metrics.button_widths;
  const size_t count = widths.size();
  const int needed = std::accumulate(widths.begin(), widths.end(), int(count) * metrics.spacing);
  if (count == 0 || needed <= metrics.available_width)
    return {0, count, false};

  const size_t start = anchor.value_or(count - 1);
  Room room(metrics, start);
  size_t end = start + 1;
  while (end < count && room.take(end))
    ++end;
  return {room.extend_towards_root(start), end, true};
}

size_t anchor_revealing(const PathBarMetrics& metrics, size_t button) {
  return Room(metrics, button).extend_towards_root(button);
}
