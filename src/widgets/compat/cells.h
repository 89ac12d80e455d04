// Cell renderers and tree selections.
#pragma once

#include "base/value.h"
#include "widgets/kit/toolkit.h"

// GTK returns both alignments in one call and takes null for the one not wanted. The value runs
// from 0 to 1 across the free space.
inline float vyo_compat_cell_renderer_get_xalign(GtkCellRenderer* cell) {
  float xalign = 0;
  gtk_cell_renderer_get_alignment(cell, &xalign, nullptr);
  return xalign;
}

inline float vyo_compat_cell_renderer_get_yalign(GtkCellRenderer* cell) {
  float yalign = 0;
  gtk_cell_renderer_get_alignment(cell, nullptr, &yalign);
  return yalign;
}

// In pixels, and added on both sides, so a padding of 2 widens the cell by 4.
inline int vyo_compat_cell_renderer_get_xpad(GtkCellRenderer* cell) {
  int xpad = 0;
  gtk_cell_renderer_get_padding(cell, &xpad, nullptr);
  return xpad;
}

inline int vyo_compat_cell_renderer_get_ypad(GtkCellRenderer* cell) {
  int ypad = 0;
  gtk_cell_renderer_get_padding(cell, nullptr, &ypad);
  return ypad;
}

// Sets both directions at once. To change one, pass the present value of the other, read with its
// getter.
inline void vyo_compat_cell_renderer_set_padding(GtkCellRenderer* cell, int xpad, int ypad) {
  gtk_cell_renderer_set_padding(cell, xpad, ypad);
}

inline bool vyo_compat_cell_renderer_get_visible(GtkCellRenderer* cell) {
  return gtk_cell_renderer_get_visible(cell);
}

inline void vyo_compat_cell_renderer_set_visible(GtkCellRenderer* cell, bool visible) {
  gtk_cell_renderer_set_visible(cell, visible);
}

inline bool vyo_compat_cell_renderer_get_sensitive(GtkCellRenderer* cell) {
  return gtk_cell_renderer_get_sensitive(cell);
}

// GTK has no accessor function for the mode, so it is read and set as a property.
inline GtkCellRendererMode vyo_compat_cell_renderer_get_mode(GtkCellRenderer* cell) {
  return get_property<GtkCellRendererMode>(cell, "mode");
}

inline void vyo_compat_cell_renderer_set_mode(GtkCellRenderer* cell, GtkCellRendererMode mode) {
  g_object_set(cell, "mode", mode, nullptr);
}

// The tree view sets this property for a row before it draws the cell, so the answer holds for the
// row at hand.
inline bool vyo_compat_cell_renderer_get_is_expanded(GtkCellRenderer* cell) {
  return get_property<bool>(cell, "is-expanded");
}

inline GtkTreeSelectionFunc
vyo_compat_tree_selection_get_select_function(GtkTreeSelection* selection) {
  return gtk_tree_selection_get_select_function(selection);
}

inline void vyo_compat_tree_selection_set_select_function(GtkTreeSelection* selection,
                                                          GtkTreeSelectionFunc function) {
  // No user data and no destroy function are passed, so the function gets null as its data.
  gtk_tree_selection_set_select_function(selection, function, nullptr, nullptr);
}
