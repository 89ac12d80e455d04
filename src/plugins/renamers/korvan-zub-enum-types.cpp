#include "plugins/renamers/korvan-zub-enum-types.h"

#include "base/i18n.h"

namespace {

#define CHOICE(value, nick)                                                                        \
  { value, #value, nick }

constexpr GEnumValue case_renamer_modes[] = {
    CHOICE(KORVAN_ZUB_CASE_RENAMER_MODE_LOWER, N_("lowercase")),
    CHOICE(KORVAN_ZUB_CASE_RENAMER_MODE_UPPER, N_("UPPERCASE")),
    CHOICE(KORVAN_ZUB_CASE_RENAMER_MODE_CAMEL, N_("Camelcase")),
    {},
};

constexpr GEnumValue insert_modes[] = {
    CHOICE(KORVAN_ZUB_INSERT_MODE_INSERT, N_("Insert")),
    CHOICE(KORVAN_ZUB_INSERT_MODE_OVERWRITE, N_("Overwrite")),
    {},
};

constexpr GEnumValue number_modes[] = {
    CHOICE(KORVAN_ZUB_NUMBER_MODE_123, N_("1, 2, 3, ...")),
    CHOICE(KORVAN_ZUB_NUMBER_MODE_010203, N_("01, 02, 03, ...")),
    CHOICE(KORVAN_ZUB_NUMBER_MODE_001002003, N_("001, 002, 003, ...")),
    CHOICE(KORVAN_ZUB_NUMBER_MODE_000100020003, N_("0001, 0002, 0003, ...")),
    CHOICE(KORVAN_ZUB_NUMBER_MODE_ABC, N_("a, b, c, d, ...")),
    {},
};

constexpr GEnumValue offset_modes[] = {
    CHOICE(KORVAN_ZUB_OFFSET_MODE_LEFT, N_("From the front (left)")),
    CHOICE(KORVAN_ZUB_OFFSET_MODE_RIGHT, N_("From the back (right)")),
    {},
};

constexpr GEnumValue text_modes[] = {
    CHOICE(KORVAN_ZUB_TEXT_MODE_OTN, N_("Old Name - Text - Number")),
    CHOICE(KORVAN_ZUB_TEXT_MODE_NTO, N_("Number - Text - Old Name")),
    CHOICE(KORVAN_ZUB_TEXT_MODE_TN, N_("Text - Number")),
    CHOICE(KORVAN_ZUB_TEXT_MODE_NT, N_("Number - Text")),
    {},
};

constexpr GEnumValue date_modes[] = {
    CHOICE(KORVAN_ZUB_DATE_MODE_NOW, N_("Current")),
    CHOICE(KORVAN_ZUB_DATE_MODE_ATIME, N_("Date Accessed")),
    CHOICE(KORVAN_ZUB_DATE_MODE_MTIME, N_("Date Modified")),
    {},
};

GType case_renamer_mode_type;
GType insert_mode_type;
GType number_mode_type;
GType offset_mode_type;
GType text_mode_type;
GType date_mode_type;

} // namespace

GType korvan_zub_case_renamer_mode_get_type() {
  return case_renamer_mode_type;
}

GType korvan_zub_insert_mode_get_type() {
  return insert_mode_type;
}

GType korvan_zub_number_mode_get_type() {
  return number_mode_type;
}

GType korvan_zub_offset_mode_get_type() {
  return offset_mode_type;
}

GType korvan_zub_text_mode_get_type() {
  return text_mode_type;
}

GType korvan_zub_date_mode_get_type() {
  return date_mode_type;
}

void korvan_zub_register_enum_types(KorvanxProviderPlugin* plugin) {
  const auto add = [plugin](const char* name, const GEnumValue* values) {
    return korvanx_provider_plugin_register_enum(plugin, name, values);
  };
  case_renamer_mode_type = add("KorvanZubCaseRenamerMode", case_renamer_modes);
  insert_mode_type = add("KorvanZubInsertMode", insert_modes);
  number_mode_type = add("KorvanZubNumberMode", number_modes);
  offset_mode_type = add("KorvanZubOffsetMode", offset_modes);
  text_mode_type = add("KorvanZubTextMode", text_modes);
  date_mode_type = add("KorvanZubDateMode", date_modes);
}
