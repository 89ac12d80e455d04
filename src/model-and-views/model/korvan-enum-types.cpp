/*
 * Registers enum types with GObject and converts between zoom levels and icon sizes. Each type is
 * registered at the first call of its function and then kept in a static. The value tables are
 * static as well, because GLib goes on using them instead of making a copy. One array, icon_sizes,
 * serves both conversions: a level is an index into it, and a size is found by a search.
 */
#include "model-and-views/model/korvan-enum-types.h"

#include "base/i18n.h"
#include "base/logging.h"

#include <algorithm>
#include <array>

// The text of the constant becomes its value_name. The column model stores such names in the
// preferences and looks them up again, so renaming a column's constant makes the stored lists lose
// it.
#define ENUM_VALUE(value, nick)                                                                    \
  GEnumValue {                                                                                     \
    value, #value, nick                                                                            \
  }

namespace {

// Indexed by zoom level, so it must follow the order of that enum, and sorted from small to large,
// which the binary search below relies on.
constexpr std::array<KorvanIconSize, korvan_zoom_level_count> icon_sizes{
    KORVAN_ICON_SIZE_SMALLEST, KORVAN_ICON_SIZE_SMALLER, KORVAN_ICON_SIZE_SMALL,
    KORVAN_ICON_SIZE_NORMAL,   KORVAN_ICON_SIZE_LARGE,   KORVAN_ICON_SIZE_LARGER,
    KORVAN_ICON_SIZE_LARGEST,  KORVAN_ICON_SIZE_WAV,     KORVAN_ICON_SIZE_WAV2,
    KORVAN_ICON_SIZE_WAV3,     KORVAN_ICON_SIZE_WAV4,
};

// Lets GObject turn a level into a size wherever it transforms values, as between bound
// properties. It runs while korvan_zoom_level_get_type() is still initializing its static, so it
// takes the type as a parameter and must not call that function.
GType with_icon_size_transformation(GType zoom_level_type) {
  g_value_register_transform_func(
      zoom_level_type, korvan_icon_size_get_type(), [](const GValue* level, GValue* size) {
        g_value_set_enum(size,
                         korvan_zoom_level_to_icon_size(KorvanZoomLevel(g_value_get_enum(level))));
      });
  return zoom_level_type;
}

} // namespace

KorvanIconSize korvan_zoom_level_to_icon_size(KorvanZoomLevel level) {
  // A level out of range is reported and gets the normal size, instead of reading past the array.
  g_return_val_if_fail(level >= 0 && level < korvan_zoom_level_count, KORVAN_ICON_SIZE_NORMAL);
  return icon_sizes[level];
}

KorvanZoomLevel korvan_icon_size_to_zoom_level(int size) {
  // Finds the first size that is not smaller than the one given. The last entry is left out of the
  // search, so anything larger than the rest ends there and not past the array: if the sizes were
  // 16, 24 and 32, then 20 would give level 1 and 100 level 2.
  const auto* fitting = std::lower_bound(icon_sizes.begin(), icon_sizes.end() - 1, size);
  return KorvanZoomLevel(fitting - icon_sizes.begin());
}

GType korvan_zoom_level_get_type() {
  // The empty entry at the end is what tells GLib where the table stops.
  static const GEnumValue values[] = {
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_SMALLEST, "smallest"),
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_SMALLER, "smaller"),
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_SMALL, "small"),
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_NORMAL, "normal"),
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_LARGE, "large"),
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_LARGER, "larger"),
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_LARGEST, "largest"),
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_WAV, "wav"),
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_WAV2, "wav2"),
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_WAV3, "wav3"),
      ENUM_VALUE(KORVAN_ZOOM_LEVEL_WAV4, "wav4"),
      {},
  };
  // Within the initializer, the transformation is registered once, before the type is handed to a
  // caller.
  static const GType type =
      with_icon_size_transformation(g_enum_register_static("KorvanZoomLevel", values));
  return type;
}

