// The toolkit as the kit sees it: how its plain structures are owned and counted.
#pragma once

#include "base/flags.h"
#include "base/list.h"
#include "base/owned.h"
#include "base/ref.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

template <> struct Deleter<cairo_t> : FreedBy<cairo_destroy> {};
template <> struct Deleter<cairo_pattern_t> : FreedBy<cairo_pattern_destroy> {};
template <> struct Deleter<cairo_surface_t> : FreedBy<cairo_surface_destroy> {};
template <> struct Deleter<GdkColor> : FreedBy<gdk_color_free> {};
template <> struct Deleter<GdkEvent> : FreedBy<gdk_event_free> {};
template <> struct Deleter<GdkRegion> : FreedBy<gdk_region_destroy> {};
template <> struct Deleter<GtkIconInfo> : FreedBy<gtk_icon_info_free> {};
template <> struct Deleter<GtkIconSource> : FreedBy<gtk_icon_source_free> {};
template <> struct Deleter<GtkSelectionData> : FreedBy<gtk_selection_data_free> {};
template <> struct Deleter<GtkTreePath> : FreedBy<gtk_tree_path_free> {};
template <> struct Deleter<GtkTreeRowReference> : FreedBy<gtk_tree_row_reference_free> {};
template <> struct Deleter<PangoFontDescription> : FreedBy<pango_font_description_free> {};
template <> struct Deleter<PangoFontMetrics> : FreedBy<pango_font_metrics_unref> {};

template <> struct RefTraits<GdkCursor> : CountedBy<gdk_cursor_ref, gdk_cursor_unref> {};
template <> struct RefTraits<GtkIconSet> : CountedBy<gtk_icon_set_ref, gtk_icon_set_unref> {};
template <>
struct RefTraits<GtkTargetList> : CountedBy<gtk_target_list_ref, gtk_target_list_unref> {};
template <>
struct RefTraits<PangoAttrList> : CountedBy<pango_attr_list_ref, pango_attr_list_unref> {};

DECLARE_FLAG_OPERATORS(GdkDragAction)
DECLARE_FLAG_OPERATORS(GdkEventMask)
DECLARE_FLAG_OPERATORS(GdkModifierType)
DECLARE_FLAG_OPERATORS(GtkAttachOptions)
DECLARE_FLAG_OPERATORS(GtkCellRendererState)
DECLARE_FLAG_OPERATORS(GtkDestDefaults)
DECLARE_FLAG_OPERATORS(GtkDialogFlags)

using TreePath = Owned<GtkTreePath>;

inline TreePath row_path(int row) {
  return own(gtk_tree_path_new_from_indices(row, -1));
}

// The index of a path within a flat list.
inline int row_of(GtkTreePath* path) {
  return gtk_tree_path_get_indices(path)[0];
}

inline ShallowList<GtkWidget> children_of(gpointer container) {
  return ShallowList<GtkWidget>(gtk_container_get_children(GTK_CONTAINER(container)));
}

// A GtkTargetEntry, whose name the toolkit declares writable but only reads.
constexpr GtkTargetEntry target_entry(const char* name, guint info, guint flags = 0) {
  return {const_cast<char*>(name), flags, info};
}
