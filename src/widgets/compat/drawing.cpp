/*
 * Draws pictures and rectangles with cairo behind calls shaped like GDK's older drawing functions,
 * and tests whether an icon can be loaded. Drawing a picture on a drawable makes a cairo context
 * for that one call and passes on to the cairo version, which does the clipping. An icon given as
 * an absolute path is decoded in full, and other names are looked up in the icon theme.
 */
#include "widgets/compat/drawing.h"

#include "base/files.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// Opening a FIFO or a device that is named as an icon could wait for ever, so only a regular file
// is opened, and without waiting.
bool picture_loads(const char* filename) {
  struct stat status {};
  if (stat(filename, &status) != 0 || !S_ISREG(status.st_mode))
    return false;
  const Descriptor file = open_regular_file(filename);
  const OptionalText bytes = file ? read_all(file.get()) : std::nullopt;
  if (!bytes)
    return false;
  const Ref<GdkPixbufLoader> loader = adopt(gdk_pixbuf_loader_new());
  const bool written = gdk_pixbuf_loader_write(
      loader, reinterpret_cast<const guchar*>(bytes->data()), bytes->size(), nullptr);
  // A loader has to be closed before it is released, so closing comes first and happens after a
  // failed write too. It also reports a picture that is cut short.
  return gdk_pixbuf_loader_close(loader, nullptr) && written &&
         gdk_pixbuf_loader_get_pixbuf(loader) != nullptr;
}

} // namespace

void vyo_compat_cairo_draw_pixbuf(cairo_t* cr, GdkPixbuf* pixbuf, int src_x, int src_y, int dest_x,
                                  int dest_y, int width, int height) {
  // Shifts the picture so that its pixel at src_x lands on dest_x: with 10 and 50, its left edge
  // is at 40.
  gdk_cairo_set_source_pixbuf(cr, pixbuf, dest_x - src_x, dest_y - src_y);
  cairo_new_path(cr);

  // A picture 48 pixels wide, read from 16, has 32 left, so a width of 64 becomes 32.
  width = std::min(width, gdk_pixbuf_get_width(pixbuf) - src_x);
  height = std::min(height, gdk_pixbuf_get_height(pixbuf) - src_y);
  if (width <= 0 || height <= 0)
    return;

  cairo_rectangle(cr, dest_x, dest_y, width, height);
  cairo_fill(cr);
}

void vyo_compat_draw_pixbuf(GdkDrawable* drawable, GdkGC*, GdkPixbuf* pixbuf, int src_x, int src_y,
                            int dest_x, int dest_y, int width, int height) {
  const Owned<cairo_t> cr(gdk_cairo_create(drawable));
  vyo_compat_cairo_draw_pixbuf(cr.get(), pixbuf, src_x, src_y, dest_x, dest_y, width, height);
}

void vyo_compat_cairo_draw_rectangle(GdkDrawable*, cairo_t* cr, bool filled, int x, int y,
                                     int width, int height) {
  if (width <= 0 || height <= 0)
    return;

  // These settings stay on the context afterwards, as it is not saved and restored here.
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_new_path(cr);

  if (filled) {
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
  } else {
    // A stroke is centred on its path, so the line reaches half a unit to either side of it.
    cairo_rectangle(cr, x + 1, y + 1, width, height);
    cairo_stroke(cr);
  }
}

void vyo_compat_draw_rectangle(cairo_t* cr, bool filled, int x, int y, int width, int height) {
  vyo_compat_cairo_draw_rectangle(nullptr, cr, filled, x, y, width, height);
}

bool vyo_compat_icon_exists(const char* icon) {
  if (g_path_is_absolute(icon)) {
    if (picture_loads(icon))
      return true;
    g_warning("Failed to load icon file %s", icon);
    return false;
  }

  if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), icon))
    return true;
  g_warning("Failed to load theme icon %s", icon);
  return false;
}
