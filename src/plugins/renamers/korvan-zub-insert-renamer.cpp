#include "plugins/renamers/korvan-zub-insert-renamer.h"

#include "plugins/renamers/renamer-state.h"

namespace {

GType type;

} // namespace

struct KorvanZubInsertRenamer::State : RenamerState<KorvanZubInsertRenamer> {
  using RenamerState::RenamerState;

  static void class_init(Class* klass) {
    klass->process = process_slot;
    install_properties<State>(
        klass, {
                   {choice_spec("mode", korvan_zub_insert_mode_get_type()), &State::mode,
                    korvan_zub_insert_renamer_set_mode},
                   {offset_spec("offset"), &State::offset, korvan_zub_insert_renamer_set_offset},
                   {choice_spec("offset-mode", korvan_zub_offset_mode_get_type()),
                    &State::offset_mode, korvan_zub_insert_renamer_set_offset_mode},
                   {text_spec("text"), &State::text, korvan_zub_insert_renamer_set_text},
               });
  }

  void constructed() {
    GtkWidget* entry = bound_entry(self, "text");
    GtkWidget* spin = bound_spin(self, "offset");

    FormTable table(row_spacing);
    table.add_row({hbox(control_spacing,
                        {expanding(bound_combo(self, "mode")), mnemonic_label(_("_Text:"), entry)}),
                   entry});
    table.add_row({mnemonic_label(_("_At position:"), spin, align_end),
                   hbox(control_spacing, {spin, bound_combo(self, "offset-mode")})});
    pack(self, {expanding(table.widget())});
  }

  std::string process(KorvanxFileInfo*, const char* name, guint) const {
    const char* start = position_in(name, offset, offset_mode);
    if (!start)
      return name;

    const char* end = start;
    if (mode == KORVAN_ZUB_INSERT_MODE_OVERWRITE)
      end = g_utf8_offset_to_pointer(
          start, std::min(g_utf8_strlen(text.c_str(), -1), g_utf8_strlen(start, -1)));
    return spliced(name, start, end, text);
  }

  KorvanZubInsertMode mode = KORVAN_ZUB_INSERT_MODE_INSERT;
  guint offset = 0;
  KorvanZubOffsetMode offset_mode = KORVAN_ZUB_OFFSET_MODE_LEFT;
  std::string text;
};

GType korvan_zub_insert_renamer_get_type() {
  return type;
}

void korvan_zub_insert_renamer_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanZubInsertRenamer>(plugin, "KorvanZubInsertRenamer",
                                                      korvanx_renamer_get_type());
}

GtkWidget* korvan_zub_insert_renamer_new() {
  return new_object<GtkWidget>(type, "name", _("Insert / Overwrite"));
}

KorvanZubInsertMode korvan_zub_insert_renamer_get_mode(KorvanZubInsertRenamer* renamer) {
  return renamer->state->mode;
}

void korvan_zub_insert_renamer_set_mode(KorvanZubInsertRenamer* renamer, KorvanZubInsertMode mode) {
  renamer->state->change("mode", renamer->state->mode, mode);
}

guint korvan_zub_insert_renamer_get_offset(KorvanZubInsertRenamer* renamer) {
  return renamer->state->offset;
}

void korvan_zub_insert_renamer_set_offset(KorvanZubInsertRenamer* renamer, guint offset) {
  renamer->state->change("offset", renamer->state->offset, offset);
}

KorvanZubOffsetMode korvan_zub_insert_renamer_get_offset_mode(KorvanZubInsertRenamer* renamer) {
  return renamer->state->offset_mode;
}

void korvan_zub_insert_renamer_set_offset_mode(KorvanZubInsertRenamer* renamer,
                                               KorvanZubOffsetMode offset_mode) {
  renamer->state->change("offset-mode", renamer->state->offset_mode, offset_mode);
}

const char* korvan_zub_insert_renamer_get_text(KorvanZubInsertRenamer* renamer) {
  return renamer->state->text.c_str();
}

void korvan_zub_insert_renamer_set_text(KorvanZubInsertRenamer* renamer, const char* text) {
  g_return_if_fail(!text || g_utf8_validate(text, -1, nullptr));
  renamer->state->change("text", renamer->state->text, or_empty(text));
}
