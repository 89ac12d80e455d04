#include "plugins/renamers/korvan-zub-number-renamer.h"

#include "plugins/renamers/renamer-state.h"

namespace {

constexpr const char* default_start = "1";
constexpr const char* default_text = ". ";
constexpr int longest_start = 4;
constexpr int start_width = 3;
constexpr int text_width = 4;

GType type;

OptionalText nth_letter(const std::string& start, guint index) {
  if (start.size() != 1 || !g_ascii_isalpha(start[0]))
    return std::nullopt;
  const guint letters_left = 'z' - g_ascii_tolower(start[0]);
  return std::string(1, static_cast<char>(start[0] + std::min(index, letters_left)));
}

OptionalText nth_number(const std::string& start, guint index, int digits) {
  char* end = nullptr;
  const auto first = static_cast<guint>(strtoul(start.c_str(), &end, 10));
  if (end == start.c_str() || *end != '\0')
    return std::nullopt;
  return format_text("%0*u", digits, first + index);
}

} // namespace

struct KorvanZubNumberRenamer::State : RenamerState<KorvanZubNumberRenamer> {
  using RenamerState::RenamerState;

  static void class_init(Class* klass) {
    klass->process = process_slot;
    install_properties<State>(
        klass,
        {
            {choice_spec("mode", korvan_zub_number_mode_get_type()), &State::mode,
             korvan_zub_number_renamer_set_mode},
            {text_spec("start", default_start), &State::start, korvan_zub_number_renamer_set_start},
            {text_spec("text", default_text), &State::text, korvan_zub_number_renamer_set_text},
            {choice_spec("text-mode", korvan_zub_text_mode_get_type(), KORVAN_ZUB_TEXT_MODE_NTO),
             &State::text_mode, korvan_zub_number_renamer_set_text_mode},
        });
  }

  void constructed() {
    start_entry = bound_entry(self, "start");
    g_object_set(start_entry, "max-length", longest_start, "width-chars", start_width, "xalign",
                 align_end, nullptr);
    GtkWidget* text_entry = bound_entry(self, "text");
    gtk_entry_set_width_chars(GTK_ENTRY(text_entry), text_width);

    pack(
        self,
        {row(_("_Number Format:"), bound_combo(self, "mode"), _("_Start With:"), start_entry),
         at_end(row(_("Text _Format:"), bound_combo(self, "text-mode"), _("_Text:"), text_entry))});
    validate();
  }

  static GtkWidget* row(const char* combo_title, GtkWidget* combo, const char* entry_title,
                        GtkWidget* entry) {
    return hbox(control_spacing,
                {mnemonic_label(combo_title, combo), combo, at_end(expanding(entry)),
                 at_end(mnemonic_label(entry_title, entry, align_end))});
  }

  void validate() const { mark_validity(start_entry, number_at(0).has_value()); }

  // Absent when the start does not suit the mode.
  OptionalText number_at(guint index) const {
    if (mode == KORVAN_ZUB_NUMBER_MODE_ABC)
      return nth_letter(start, index);
    return nth_number(start, index, mode - KORVAN_ZUB_NUMBER_MODE_123 + 1);
  }

  std::string process(KorvanxFileInfo*, const char* name, guint index) const {
    const OptionalText number = number_at(index);
    if (!number)
      return name;

    switch (text_mode) {
    case KORVAN_ZUB_TEXT_MODE_OTN: return name + text + *number;
    case KORVAN_ZUB_TEXT_MODE_NTO: return *number + text + name;
    case KORVAN_ZUB_TEXT_MODE_TN: return text + *number;
    case KORVAN_ZUB_TEXT_MODE_NT: return *number + text;
    }
    return name;
  }

  KorvanZubNumberMode mode = KORVAN_ZUB_NUMBER_MODE_123;
  std::string start = default_start;
  std::string text = default_text;
  KorvanZubTextMode text_mode = KORVAN_ZUB_TEXT_MODE_NTO;
  Weak<GtkWidget> start_entry;
};

GType korvan_zub_number_renamer_get_type() {
  return type;
}

void korvan_zub_number_renamer_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanZubNumberRenamer>(plugin, "KorvanZubNumberRenamer",
                                                      korvanx_renamer_get_type());
}

GtkWidget* korvan_zub_number_renamer_new() {
  return new_object<GtkWidget>(type, "name", _("Numbering"));
}

KorvanZubNumberMode korvan_zub_number_renamer_get_mode(KorvanZubNumberRenamer* renamer) {
  return renamer->state->mode;
}

void korvan_zub_number_renamer_set_mode(KorvanZubNumberRenamer* renamer, KorvanZubNumberMode mode) {
  renamer->state->change("mode", renamer->state->mode, mode);
}

const char* korvan_zub_number_renamer_get_start(KorvanZubNumberRenamer* renamer) {
  return renamer->state->start.c_str();
}

void korvan_zub_number_renamer_set_start(KorvanZubNumberRenamer* renamer, const char* start) {
  g_return_if_fail(!start || g_utf8_validate(start, -1, nullptr));
  renamer->state->change("start", renamer->state->start, or_empty(start));
}

const char* korvan_zub_number_renamer_get_text(KorvanZubNumberRenamer* renamer) {
  return renamer->state->text.c_str();
}

void korvan_zub_number_renamer_set_text(KorvanZubNumberRenamer* renamer, const char* text) {
  g_return_if_fail(!text || g_utf8_validate(text, -1, nullptr));
  renamer->state->change("text", renamer->state->text, or_empty(text));
}

KorvanZubTextMode korvan_zub_number_renamer_get_text_mode(KorvanZubNumberRenamer* renamer) {
  return renamer->state->text_mode;
}

void korvan_zub_number_renamer_set_text_mode(KorvanZubNumberRenamer* renamer,
                                             KorvanZubTextMode text_mode) {
  renamer->state->change("text-mode", renamer->state->text_mode, text_mode);
}
