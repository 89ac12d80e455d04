// Which of a path bar's buttons fit. Buttons are numbered from the root, which is 0.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

struct PathBarMetrics {
  std::vector<int> button_widths;
  int spacing;
  int slider_width;
  int available_width;
};

// The buttons from `first` up to but not including `end` are shown.
struct PathBarLayout {
  size_t first = 0;
  size_t end = 0;
  bool has_sliders = false;
};

// When not all fit, the shown run holds `anchor` (by default the deepest button), then as many
// deeper ones as fit, and if that is all of them, as many towards the root.
PathBarLayout lay_out_path_bar(const PathBarMetrics& metrics, std::optional<size_t> anchor);

// The anchor under which the run ends with `button`.
size_t anchor_revealing(const PathBarMetrics& metrics, size_t button);
