// Points, sizes and rectangles in pixels, for arithmetic that needs no toolkit.
#pragma once

#include <algorithm>
#include <compare>

namespace icon_view {

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;

  // Orders by width, then height, so that sizes can be part of sorted keys. It does not tell
  // whether one size fits in another: 5 by 90 is less than 6 by 1.
  auto operator<=>(const Size&) const = default;

  // Each dimension grows on its own: 10 by 4 grown to 6 by 9 becomes 10 by 9.
  void grow_to(Size other) {
    width = std::max(width, other.width);
    height = std::max(height, other.height);
  }

  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;

  // Takes opposite corners in either order: (5, 2) and (1, 8) give x 1, y 2, width 4, height 6, so
  // neither dimension is negative.
  static Rect between(Point a, Point b) {
    const Point corner{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {corner.x, corner.y, std::max(a.x, b.x) - corner.x, std::max(a.y, b.y) - corner.y};
  }

  int right() const { return x + width; }
  int bottom() const { return y + height; }
  Point origin() const { return {x, y}; }

  Rect moved(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
  Rect grown(int dx, int dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }

  // Edges count for these two.
  bool touches(Point point) const { return touches(Rect{point.x, point.y, 0, 0}); }
  bool touches(const Rect& other) const {
    return x <= other.right() && other.x <= right() && y <= other.bottom() && other.y <= bottom();
  }

  // Whether the two have some area in common.
  bool overlaps(const Rect& other) const {
    // Strict comparison leaves out shared edges: spans 0 to 10 and 10 to 15 touch but do not
    // overlap, nor does a rectangle without area overlap anything.
    return std::min(right(), other.right()) > std::max(x, other.x) &&
           std::min(bottom(), other.bottom()) > std::max(y, other.y);
  }
};

} // namespace icon_view
