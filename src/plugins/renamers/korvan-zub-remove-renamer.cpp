#include "plugins/renamers/korvan-zub-remove-renamer.h"

#include "plugins/renamers/renamer-state.h"

namespace {

constexpr guint default_end_offset = 1;

GType type;

// Orders positions without knowing a name: any from the right lies behind any from the left.
guint rank(guint offset, KorvanZubOffsetMode mode) {
  return mode == KORVAN_ZUB_OFFSET_MODE_LEFT ? offset : ~offset;
}

} // namespace

struct KorvanZubRemoveRenamer::State : RenamerState<KorvanZubRemoveRenamer> {
  using RenamerState::RenamerState;

  static void class_init(Class* klass) {
    klass->process = process_slot;
    install_properties<State>(
        klass, {
                   {offset_spec("end-offset", default_end_offset), &State::end_offset,
                    korvan_zub_remove_renamer_set_end_offset},
                   {choice_spec("end-offset-mode", korvan_zub_offset_mode_get_type()),
                    &State::end_offset_mode, korvan_zub_remove_renamer_set_end_offset_mode},
                   {offset_spec("start-offset"), &State::start_offset,
                    korvan_zub_remove_renamer_set_start_offset},
                   {choice_spec("start-offset-mode", korvan_zub_offset_mode_get_type()),
                    &State::start_offset_mode, korvan_zub_remove_renamer_set_start_offset_mode},
               });
  }

  void constructed() {
    start_spin = bound_spin(self, "start-offset");
    end_spin = bound_spin(self, "end-offset");

    FormTable table(row_spacing);
    table.add_row({mnemonic_label(_("Remove _From Position:"), start_spin, align_end), start_spin,
                   bound_combo(self, "start-offset-mode")});
    table.add_row({mnemonic_label(_("_To Position:"), end_spin, align_end), end_spin,
                   bound_combo(self, "end-offset-mode")});
    pack(self, {expanding(table.widget())});
    validate();
  }

  void validate() const {
    const bool valid = rank(start_offset, start_offset_mode) < rank(end_offset, end_offset_mode);
    mark_validity(start_spin, valid);
    mark_validity(end_spin, valid);
  }

  std::string process(KorvanxFileInfo*, const char* text, guint) const {
    const char* start = position_in(text, start_offset, start_offset_mode);
    const char* end = position_in(text, end_offset, end_offset_mode);
    return start && end && start < end ? spliced(text, start, end, "") : text;
  }

  guint end_offset = default_end_offset;
  KorvanZubOffsetMode end_offset_mode = KORVAN_ZUB_OFFSET_MODE_LEFT;
  guint start_offset = 0;
  KorvanZubOffsetMode start_offset_mode = KORVAN_ZUB_OFFSET_MODE_LEFT;
  Weak<GtkWidget> start_spin;
  Weak<GtkWidget> end_spin;
};

GType korvan_zub_remove_renamer_get_type() {
  return type;
}

void korvan_zub_remove_renamer_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanZubRemoveRenamer>(plugin, "KorvanZubRemoveRenamer",
                                                      korvanx_renamer_get_type());
}

GtkWidget* korvan_zub_remove_renamer_new() {
  return new_object<GtkWidget>(type, "name", _("Remove Characters"));
}

guint korvan_zub_remove_renamer_get_end_offset(KorvanZubRemoveRenamer* renamer) {
  return renamer->state->end_offset;
}

void korvan_zub_remove_renamer_set_end_offset(KorvanZubRemoveRenamer* renamer, guint end_offset) {
  renamer->state->change("end-offset", renamer->state->end_offset, end_offset);
}

KorvanZubOffsetMode korvan_zub_remove_renamer_get_end_offset_mode(KorvanZubRemoveRenamer* renamer) {
  return renamer->state->end_offset_mode;
}

void korvan_zub_remove_renamer_set_end_offset_mode(KorvanZubRemoveRenamer* renamer,
                                                   KorvanZubOffsetMode end_offset_mode) {
  renamer->state->change("end-offset-mode", renamer->state->end_offset_mode, end_offset_mode);
}

guint korvan_zub_remove_renamer_get_start_offset(KorvanZubRemoveRenamer* renamer) {
  return renamer->state->start_offset;
}

void korvan_zub_remove_renamer_set_start_offset(KorvanZubRemoveRenamer* renamer,
                                                guint start_offset) {
  renamer->state->change("start-offset", renamer->state->start_offset, start_offset);
}

KorvanZubOffsetMode
korvan_zub_remove_renamer_get_start_offset_mode(KorvanZubRemoveRenamer* renamer) {
  return renamer->state->start_offset_mode;
}

void korvan_zub_remove_renamer_set_start_offset_mode(KorvanZubRemoveRenamer* renamer,
                                                     KorvanZubOffsetMode start_offset_mode) {
  renamer->state->change("start-offset-mode", renamer->state->start_offset_mode, start_offset_mode);
}
