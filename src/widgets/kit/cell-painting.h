// What cell renderers share: where content stands in its cell, and how its state looks.
#pragma once

#include "widgets/kit/toolkit.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

struct CellOffset {
  float x = 0;
  float y = 0;
};

inline PixelSize grown(PixelSize size, PixelSize border) {
  return {size.width + 2 * border.width, size.height + 2 * border.height};
}

PixelSize cell_padding(GtkCellRenderer* renderer);
// The share of the spare room that the renderer's alignment puts before the content.
CellOffset aligned_offset(GtkCellRenderer* renderer, GtkWidget* widget, const GdkRectangle& cell,
                          PixelSize content);
// The offset and the padded size of an icon's box. The cell may be null.
GdkRectangle icon_geometry(GtkCellRenderer* renderer, GtkWidget* widget, const GdkRectangle* cell,
                           PixelSize box);
// Fills those results of get_size that the caller has asked for.
void report_geometry(const GdkRectangle& geometry, int* x, int* y, int* width, int* height);

GdkRectangle centred_in(const GdkRectangle& cell, PixelSize size);
// Selected and prelit as the flags say, and grey when the widget or the renderer is insensitive.
Ref<GdkPixbuf> icon_in_state(Ref<GdkPixbuf> icon, GtkCellRenderer* renderer, GtkWidget* widget,
                             GtkCellRendererState flags);
void draw_exposed_part(GdkWindow* window, GdkPixbuf* pixbuf, const GdkRectangle& place,
                       const GdkRectangle& exposed);

int focus_frame_width(GtkWidget* widget);
GtkStateType cell_text_state(GtkWidget* widget, GtkCellRendererState flags);
void fill_rounded_box(cairo_t* cr, const GdkRectangle& box, const GdkColor& color);
// The rounded box behind a selected text, and the frame around a focused one.
void draw_text_box(GdkWindow* window, GtkWidget* widget, const GdkRectangle& box,
                   GtkCellRendererState flags);
