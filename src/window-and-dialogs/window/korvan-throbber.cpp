/*
 * Shows a small animation cut from a single picture that holds a grid of frames. The class
 * registers a drawn picture as a built-in icon, and realizing the widget loads the icon from the
 * theme of its screen. While the widget is animated, a timer counts ticks and asks for redraws,
 * and expose() turns the count into a frame. The first frame is the one for rest.
 */
#include "window-and-dialogs/window/korvan-throbber.h"

#include "base/kit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* icon_name = "process-working";
constexpr int frame_size = 16;
constexpr guint frame_milliseconds = 25;

// The built-in picture: a ring of dots, all pale in the first frame, with a dark head that goes
// round once in the others.
constexpr int builtin_columns = 8;
constexpr int builtin_rows = 4;
constexpr int builtin_frames = builtin_columns * builtin_rows;

// Places on the ring run clockwise from 0 at the top, as parts of a turn. In frame 1 the head is
// at 0, so the top dot is fully opaque; the dot an eighth of a turn behind gets 0.875, and the one
// an eighth ahead falls back to 0.2. Adding 1 keeps the argument of fmod() from going negative.
double dot_opacity(int frame, double place_on_ring) {
  constexpr double resting = 0.2;
  if (frame == 0)
    return resting;
  const double head = double(frame - 1) / (builtin_frames - 1);
  return std::max(resting, 1 - std::fmod(1 + head - place_on_ring, 1));
}

// Finds the dot nearest in angle and fades the pixel over the last unit of the dot's radius. Pixel
// (7, 2) lies 0.5 from the centre of the top dot, so its coverage is clamped to 1 and the dot's
// opacity alone decides.
guchar builtin_alpha(int frame, int x, int y) {
  constexpr int dots = 8;
  constexpr double ring_radius = 5.5;
  constexpr double dot_radius = 2.1;
  const double across = x + 0.5 - frame_size / 2.0;
  const double up = frame_size / 2.0 - y - 0.5;
  const double nearest_dot = std::round(std::atan2(across, up) / (2 * G_PI) * dots) / dots;
  const double distance = std::hypot(across - ring_radius * std::sin(2 * G_PI * nearest_dot),
                                     up - ring_radius * std::cos(2 * G_PI * nearest_dot));
  return guchar(255 * std::clamp(dot_radius - distance, 0.0, 1.0) *
                dot_opacity(frame, nearest_dot));
}

Ref<GdkPixbuf> draw_builtin_picture() {
  constexpr int width = builtin_columns * frame_size;
  constexpr int height = builtin_rows * frame_size;
  Ref<GdkPixbuf> picture = adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, width, height));
  gdk_pixbuf_fill(picture, 0x30303000);
  guchar* pixels = gdk_pixbuf_get_pixels(picture);
  const int stride = gdk_pixbuf_get_rowstride(picture);
  // The fill has set the colour, so only the alpha byte is written. Pixel (20, 35) belongs to
  // column 1 of row 2, which is frame 17, at (4, 3) within it.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[y * stride + x * 4 + 3] = builtin_alpha(
          y / frame_size * builtin_columns + x / frame_size, x % frame_size, y % frame_size);
  return picture;
}

} // namespace

struct KorvanThrobber::State : StateOf<KorvanThrobber> {
  explicit State(KorvanThrobber* throbber) : StateOf(throbber) {
    // Without a window of its own the widget draws on its parent's, which is why expose() adds the
    // allocation's position.
    gtk_widget_set_has_window(self, false);
  }

  static void class_init(Class* klass) {
    klass->realize = method<&State::realize>;
    klass->unrealize = method<&State::unrealize>;
    klass->expose_event = method<&State::expose>;
    klass->size_request = [](GtkWidget*, GtkRequisition* size) {
      *size = {frame_size, frame_size};
    };
    install_properties<State>(
        klass, {{g_param_spec_boolean("animated", "animated", "animated", false, param_readwrite),
                 &State::animated, &State::set_animated}});
    gtk_icon_theme_add_builtin_icon(icon_name, frame_size, draw_builtin_picture().get());
  }

  void dispose() { timer.stop(); }

  void realize() {
    parent_class<GtkWidgetClass>()->realize(self);
    // The icon may come from the theme rather than from the built-in picture, so its size is not
    // known here. Loading it may also fail, and expose() then draws nothing.
    picture = adopt(gtk_icon_theme_load_icon(
        gtk_icon_theme_get_for_screen(gtk_widget_get_screen(self)), icon_name, frame_size,
        GtkIconLookupFlags(GTK_ICON_LOOKUP_USE_BUILTIN | GTK_ICON_LOOKUP_NO_SVG), nullptr));
  }

  void unrealize() {
    picture.reset();
    parent_class<GtkWidgetClass>()->unrealize(self);
  }

  bool expose(GdkEventExpose* event) const {
    // The grid is worked out from the picture: 128 by 64 pixels give 8 columns and 4 rows. A
    // picture smaller than one frame gives 0, which must be caught before the remainder is taken.
    const int columns = picture ? gdk_pixbuf_get_width(picture) / frame_size : 0;
    const int rows = picture ? gdk_pixbuf_get_height(picture) / frame_size : 0;
    if (columns == 0 || rows == 0)
      return false;

    int frame = int(ticks % unsigned(columns * rows));
    // The resting frame is passed over while the timer runs, unless it is the only one.
    if (timer.active() && frame == 0 && columns * rows > 1)
      frame = 1;
    // In an 8-column grid, frame 13 is cut out at x 80 and y 16.
    gdk_draw_pixbuf(event->window, nullptr, picture, frame % columns * frame_size,
                    frame / columns * frame_size, self->allocation.x, self->allocation.y,
                    frame_size, frame_size, GDK_RGB_DITHER_NONE, 0, 0);
    return true;
  }

  void set_animated(bool value) {
    if (animated == value)
      return;
    animated = value;
    // If animation is switched off and on again before the next tick, the old timer is still
    // running and is kept, so there are never two.
    if (animated && !timer.active())
      timer.start_timeout(
          frame_milliseconds, [this] { return tick(); }, G_PRIORITY_LOW);
    gtk_widget_queue_draw(self);
    notify("animated");
  }

  // Switching off takes effect here: the count returns to 0, the resting frame is asked for, and
  // returning false ends the timer.
  bool tick() {
    ticks = animated ? ticks + 1 : 0;
    gtk_widget_queue_draw(self);
    return animated;
  }

  Ref<GdkPixbuf> picture;
  bool animated = false;
  unsigned ticks = 0;
  Source timer;
};

GType korvan_throbber_get_type() {
  static const GType type = register_type<KorvanThrobber>("KorvanThrobber", GTK_TYPE_WIDGET);
  return type;
}

GtkWidget* korvan_throbber_new() {
  return new_object<GtkWidget>(korvan_throbber_get_type());
}

bool korvan_throbber_get_animated(KorvanThrobber* throbber) {
  g_return_val_if_fail(KORVAN_IS_THROBBER(throbber), false);
  return throbber->state->animated;
}

void korvan_throbber_set_animated(KorvanThrobber* throbber, bool animated) {
  g_return_if_fail(KORVAN_IS_THROBBER(throbber));
  throbber->state->set_animated(animated);
}
