#include "plugins/renamers/korvan-zub-replace-renamer.h"

#include "plugins/renamers/renamer-state.h"
#include "plugins/renamers/replacing.h"

namespace {

GType type;

} // namespace

struct KorvanZubReplaceRenamer::State : RenamerState<KorvanZubReplaceRenamer> {
  using RenamerState::RenamerState;

  static void class_init(Class* klass) {
    klass->process = process_slot;
    install_properties<State>(
        klass, {
                   {switch_spec("case-sensitive"), &State::case_sensitive,
                    korvan_zub_replace_renamer_set_case_sensitive},
                   {text_spec("pattern"), &State::pattern, korvan_zub_replace_renamer_set_pattern},
                   {text_spec("replacement"), &State::replacement,
                    korvan_zub_replace_renamer_set_replacement},
                   {switch_spec("regexp"), &State::regexp, korvan_zub_replace_renamer_set_regexp},
               });
  }

  void constructed() {
    pattern_entry = bound_entry(self, "pattern");
    GtkWidget* regexp_button =
        check_button(_("POSIX extended regular _expression"),
                     _("If you enable this option, the pattern will be treated as a regular "
                       "expression and matched using POSIX extended regular expressions. Check "
                       "documentation for details about the regular expression syntax."));
    GtkWidget* replacement_entry =
        with_tooltip(bound_entry(self, "replacement"),
                     _("Enter the text that should be used as replacement for the pattern above."));
    GtkWidget* case_button =
        check_button(_("C_ase Sensitive Search"),
                     _("If you enable this option, the pattern will be searched in a "
                       "case-sensitive manner. The default is to use a case-insensitive search."));
    vyo_mutual_binding_new(self, "regexp", regexp_button, "active");
    vyo_mutual_binding_new(self, "case-sensitive", case_button, "active");

    FormTable table(row_spacing);
    table.add_row({mnemonic_label(_("_Search For:"), pattern_entry), pattern_entry, regexp_button});
    table.add_row(
        {mnemonic_label(_("Replace _With:"), replacement_entry), replacement_entry, case_button});
    pack(self, {table.widget()});
    validate();
  }

  void validate() {
    expression.reset();
    if (regexp)
      expression.emplace(pattern.c_str(), case_sensitive);
    if (!pattern_entry)
      return;

    const char* fault = expression ? c_str(expression->fault()) : nullptr;
    mark_validity(pattern_entry, !fault);
    with_tooltip(pattern_entry,
                 fault ? fault : _("Enter the text to search for in the file names."));
  }

  std::string process(KorvanxFileInfo*, const char* text, guint) const {
    if (pattern.empty())
      return text;
    return expression ? expression->replace_first(text, replacement)
                      : replace_occurrences(text, pattern.c_str(), replacement, case_sensitive);
  }

  bool case_sensitive = false;
  std::string pattern;
  std::string replacement;
  bool regexp = false;
  std::optional<RegularExpression> expression;
  Weak<GtkWidget> pattern_entry;
};

GType korvan_zub_replace_renamer_get_type() {
  return type;
}

void korvan_zub_replace_renamer_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanZubReplaceRenamer>(plugin, "KorvanZubReplaceRenamer",
                                                       korvanx_renamer_get_type());
}

GtkWidget* korvan_zub_replace_renamer_new() {
  return new_object<GtkWidget>(type, "name", _("Search & Replace"));
}

bool korvan_zub_replace_renamer_get_case_sensitive(KorvanZubReplaceRenamer* renamer) {
  return renamer->state->case_sensitive;
}

void korvan_zub_replace_renamer_set_case_sensitive(KorvanZubReplaceRenamer* renamer,
                                                   bool case_sensitive) {
  renamer->state->change("case-sensitive", renamer->state->case_sensitive, case_sensitive);
}

const char* korvan_zub_replace_renamer_get_pattern(KorvanZubReplaceRenamer* renamer) {
  return renamer->state->pattern.c_str();
}

void korvan_zub_replace_renamer_set_pattern(KorvanZubReplaceRenamer* renamer, const char* pattern) {
  g_return_if_fail(!pattern || g_utf8_validate(pattern, -1, nullptr));
  renamer->state->change("pattern", renamer->state->pattern, or_empty(pattern));
}

const char* korvan_zub_replace_renamer_get_replacement(KorvanZubReplaceRenamer* renamer) {
  return renamer->state->replacement.c_str();
}

void korvan_zub_replace_renamer_set_replacement(KorvanZubReplaceRenamer* renamer,
                                                const char* replacement) {
  g_return_if_fail(!replacement || g_utf8_validate(replacement, -1, nullptr));
  renamer->state->change("replacement", renamer->state->replacement, or_empty(replacement));
}

bool korvan_zub_replace_renamer_get_regexp(KorvanZubReplaceRenamer* renamer) {
  return renamer->state->regexp;
}

void korvan_zub_replace_renamer_set_regexp(KorvanZubReplaceRenamer* renamer, bool regexp) {
  renamer->state->change("regexp", renamer->state->regexp, regexp);
}
