// The file manager's registered enumerations.
#pragma once

#include <glib-object.h>

enum KorvanZoomLevel : int {
  KORVAN_ZOOM_LEVEL_SMALLEST,
  KORVAN_ZOOM_LEVEL_SMALLER,
  KORVAN_ZOOM_LEVEL_SMALL,
  KORVAN_ZOOM_LEVEL_NORMAL,
  KORVAN_ZOOM_LEVEL_LARGE,
  KORVAN_ZOOM_LEVEL_LARGER,
  KORVAN_ZOOM_LEVEL_LARGEST,
  KORVAN_ZOOM_LEVEL_WAV,
  KORVAN_ZOOM_LEVEL_WAV2,
  KORVAN_ZOOM_LEVEL_WAV3,
  KORVAN_ZOOM_LEVEL_WAV4,
};
constexpr int korvan_zoom_level_count = KORVAN_ZOOM_LEVEL_WAV4 + 1;
// A value of this type can be transformed into a KorvanIconSize.
GType korvan_zoom_level_get_type();

// In pixels.
enum KorvanIconSize : int {
  KORVAN_ICON_SIZE_SMALLEST = 16,
  KORVAN_ICON_SIZE_SMALLER = 24,
  KORVAN_ICON_SIZE_SMALL = 36,
  KORVAN_ICON_SIZE_NORMAL = 48,
  KORVAN_ICON_SIZE_LARGE = 64,
  KORVAN_ICON_SIZE_LARGER = 96,
  KORVAN_ICON_SIZE_LARGEST = 128,
  KORVAN_ICON_SIZE_WAV = 256,
  KORVAN_ICON_SIZE_WAV2 = 384,
  KORVAN_ICON_SIZE_WAV3 = 512,
  KORVAN_ICON_SIZE_WAV4 = 1024,
};
GType korvan_icon_size_get_type();

KorvanIconSize korvan_zoom_level_to_icon_size(KorvanZoomLevel level);
// The first level whose icons are at least that large, or else the last.
KorvanZoomLevel korvan_icon_size_to_zoom_level(int size);

// The columns of the list model. The nicks are their untranslated titles.
enum KorvanColumn : int {
  KORVAN_COLUMN_DATE_ACCESSED,
  KORVAN_COLUMN_DATE_MODIFIED,
  KORVAN_COLUMN_GROUP,
  KORVAN_COLUMN_MIME_TYPE,
  KORVAN_COLUMN_NAME,
  KORVAN_COLUMN_OWNER,
  KORVAN_COLUMN_PERMISSIONS,
  KORVAN_COLUMN_SIZE,
  KORVAN_COLUMN_TYPE,
  KORVAN_COLUMN_NONE,
  KORVAN_COLUMN_FILE,
  KORVAN_COLUMN_FILE_NAME,
  KORVAN_COLUMN_METAINFO,
};
constexpr int korvan_column_count = KORVAN_COLUMN_METAINFO + 1;
GType korvan_column_get_type();

enum KorvanDateStyle : int {
  KORVAN_DATE_STYLE_SIMPLE,
  KORVAN_DATE_STYLE_SHORT,
  KORVAN_DATE_STYLE_LONG,
  KORVAN_DATE_STYLE_ISO,
};
GType korvan_date_style_get_type();

enum KorvanRecursivePermissions : int {
  KORVAN_RECURSIVE_PERMISSIONS_ASK,
  KORVAN_RECURSIVE_PERMISSIONS_ALWAYS,
  KORVAN_RECURSIVE_PERMISSIONS_NEVER,
};
GType korvan_recursive_permissions_get_type();

// The part of a name that a renamer works on. The nicks are the untranslated labels.
enum KorvanRenamerMode : int {
  KORVAN_RENAMER_MODE_NAME,
  KORVAN_RENAMER_MODE_SUFFIX,
  KORVAN_RENAMER_MODE_BOTH,
};
GType korvan_renamer_mode_get_type();
