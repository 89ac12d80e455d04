// What the cell renderers share: where content stands in its cell, and how they report it.
#pragma once

#include "widgets/pixbuf/vyo-gdk-pixbuf.h"
#include "widgets/vyo-compat.h"

#include <algorithm>

inline PixelSize cell_padding(GtkCellRenderer* renderer) {
  return {int(vyo_compat_cell_renderer_get_xpad(renderer)),
          int(vyo_compat_cell_renderer_get_ypad(renderer))};
}

inline PixelSize grown(PixelSize size, PixelSize border) {
  return {size.width + 2 * border.width, size.height + 2 * border.height};
}

struct CellOffset {
  float x = 0;
  float y = 0;
};

// The share of the spare room that the renderer's alignment puts before the content.
inline CellOffset aligned_offset(GtkCellRenderer* renderer, GtkWidget* widget,
                                 const GdkRectangle& cell, PixelSize content) {
  float xalign = vyo_compat_cell_renderer_get_xalign(renderer);
  if (gtk_widget_get_direction(widget) == GTK_TEXT_DIR_RTL)
    xalign = 1 - xalign;
  const float yalign = vyo_compat_cell_renderer_get_yalign(renderer);
  return {std::max(xalign * float(cell.width - content.width), 0.0F),
          std::max(yalign * float(cell.height - content.height), 0.0F)};
}

// Fills those results of get_size that the caller has asked for.
inline void report_geometry(const GdkRectangle& geometry, int* x, int* y, int* width, int* height) {
  for (const auto& [result, value] : {std::pair{x, geometry.x},
                                      {y, geometry.y},
                                      {width, geometry.width},
                                      {height, geometry.height}})
    if (result)
      *result = value;
}
