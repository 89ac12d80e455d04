// Drawing through cairo.
#pragma once

#include "widgets/kit/toolkit.h"

// The region is cut to the pixbuf; a width or height of 0 or less draws nothing.
void vyo_compat_cairo_draw_pixbuf(cairo_t* cr, GdkPixbuf* pixbuf, int src_x, int src_y, int dest_x,
                                  int dest_y, int width, int height);
void vyo_compat_draw_pixbuf(GdkDrawable* drawable, GdkGC* gc, GdkPixbuf* pixbuf, int src_x,
                            int src_y, int dest_x, int dest_y, int width, int height);

void vyo_compat_cairo_draw_rectangle(GdkDrawable* drawable, cairo_t* cr, bool filled, int x, int y,
                                     int width, int height);
void vyo_compat_draw_rectangle(cairo_t* cr, bool filled, int x, int y, int width, int height);

// Whether an absolute file name loads, or the default theme has the name. Warns if not.
bool vyo_compat_icon_exists(const char* icon);
