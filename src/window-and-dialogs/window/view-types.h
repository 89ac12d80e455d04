// The folder views that a window can show, in the order of their menu items.
#pragma once

#include "base/i18n.h"
#include "model-and-views/views/korvan-compact-view.h"
#include "model-and-views/views/korvan-details-view.h"
#include "model-and-views/views/korvan-icon-view.h"
#include "model-and-views/views/korvan-thumbnails-view.h"

#include <array>
#include <string_view>

struct ViewType {
  GType (*get_type)();
  const char* action;
  const char* label;
  const char* accelerator;
  const char* tooltip;

  const char* name() const { return g_type_name(get_type()); }
};

// A radio action's value is too small for a GType, so it is an index into this table.
inline constexpr std::array view_types{
    ViewType{korvan_icon_view_get_type, "view-as-icons", N_("View as _Icons"), "<control><alt>i",
             N_("Display folder content in an icon view")},
    ViewType{korvan_details_view_get_type, "view-as-detailed-list", N_("View as _Detailed List"),
             "<control><alt>d", N_("Display folder content in a detailed list view")},
    ViewType{korvan_compact_view_get_type, "view-as-compact-list", N_("View as _Compact List"),
             "<control><alt>l", N_("Display folder content in a compact list view")},
    ViewType{korvan_thumbnails_view_get_type, "view-as-thumbnails", N_("View as _Thumbnails"),
             "<control><alt>t", N_("Display folder content with one thumbnail for each file")},
};

constexpr int icon_view_index = 0;

// How the settings spell "none" where they name a type.
constexpr const char* no_type_name = "void";

inline int view_type_index(std::string_view type_name, int fallback) {
  for (size_t index = 0; index < view_types.size(); ++index)
    if (type_name == view_types[index].name())
      return int(index);
  return fallback;
}