GType korvan_icon_size_get_type() {
  static const GEnumValue values[] = {
      ENUM_VALUE(KORVAN_ICON_SIZE_SMALLEST, "smallest"),
      ENUM_VALUE(KORVAN_ICON_SIZE_SMALLER, "smaller"),
      ENUM_VALUE(KORVAN_ICON_SIZE_SMALL, "small"),
      ENUM_VALUE(KORVAN_ICON_SIZE_NORMAL, "normal"),
      ENUM_VALUE(KORVAN_ICON_SIZE_LARGE, "large"),
      ENUM_VALUE(KORVAN_ICON_SIZE_LARGER, "larger"),
      ENUM_VALUE(KORVAN_ICON_SIZE_LARGEST, "largest"),
      ENUM_VALUE(KORVAN_ICON_SIZE_WAV, "wav"),
      ENUM_VALUE(KORVAN_ICON_SIZE_WAV2, "wav2"),
      ENUM_VALUE(KORVAN_ICON_SIZE_WAV3, "wav3"),
      ENUM_VALUE(KORVAN_ICON_SIZE_WAV4, "wav4"),
      {},
  };
  static const GType type = g_enum_register_static("KorvanIconSize", values);
  return type;
}

GType korvan_column_get_type() {
  // The nicks are column titles. N_() only marks them for translation; the column model translates
  // them when it needs a title.
  static const GEnumValue values[] = {
      ENUM_VALUE(KORVAN_COLUMN_DATE_ACCESSED, N_("Date Accessed")),
      ENUM_VALUE(KORVAN_COLUMN_DATE_MODIFIED, N_("Date Modified")),
      ENUM_VALUE(KORVAN_COLUMN_GROUP, N_("Group")),
      ENUM_VALUE(KORVAN_COLUMN_MIME_TYPE, N_("MIME Type")),
      ENUM_VALUE(KORVAN_COLUMN_NAME, N_("Name")),
      ENUM_VALUE(KORVAN_COLUMN_OWNER, N_("Owner")),
      ENUM_VALUE(KORVAN_COLUMN_PERMISSIONS, N_("Permissions")),
      ENUM_VALUE(KORVAN_COLUMN_SIZE, N_("Size")),
      ENUM_VALUE(KORVAN_COLUMN_METAINFO, N_("MetaInfo")),
      ENUM_VALUE(KORVAN_COLUMN_TYPE, N_("Type")),
      ENUM_VALUE(KORVAN_COLUMN_NONE, N_("Natural Order")),
      ENUM_VALUE(KORVAN_COLUMN_FILE, N_("File")),
      ENUM_VALUE(KORVAN_COLUMN_FILE_NAME, N_("File Name")),
      {},
  };
  static const GType type = g_enum_register_static("KorvanColumn", values);
  return type;
}

GType korvan_date_style_get_type() {
  static const GEnumValue values[] = {
      ENUM_VALUE(KORVAN_DATE_STYLE_SIMPLE, "simple"),
      ENUM_VALUE(KORVAN_DATE_STYLE_SHORT, "short"),
      ENUM_VALUE(KORVAN_DATE_STYLE_LONG, "long"),
      ENUM_VALUE(KORVAN_DATE_STYLE_ISO, "iso"),
      {},
  };
  static const GType type = g_enum_register_static("KorvanDateStyle", values);
  return type;
}

GType korvan_recursive_permissions_get_type() {
  static const GEnumValue values[] = {
      ENUM_VALUE(KORVAN_RECURSIVE_PERMISSIONS_ASK, "ask"),
      ENUM_VALUE(KORVAN_RECURSIVE_PERMISSIONS_ALWAYS, "always"),
      ENUM_VALUE(KORVAN_RECURSIVE_PERMISSIONS_NEVER, "never"),
      {},
  };
  static const GType type = g_enum_register_static("KorvanRecursivePermissions", values);
  return type;
}

GType korvan_renamer_mode_get_type() {
  // These nicks are marked for translation but stored untranslated, so code that shows one has to
  // translate it first.
  static const GEnumValue values[] = {
      ENUM_VALUE(KORVAN_RENAMER_MODE_NAME, N_("Name only")),
      ENUM_VALUE(KORVAN_RENAMER_MODE_SUFFIX, N_("Suffix only")),
      ENUM_VALUE(KORVAN_RENAMER_MODE_BOTH, N_("Name and Suffix")),
      {},
  };
  static const GType type = g_enum_register_static("KorvanRenamerMode", values);
  return type;
}
