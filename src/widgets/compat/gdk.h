// Drags, selections, regions and windows.
#pragma once

#include "widgets/kit/toolkit.h"

inline GdkWindow* vyo_compat_drag_context_get_source_window(GdkDragContext* context) {
  return gdk_drag_context_get_source_window(context);
}

inline GdkDragAction vyo_compat_drag_context_get_actions(GdkDragContext* context) {
  return gdk_drag_context_get_actions(context);
}

inline GdkDragAction vyo_compat_drag_context_get_suggested_action(GdkDragContext* context) {
  return gdk_drag_context_get_suggested_action(context);
}

inline int vyo_compat_selection_data_get_format(GtkSelectionData* data) {
  return gtk_selection_data_get_format(data);
}

inline int vyo_compat_selection_data_get_length(GtkSelectionData* data) {
  return gtk_selection_data_get_length(data);
}

inline GdkAtom vyo_compat_selection_data_get_target(GtkSelectionData* data) {
  return gtk_selection_data_get_target(data);
}

inline const guchar* vyo_compat_selection_data_get_data(GtkSelectionData* data) {
  return gtk_selection_data_get_data(data);
}

inline Owned<GdkRegion> vyo_compat_region_rectangle(const GdkRectangle* rectangle) {
  return own(gdk_region_rectangle(rectangle));
}

inline bool vyo_compat_region_union_with_rect(GdkRegion* region, const GdkRectangle* rectangle) {
  gdk_region_union_with_rect(region, rectangle);
  return true;
}

inline GdkScreen* vyo_compat_gdk_window_get_screen(GdkWindow* window) {
  return gdk_window_get_screen(window);
}

inline GdkDisplay* vyo_compat_gdk_window_get_display(GdkWindow* window) {
  return gdk_window_get_display(window);
}

inline void vyo_compat_gdk_window_get_size(GdkWindow* window, int* width, int* height) {
  if (width)
    *width = gdk_window_get_width(window);
  if (height)
    *height = gdk_window_get_height(window);
}

inline GdkAtom vyo_compat_atom_intern_static_string(const char* name) {
  return gdk_atom_intern_static_string(name);
}

inline void vyo_compat_cursor_unref(GdkCursor* cursor) {
  gdk_cursor_unref(cursor);
}
