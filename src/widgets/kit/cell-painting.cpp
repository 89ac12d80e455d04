#include "widgets/kit/cell-painting.h"

#include "widgets/vyo-compat.h"

#include <algorithm>

namespace {

constexpr double corner_radius = 5;

Ref<GdkPixbuf> greyed_out(GdkPixbuf* icon, GtkWidget* widget) {
  const Owned<GtkIconSource> source = own(gtk_icon_source_new());
  gtk_icon_source_set_pixbuf(source.get(), icon);
  // A fixed size, whichever, keeps the style from scaling it.
  gtk_icon_source_set_size(source.get(), GTK_ICON_SIZE_SMALL_TOOLBAR);
  gtk_icon_source_set_size_wildcarded(source.get(), false);
  return adopt(gtk_style_render_icon(vyo_compat_widget_get_style(widget), source.get(),
                                     gtk_widget_get_direction(widget), GTK_STATE_INSENSITIVE,
                                     GTK_ICON_SIZE_SMALL_TOOLBAR, widget, "gtkcellrendererpixbuf"));
}

} // namespace

PixelSize cell_padding(GtkCellRenderer* renderer) {
  return {int(vyo_compat_cell_renderer_get_xpad(renderer)),
          int(vyo_compat_cell_renderer_get_ypad(renderer))};
}

CellOffset aligned_offset(GtkCellRenderer* renderer, GtkWidget* widget, const GdkRectangle& cell,
                          PixelSize content) {
  float xalign = vyo_compat_cell_renderer_get_xalign(renderer);
  if (gtk_widget_get_direction(widget) == GTK_TEXT_DIR_RTL)
    xalign = 1 - xalign;
  const float yalign = vyo_compat_cell_renderer_get_yalign(renderer);
  return {std::max(xalign * float(cell.width - content.width), 0.0F),
          std::max(yalign * float(cell.height - content.height), 0.0F)};
}

GdkRectangle icon_geometry(GtkCellRenderer* renderer, GtkWidget* widget, const GdkRectangle* cell,
                           PixelSize box) {
  const PixelSize padding = cell_padding(renderer);
  const PixelSize padded = grown(box, padding);
  if (!cell)
    return {0, 0, padded.width, padded.height};
  const CellOffset offset = aligned_offset(renderer, widget, *cell, box);
  return {padding.width + int(offset.x), padding.height + int(offset.y), padded.width,
          padded.height};
}

void report_geometry(const GdkRectangle& geometry, int* x, int* y, int* width, int* height) {
  for (const auto& [result, value] : {std::pair{x, geometry.x},
                                      {y, geometry.y},
                                      {width, geometry.width},
                                      {height, geometry.height}})
    if (result)
      *result = value;
}

GdkRectangle centred_in(const GdkRectangle& cell, PixelSize size) {
  return {cell.x + (cell.width - size.width) / 2, cell.y + (cell.height - size.height) / 2,
          size.width, size.height};
}

Ref<GdkPixbuf> icon_in_state(Ref<GdkPixbuf> icon, GtkCellRenderer* renderer, GtkWidget* widget,
                             GtkCellRendererState flags) {
  if (flags & GTK_CELL_RENDERER_SELECTED)
    icon = vyo_gdk_pixbuf_colorize(
        icon, &vyo_compat_widget_get_style(widget)->base[cell_text_state(widget, flags)]);
  if (flags & GTK_CELL_RENDERER_PRELIT)
    icon = vyo_gdk_pixbuf_lighten(icon);
  if (vyo_compat_widget_get_state(widget) == GTK_STATE_INSENSITIVE ||
      !vyo_compat_cell_renderer_get_sensitive(renderer))
    icon = greyed_out(icon, widget);
  return icon;
}

void draw_exposed_part(GdkWindow* window, GdkPixbuf* pixbuf, const GdkRectangle& place,
                       const GdkRectangle& exposed) {
  GdkRectangle part;
  if (gdk_rectangle_intersect(&exposed, &place, &part))
    vyo_compat_draw_pixbuf(window, nullptr, pixbuf, part.x - place.x, part.y - place.y, part.x,
                           part.y, part.width, part.height);
}

int focus_frame_width(GtkWidget* widget) {
  int padding = 0;
  int line_width = 0;
  gtk_widget_style_get(widget, "focus-padding", &padding, "focus-line-width", &line_width, nullptr);
  return padding + line_width;
}

GtkStateType cell_text_state(GtkWidget* widget, GtkCellRendererState flags) {
  if (flags & GTK_CELL_RENDERER_SELECTED)
    return vyo_compat_widget_has_focus(widget) ? GTK_STATE_SELECTED : GTK_STATE_ACTIVE;
  const GtkStateType state = vyo_compat_widget_get_state(widget);
  if (state == GTK_STATE_PRELIGHT && (flags & GTK_CELL_RENDERER_PRELIT))
    return GTK_STATE_PRELIGHT;
  return state == GTK_STATE_INSENSITIVE ? GTK_STATE_INSENSITIVE : GTK_STATE_NORMAL;
}

void fill_rounded_box(cairo_t* cr, const GdkRectangle& box, const GdkColor& color) {
  const double left = box.x, right = box.x + box.width;
  const double top = box.y, bottom = box.y + box.height;
  const auto corner = [cr](double x0, double y0, double x, double y, double x1, double y1) {
    cairo_line_to(cr, x0, y0);
    cairo_curve_to(cr, x0, y0, x, y, x1, y1);
  };
  cairo_move_to(cr, left + corner_radius, top);
  corner(right - corner_radius, top, right, top, right, top + corner_radius);
  corner(right, bottom - corner_radius, right, bottom, right - corner_radius, bottom);
  corner(left + corner_radius, bottom, left, bottom, left, bottom - corner_radius);
  corner(left, top + corner_radius, left, top, left + corner_radius, top);
  gdk_cairo_set_source_color(cr, &color);
  cairo_fill(cr);
}

void draw_text_box(GdkWindow* window, GtkWidget* widget, const GdkRectangle& box,
                   GtkCellRendererState flags) {
  GtkStyle* style = vyo_compat_widget_get_style(widget);
  if (flags & GTK_CELL_RENDERER_SELECTED)
    fill_rounded_box(own(gdk_cairo_create(window)).get(), box,
                     style->base[cell_text_state(widget, flags)]);
  if (flags & GTK_CELL_RENDERER_FOCUSED)
    gtk_paint_focus(style, window, vyo_compat_widget_get_state(widget), nullptr, widget,
                    "icon_view", box.x, box.y, box.width, box.height);
}
