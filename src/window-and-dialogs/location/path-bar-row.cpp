#include "window-and-dialogs/location/path-bar-row.h"

#include "base/signal.h"
#include "widgets/kit/forms.h"

#include <algorithm>

namespace {

constexpr guint repeat_milliseconds = 200;

} // namespace

PathBarRow::PathBarRow(GtkWidget* bar)
    : bar_(bar), sliders_{new_slider(towards_root), new_slider(towards_end)} {}

GtkWidget* PathBarRow::new_slider(Way way) {
  const GtkArrowType arrow = way == towards_root ? GTK_ARROW_LEFT : GTK_ARROW_RIGHT;
  GtkWidget* slider = containing(gtk_button_new(), shown(gtk_arrow_new(arrow, GTK_SHADOW_OUT)));
  gtk_widget_set_parent(slider, bar_);
  gtk_widget_set_child_visible(slider, false);

  on_signal(slider, "button-press-event", [this, way](GdkEventButton* event) {
    press_slider(way, event);
    return false;
  });
  on_signal(slider, "button-release-event", [this] {
    stop_scrolling();
    ignores_click_ = true;
    return false;
  });
  on_signal(slider, "clicked", [this, way] {
    if (!std::exchange(ignores_click_, false))
      scroll(way);
  });
  return slider;
}

void PathBarRow::destroy_sliders() const {
  for (GtkWidget* slider : sliders_)
    if (slider)
      gtk_widget_destroy(slider);
}

void PathBarRow::add(GtkWidget* button) {
  buttons_.push_back(button);
  gtk_widget_set_parent(button, bar_);
}

void PathBarRow::remove(GtkWidget* child) {
  std::ranges::replace(sliders_, child, static_cast<GtkWidget*>(nullptr));
  std::erase(buttons_, child);
  if (anchor_ >= buttons_.size())
    anchor_.reset();
  gtk_widget_unparent(child);
  gtk_widget_queue_resize(bar_);
}

void PathBarRow::forall(bool with_sliders, GtkCallback callback, gpointer data) const {
  // The callback may remove the child.
  for (GtkWidget* button : std::vector(buttons_))
    callback(button, data);
  for (GtkWidget* slider : sliders_)
    if (with_sliders && slider)
      callback(slider, data);
}

int PathBarRow::border() const {
  return int(gtk_container_get_border_width(GTK_CONTAINER(bar_)));
}

PathBarMetrics PathBarRow::metrics() const {
  PathBarMetrics result{{}, 0, slider_width_, bar_->allocation.width - 2 * border()};
  gtk_widget_style_get(bar_, "spacing", &result.spacing, nullptr);
  for (GtkWidget* button : buttons_)
    result.button_widths.push_back(button->requisition.width);
  return result;
}

// Room for the largest button between the sliders.
void PathBarRow::request(GtkRequisition* size) {
  *size = {};
  GtkRequisition child;
  for (GtkWidget* button : buttons_) {
    gtk_widget_size_request(button, &child);
    *size = {std::max(size->width, child.width), std::max(size->height, child.height)};
  }
  for (GtkWidget* slider : sliders_)
    gtk_widget_size_request(slider, &child);

  slider_width_ = std::min(size->height, size->height * 2 / 3 + 5);
  if (buttons_.size() > 1)
    size->width += 2 * (slider_width_ + metrics().spacing);
  size->width += 2 * border();
  size->height += 2 * border();
}

void PathBarRow::allocate(const GtkAllocation* area) {
  bar_->allocation = *area;
  const PathBarMetrics sizes = metrics();
  const PathBarLayout layout = lay_out_path_bar(sizes, anchor_);

  int offset = layout.has_sliders ? sizes.slider_width + sizes.spacing : 0;
  for (size_t index = 0; index < buttons_.size(); ++index) {
    const bool is_shown = index >= layout.first && index < layout.end;
    gtk_widget_set_child_visible(buttons_[index], is_shown);
    if (is_shown) {
      place(buttons_[index], offset, sizes.button_widths[index]);
      offset += sizes.button_widths[index] + sizes.spacing;
    }
  }
  place_sliders(layout, sizes.available_width);
}

// The offset counts from the side at which reading starts.
void PathBarRow::place(GtkWidget* child, int offset, int width) const {
  const GtkAllocation& bar = bar_->allocation;
  const bool is_mirrored = gtk_widget_get_direction(bar_) == GTK_TEXT_DIR_RTL;
  GtkAllocation area{bar.x +
                         (is_mirrored ? bar.width - border() - offset - width : border() + offset),
                     bar.y + border(), width, std::max(1, bar.height - 2 * border())};
  gtk_widget_size_allocate(child, &area);
}

void PathBarRow::place_sliders(const PathBarLayout& layout, int available_width) {
  for (const Way way : {towards_root, towards_end}) {
    GtkWidget* slider = sliders_[way];
    gtk_widget_set_child_visible(slider, layout.has_sliders);
    if (!layout.has_sliders)
      continue;
    place(slider, way == towards_root ? 0 : available_width - slider_width_, slider_width_);

    const bool can_scroll = way == towards_root ? layout.first > 0 : layout.end < buttons_.size();
    if (!can_scroll && gtk_widget_get_sensitive(slider))
      stop_scrolling();
    gtk_widget_set_sensitive(slider, can_scroll);
  }
}

void PathBarRow::reveal(size_t button) {
  if (!gtk_widget_get_child_visible(buttons_[button]))
    anchor_at(button);
}

void PathBarRow::anchor_at(size_t button) {
  anchor_ = button;
  gtk_widget_queue_resize(bar_);
}

void PathBarRow::scroll(Way way) {
  const PathBarMetrics sizes = metrics();
  const PathBarLayout shown = lay_out_path_bar(sizes, anchor_);
  if (way == towards_root && shown.first > 0)
    anchor_at(shown.first - 1);
  else if (way == towards_end && shown.end < buttons_.size())
    anchor_at(anchor_revealing(sizes, shown.end));
}

void PathBarRow::press_slider(Way way, const GdkEventButton* event) {
  gtk_widget_grab_focus(sliders_[way]);
  if (event->type != GDK_BUTTON_PRESS || event->button != 1)
    return;
  ignores_click_ = false;
  scroll(way);
  repeat_timer_.start_timeout(
      repeat_milliseconds,
      [this, way] {
        scroll(way);
        return true;
      },
      G_PRIORITY_LOW);
}
