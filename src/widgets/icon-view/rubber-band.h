// RubberBand: selecting the icon view's items by drawing a rectangle over them.
#pragma once

#include "base/source.h"
#include "widgets/icon-view/grid/item-list.h"
#include "widgets/icon-view/vyo-icon-view.h"
#include "widgets/kit/pointer.h"

#include <optional>

namespace icon_view {

class RubberBand {
public:
  explicit RubberBand(VyoIconView::State& view) : view_(view) {}

  bool active() const { return no_dragging_.has_value(); }
  void start(Point point);
  void stop();

  // Stretches the band to the pointer. This and what follows do nothing without a band.
  void update();
  // Scrolls for as long as the pointer is outside the view.
  void follow_motion(Point pointer);
  // A new layout has put the items elsewhere, those on the screen by `shift`.
  void items_moved(Point shift);

  void paint_fill(const GdkRegion* exposed) const;
  void paint_outline(const GdkRegion* exposed) const;

private:
  void choose_colors();
  void paint(const GdkRegion* exposed, const GdkColor& color, bool filled) const;
  void invalidate_change(Point old_end) const;
  ItemRange items_affected(Point old_end) const;
  bool select_within(ItemRange candidates);

  VyoIconView::State& view_;
  std::optional<DragSourceBlock> no_dragging_;
  // The count of selection changes after the band's own latest: any others must be undone.
  unsigned selection_changes_ = 0;
  Point start_;
  Point end_;
  bool items_moved_ = false;
  GdkColor outline_color_{};
  GdkColor fill_color_{};
  Source scroll_timer_;
  int scroll_step_ = 0;
};

} // namespace icon_view
