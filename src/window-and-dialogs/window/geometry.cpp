// The window's size and position.
#include "window-and-dialogs/window/state.h"

#include "widgets/vyo-compat.h"

#include <cstdio>

namespace {

constexpr guint settle_milliseconds = 1000;
constexpr int unknown = -1;
constexpr GdkRectangle unknown_geometry{unknown, unknown, unknown, unknown};

// "10x20,800x600" gives x 10, y 20, width 800 and height 600. With fewer than four numbers the
// partly filled rectangle is dropped, so callers never see a mixture.
GdkRectangle parse_geometry(const std::string& text) {
  GdkRectangle area;
  const int found =
      sscanf(text.c_str(), "%dx%d,%dx%d", &area.x, &area.y, &area.width, &area.height);
  return found == 4 ? area : unknown_geometry;
}

} // namespace

void KorvanWindow::State::fill_screen() const {
  gtk_window_set_type_hint(self, GDK_WINDOW_TYPE_HINT_DESKTOP);
  gtk_window_set_position(self, GTK_WIN_POS_CENTER);

  GdkScreen* screen = gtk_window_get_screen(self);
  // Equal minimum, maximum and base sizes leave no room for resizing: on a 1920 by 1080 screen the
  // window is held to just that.
  GdkGeometry size{};
  size.min_width = size.max_width = size.base_width = gdk_screen_get_width(screen);
  size.min_height = size.max_height = size.base_height = gdk_screen_get_height(screen);
  if (size.min_width > 0)
    gtk_window_set_geometry_hints(
        self, nullptr, &size,
        GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE | GDK_HINT_BASE_SIZE));
}

// Without a saved geometry the size comes from the preferences and the window is not moved, so its
// placement is left to the window manager.
void KorvanWindow::State::restore_geometry() const {
  const GdkRectangle saved =
      parse_geometry(folder_setting(KORVAN_METAFILE_KEY_GEOMETRY).value_or(""));
  gtk_window_resize(self, saved.width > 0 ? saved.width : preference<int>("last-window-width"),
                    saved.height > 0 ? saved.height : preference<int>("last-window-height"));
  if (saved.x != unknown && saved.y != unknown)
    gtk_window_move(self, saved.x, saved.y);
}

std::string KorvanWindow::State::geometry_text() const {
  GdkRectangle area;
  gtk_window_get_position(self, &area.x, &area.y);
  gtk_window_get_size(self, &area.width, &area.height);
  return format_text("%dx%d,%dx%d", area.x, area.y, area.width, area.height);
}

// A new size restarts the timer, so a drag that passes through many sizes is remembered once,
// about a second after the last. A mere move leaves the timer alone.
bool KorvanWindow::State::configure(GdkEventConfigure* event) {
  GtkWidget* widget = as<GtkWidget>();
  if (event->width != widget->allocation.width || event->height != widget->allocation.height) {
    geometry_timer.stop();
    if (vyo_compat_widget_get_visible(widget))
      geometry_timer.start_timeout(
          settle_milliseconds, [this] { remember_size(); }, G_PRIORITY_LOW);
  }
  return parent_class<GtkWidgetClass>()->configure_event(widget, event);
}

// Stores the size used for folders without a geometry of their own. A folder that has one is
// skipped, as are the desktop and maximized or fullscreen windows, whose sizes would be poor
// defaults for an ordinary window.
void KorvanWindow::State::remember_size() const {
  GtkWidget* widget = as<GtkWidget>();
  if (!preference<bool>("misc-remember-geometry") || !vyo_compat_widget_get_visible(widget) ||
      folder_setting(KORVAN_METAFILE_KEY_GEOMETRY))
    return;
  const GdkWindowState mode = gdk_window_get_state(vyo_compat_widget_get_window(widget));
  if (is_desktop || mode & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN))
    return;

  int width = 0;
  int height = 0;
  gtk_window_get_size(self, &width, &height);
  set_preference("last-window-width", width);
  set_preference("last-window-height", height);
}
