// PathBarRow: the children of a path bar, and the sliders that scroll them when they do not fit.
#pragma once

#include "base/source.h"
#include "widgets/kit/toolkit.h"
#include "window-and-dialogs/location/path-bar-layout.h"

#include <array>

class PathBarRow {
public:
  explicit PathBarRow(GtkWidget* bar);
  PathBarRow(const PathBarRow&) = delete;
  PathBarRow& operator=(const PathBarRow&) = delete;

  // The root first.
  const std::vector<GtkWidget*>& buttons() const { return buttons_; }

  // As the container's operations of these names.
  void add(GtkWidget* button);
  void remove(GtkWidget* child);
  void forall(bool with_sliders, GtkCallback callback, gpointer data) const;
  void request(GtkRequisition* size);
  void allocate(const GtkAllocation* area);

  void reveal(size_t button);
  void stop_scrolling() { repeat_timer_.stop(); }
  void destroy_sliders() const;

private:
  enum Way { towards_root, towards_end };

  GtkWidget* new_slider(Way way);
  void press_slider(Way way, const GdkEventButton* event);
  void scroll(Way way);
  void anchor_at(size_t button);
  int border() const;
  PathBarMetrics metrics() const;
  void place(GtkWidget* child, int offset, int width) const;
  void place_sliders(const PathBarLayout& layout, int available_width);

  GtkWidget* bar_;
  std::vector<GtkWidget*> buttons_;
  std::array<GtkWidget*, 2> sliders_;
  int slider_width_ = 0;
  std::optional<size_t> anchor_;
  Source repeat_timer_;
  // A press has scrolled already, so the click that its release makes must not.
  bool ignores_click_ = false;
};
