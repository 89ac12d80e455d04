/*
 * Follows a pointer stroke from the press to a button's release and activates the menu action that
 * its direction stands for. start() connects the handlers, move() records the pointer, paint()
 * veils the widget and draws the action's icon at the starting point, and finish() disconnects
 * before it activates. The action is worked out from the two points whenever it is needed, so the
 * icon and the outcome follow one rule.
 */
#include "model-and-views/views/abstract-icon-view/gesture.h"

#include "model-and-views/model/korvan-component.h"
#include "widgets/vyo-compat.h"

namespace {

// A stroke goes farther than this one way, and less far the other.
constexpr int stroke_length = 40;
constexpr double veil_opacity = 0.7;

// A stroke of (10, -60) opens the parent and one of (60, 10) goes forward. A short stroke, a
// diagonal such as (50, 50), or one of exactly 40 along either axis gives null.
const char* action_path_for(int dx, int dy) {
  if (std::abs(dx) < stroke_length && std::abs(dy) > stroke_length)
    return dy < 0 ? "/main-menu/go-menu/open-parent-in-same-window" : "/main-menu/view-menu/reload";
  if (std::abs(dy) < stroke_length && std::abs(dx) > stroke_length)
    return dx < 0 ? "/main-menu/go-menu/back" : "/main-menu/go-menu/forward";
  return nullptr;
}

Ref<GdkPixbuf> icon_of(GtkAction* action, GtkWidget* widget) {
  GtkStyle* style = vyo_compat_widget_get_style(widget);
  const char* stock_id = action ? gtk_action_get_stock_id(action) : nullptr;
  GtkIconSet* icons = stock_id ? gtk_style_lookup_icon_set(style, stock_id) : nullptr;
  // A null action ends here too, before its sensitivity is asked for; paint() then shows the veil
  // alone.
  if (!icons)
    return nullptr;
  const GtkStateType state =
      gtk_action_is_sensitive(action) ? GTK_STATE_NORMAL : GTK_STATE_INSENSITIVE;
  return adopt(gtk_icon_set_render_icon(icons, style, gtk_widget_get_direction(widget), state,
                                        GTK_ICON_SIZE_DND, widget, nullptr));
}

} // namespace

void Gesture::start(const GdkEventButton* press) {
  // A second press during a stroke starts afresh instead of connecting the handlers twice.
  cancel();
  start_ = current_ = {int(press->x), int(press->y)};
  connections_ += connect_signal(widget_, "motion-notify-event", [this](GdkEventMotion* event) {
    move(event);
    // True ends the event's emission, so the widget's own motion handling does not run during a
    // stroke.
    return true;
  });
  connections_ += connect_signal(widget_, "button-release-event", [this] {
    finish();
    return true;
  });
  // After the class handler, so that the veil lies over what the widget has drawn; false lets the
  // emission go on.
  connections_ += connect_signal(
      widget_, "expose-event",
      [this](GdkEventExpose* event) {
        paint(event);
        return false;
      },
      RunOrder::after_class_handler);
}

// The first motion veils the whole widget; after that only the icon can change.
void Gesture::move(const GdkEventMotion* event) {
  const GdkRectangle icon = icon_area();
  if (current_.x != start_.x || current_.y != start_.y)
    gdk_window_invalidate_rect(event->window, &icon, true);
  else
    gtk_widget_queue_draw(widget_);
  // Set last, because the test above asks whether the pointer had moved before this event.
  current_ = {int(event->x), int(event->y)};
}

void Gesture::paint(const GdkEventExpose* event) const {
  const Owned<cairo_t> cr = own(gdk_cairo_create(event->window));
  // The veil is translucent, so it is kept to the exposed area and not laid a second time over
  // pixels that were not redrawn.
  gdk_cairo_rectangle(cr.get(), &event->area);
  cairo_clip(cr.get());
  gdk_cairo_set_source_color(cr.get(),
                             &vyo_compat_widget_get_style(widget_)->base[GTK_STATE_NORMAL]);
  cairo_paint_with_alpha(cr.get(), veil_opacity);

  if (const Ref<GdkPixbuf> icon = icon_of(action(), widget_)) {
    const int width = gdk_pixbuf_get_width(icon);
    const int height = gdk_pixbuf_get_height(icon);
    vyo_compat_cairo_draw_pixbuf(cr.get(), icon, 0, 0, start_.x - width / 2, start_.y - height / 2,
                                 width, height);
  }
}

// The action comes last, because going to another folder may replace the view.
void Gesture::finish() {
  // Disconnecting leaves both points alone, so action() can still read the finished stroke. The
  // redraw takes the veil away.
  cancel();
  gtk_widget_queue_draw(widget_);
  if (GtkAction* chosen = action())
    gtk_action_activate(chosen);
}

GtkAction* Gesture::action() const {
  const char* path = action_path_for(current_.x - start_.x, current_.y - start_.y);
  GtkUIManager* manager = korvan_component_get_ui_manager(component_);
  return path && manager ? gtk_ui_manager_get_action(manager, path) : nullptr;
}

// Uses the same centre and icon size as paint(), so that a motion invalidates the place where the
// icon is drawn.
GdkRectangle Gesture::icon_area() const {
  int width = 0;
  int height = 0;
  gtk_icon_size_lookup(GTK_ICON_SIZE_DND, &width, &height);
  return {start_.x - width / 2, start_.y - height / 2, width, height};
}
