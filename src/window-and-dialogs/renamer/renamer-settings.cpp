/*
 * Keeps the last choices in one group of the file and the settings of each renamer in a group
 * named after its GObject type. Loading goes through all renamers given, while saving touches only
 * the choices and the group of one renamer. Between file and renamer, settings travel as a hash
 * table of strings.
 */
#include "window-and-dialogs/renamer/renamer-settings.h"

#include "util/zelk-rc.h"

namespace {

constexpr const char* resource = "Korvan/renamerrc";
constexpr const char* choices_group = "Configuration";
constexpr const char* mode_key = "LastActiveMode";
constexpr const char* renamer_key = "LastActiveRenamer";

using SettingsTable = std::unique_ptr<GHashTable, FreedBy<g_hash_table_unref>>;

// The table frees its keys and values with g_free, so whatever is put in must be allocated by GLib
// and given away. That is why load_group copies each key.
SettingsTable new_settings_table() {
  return SettingsTable(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
}

std::string name_of(KorvanRenamerMode mode) {
  return take_text(g_enum_to_string(korvan_renamer_mode_get_type(), mode));
}

// Compares with the same text that saving writes. An unknown name, or the empty text read for a
// missing entry, falls back to the mode for names.
KorvanRenamerMode mode_named(std::string_view name) {
  for (const KorvanRenamerMode mode : {KORVAN_RENAMER_MODE_SUFFIX, KORVAN_RENAMER_MODE_BOTH})
    if (name_of(mode) == name)
      return mode;
  return KORVAN_RENAMER_MODE_NAME;
}

void load_group(ZelkRc* rc, KorvanxRenamer* renamer) {
  const char* group = G_OBJECT_TYPE_NAME(renamer);
  // A renamer with nothing stored is not loaded at all and keeps the state it was created with.
  if (!zelk_rc_has_group(rc, group))
    return;

  zelk_rc_set_group(rc, group);
  const SettingsTable settings = new_settings_table();
  for (const std::string& key : zelk_rc_get_entries(rc, group).value_or(Strings()))
    g_hash_table_replace(
        settings.get(), g_strdup(key.c_str()),
        g_utf8_make_valid(zelk_rc_read_entry_untranslated(rc, key.c_str(), ""), -1));
  korvanx_renamer_load(renamer, settings.get());
}

void save_group(ZelkRc* rc, KorvanxRenamer* renamer) {
  const SettingsTable settings = new_settings_table();
  korvanx_renamer_save(renamer, settings.get());

  // Removing the old group first keeps entries that the renamer no longer saves from coming back
  // at the next load.
  zelk_rc_delete_group(rc, G_OBJECT_TYPE_NAME(renamer));
  zelk_rc_set_group(rc, G_OBJECT_TYPE_NAME(renamer));
  for (const char* key : ShallowList<char>(g_hash_table_get_keys(settings.get())))
    zelk_rc_write_entry(rc, key,
                        or_empty(static_cast<char*>(g_hash_table_lookup(settings.get(), key))));
}

} // namespace

RenamerChoices load_renamer_settings(ListView<KorvanxRenamer> renamers) {
  const Owned<ZelkRc> rc = zelk_rc_config_open(ZELK_RESOURCE_CONFIG, resource, true);
  if (!rc)
    return {};

  zelk_rc_set_group(rc.get(), choices_group);
  RenamerChoices choices{mode_named(zelk_rc_read_entry_untranslated(rc.get(), mode_key, ""))};
  const std::string last_renamer = zelk_rc_read_entry_untranslated(rc.get(), renamer_key, "");
  for (int position = 0; KorvanxRenamer * renamer : renamers) {
    // If the stored type is not in the list, the position stays 0, the first renamer. With the
    // second of three stored, it becomes 1.
    if (last_renamer == G_OBJECT_TYPE_NAME(renamer))
      choices.renamer = position;
    load_group(rc.get(), renamer);
    ++position;
  }
  return choices;
}

void save_renamer_settings(KorvanxRenamer* renamer, KorvanRenamerMode mode) {
  const Owned<ZelkRc> rc = zelk_rc_config_open(ZELK_RESOURCE_CONFIG, resource, false);
  if (!rc)
    return;

  zelk_rc_set_group(rc.get(), choices_group);
  zelk_rc_write_entry(rc.get(), mode_key, name_of(mode).c_str());
  zelk_rc_write_entry(rc.get(), renamer_key, G_OBJECT_TYPE_NAME(renamer));
  save_group(rc.get(), renamer);
}
