// The choices that the simple renamers offer.
#pragma once

#include "extensions/korvanx-provider-plugin.h"

enum KorvanZubCaseRenamerMode : int {
  KORVAN_ZUB_CASE_RENAMER_MODE_LOWER,
  KORVAN_ZUB_CASE_RENAMER_MODE_UPPER,
  KORVAN_ZUB_CASE_RENAMER_MODE_CAMEL,
};

enum KorvanZubInsertMode : int {
  KORVAN_ZUB_INSERT_MODE_INSERT,
  KORVAN_ZUB_INSERT_MODE_OVERWRITE,
};

enum KorvanZubNumberMode : int {
  KORVAN_ZUB_NUMBER_MODE_123,
  KORVAN_ZUB_NUMBER_MODE_010203,
  KORVAN_ZUB_NUMBER_MODE_001002003,
  KORVAN_ZUB_NUMBER_MODE_000100020003,
  KORVAN_ZUB_NUMBER_MODE_ABC,
};

enum KorvanZubOffsetMode : int {
  KORVAN_ZUB_OFFSET_MODE_LEFT,
  KORVAN_ZUB_OFFSET_MODE_RIGHT,
};

// The letters give the order of old name, text and number.
enum KorvanZubTextMode : int {
  KORVAN_ZUB_TEXT_MODE_OTN,
  KORVAN_ZUB_TEXT_MODE_NTO,
  KORVAN_ZUB_TEXT_MODE_TN,
  KORVAN_ZUB_TEXT_MODE_NT,
};

enum KorvanZubDateMode : int {
  KORVAN_ZUB_DATE_MODE_NOW,
  KORVAN_ZUB_DATE_MODE_ATIME,
  KORVAN_ZUB_DATE_MODE_MTIME,
};

GType korvan_zub_case_renamer_mode_get_type();
GType korvan_zub_insert_mode_get_type();
GType korvan_zub_number_mode_get_type();
GType korvan_zub_offset_mode_get_type();
GType korvan_zub_text_mode_get_type();
GType korvan_zub_date_mode_get_type();

void korvan_zub_register_enum_types(KorvanxProviderPlugin* plugin);
