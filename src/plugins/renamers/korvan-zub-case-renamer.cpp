#include "plugins/renamers/korvan-zub-case-renamer.h"

#include "plugins/renamers/renamer-state.h"

namespace {

GType type;

std::string camel_case(const char* text) {
  std::string result;
  bool word_start = true;
  for (; *text; text = g_utf8_next_char(text)) {
    const gunichar character = g_utf8_get_char(text);
    const bool capital = word_start && g_unichar_isalpha(character);
    word_start = g_unichar_isspace(character) || (word_start && !capital);

    char bytes[6];
    const gunichar cased = capital ? g_unichar_toupper(character) : g_unichar_tolower(character);
    result.append(bytes, g_unichar_to_utf8(cased, bytes));
  }
  return result;
}

} // namespace

struct KorvanZubCaseRenamer::State : RenamerState<KorvanZubCaseRenamer> {
  using RenamerState::RenamerState;

  static void class_init(Class* klass) {
    klass->process = process_slot;
    install_properties<State>(klass,
                              {
                                  {choice_spec("mode", korvan_zub_case_renamer_mode_get_type()),
                                   &State::mode, korvan_zub_case_renamer_set_mode},
                              });
  }

  void constructed() {
    GtkWidget* combo = bound_combo(self, "mode");
    pack(self, {hbox(control_spacing, {mnemonic_label(_("Con_vert to:"), combo), combo})});
  }

  std::string process(KorvanxFileInfo*, const char* text, guint) const {
    if (mode == KORVAN_ZUB_CASE_RENAMER_MODE_CAMEL)
      return camel_case(text);
    const auto convert = mode == KORVAN_ZUB_CASE_RENAMER_MODE_UPPER ? g_utf8_strup : g_utf8_strdown;
    return take_text(convert(text, -1));
  }

  KorvanZubCaseRenamerMode mode = KORVAN_ZUB_CASE_RENAMER_MODE_LOWER;
};

GType korvan_zub_case_renamer_get_type() {
  return type;
}

void korvan_zub_case_renamer_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanZubCaseRenamer>(plugin, "KorvanZubCaseRenamer",
                                                    korvanx_renamer_get_type());
}

GtkWidget* korvan_zub_case_renamer_new() {
  return new_object<GtkWidget>(type, "name", _("Uppercase / Lowercase"));
}

KorvanZubCaseRenamerMode korvan_zub_case_renamer_get_mode(KorvanZubCaseRenamer* renamer) {
  return renamer->state->mode;
}

void korvan_zub_case_renamer_set_mode(KorvanZubCaseRenamer* renamer,
                                      KorvanZubCaseRenamerMode mode) {
  renamer->state->change("mode", renamer->state->mode, mode);
}
