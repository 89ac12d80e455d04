// The windows that a widget makes for itself when it is realized.
#pragma once

#include "widgets/kit/toolkit.h"

// Its events go to the widget, and it lives until it or its parent is destroyed.
inline GdkWindow* new_child_window(GtkWidget* widget, GdkWindow* parent, const GdkRectangle& area,
                                   int events) {
  GdkWindowAttr attributes{.event_mask = events,
                           .x = area.x,
                           .y = area.y,
                           .width = area.width,
                           .height = area.height,
                           .wclass = GDK_INPUT_OUTPUT,
                           .visual = gtk_widget_get_visual(widget),
                           .colormap = gtk_widget_get_colormap(widget),
                           .window_type = GDK_WINDOW_CHILD};
  GdkWindow* window =
      gdk_window_new(parent, &attributes, GDK_WA_X | GDK_WA_Y | GDK_WA_VISUAL | GDK_WA_COLORMAP);
  gdk_window_set_user_data(window, widget);
  return window;
}
