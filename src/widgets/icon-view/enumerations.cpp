// The icon view's enumerations as the type system knows them.
#include "widgets/icon-view/vyo-icon-view.h"

GType vyo_icon_view_layout_mode_get_type() {
  // Static because GObject keeps the pointer instead of copying the table. The empty last entry
  // marks its end, so new values go before it.
  static constexpr GEnumValue values[] = {
      {VYO_ICON_VIEW_LAYOUT_ROWS, "VYO_ICON_VIEW_LAYOUT_ROWS", "rows"},
      {VYO_ICON_VIEW_LAYOUT_COLS, "VYO_ICON_VIEW_LAYOUT_COLS", "cols"},
      {},
  };
  // Initialized on the first call only, as the type system accepts a type name just once; later
  // calls return the same type.
  static const GType type = g_enum_register_static("VyoIconViewLayoutMode", values);
  return type;
}

GType vyo_icon_view_drop_position_get_type() {
  static constexpr GEnumValue values[] = {
      {VYO_ICON_VIEW_NO_DROP, "VYO_ICON_VIEW_NO_DROP", "no-drop"},
      {VYO_ICON_VIEW_DROP_INTO, "VYO_ICON_VIEW_DROP_INTO", "drop-into"},
      {VYO_ICON_VIEW_DROP_LEFT, "VYO_ICON_VIEW_DROP_LEFT", "drop-left"},
      {VYO_ICON_VIEW_DROP_RIGHT, "VYO_ICON_VIEW_DROP_RIGHT", "drop-right"},
      {VYO_ICON_VIEW_DROP_ABOVE, "VYO_ICON_VIEW_DROP_ABOVE", "drop-above"},
      {VYO_ICON_VIEW_DROP_BELOW, "VYO_ICON_VIEW_DROP_BELOW", "drop-below"},
      {},
  };
  // Registered once like the layout mode; the short names in the table are the nicks by which
  // GObject can look values up.
  static const GType type = g_enum_register_static("VyoIconViewDropPosition", values);
  return type;
}
