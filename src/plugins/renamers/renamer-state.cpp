#include "plugins/renamers/renamer-state.h"

namespace {

constexpr auto setting_flags = GParamFlags(param_readwrite | G_PARAM_EXPLICIT_NOTIFY);
constexpr int spin_width = 4;
constexpr GdkColor invalid_base{0, 0xffff, 0x6666, 0x6666};
constexpr GdkColor invalid_text{0, 0xffff, 0xffff, 0xffff};

} // namespace

GParamSpec* choice_spec(const char* name, GType enum_type, int initial) {
  return g_param_spec_enum(name, name, name, enum_type, initial, setting_flags);
}

GParamSpec* offset_spec(const char* name, guint initial) {
  return g_param_spec_uint(name, name, name, 0, G_MAXUINT, initial, setting_flags);
}

GParamSpec* switch_spec(const char* name) {
  return g_param_spec_boolean(name, name, name, false, setting_flags);
}

GParamSpec* text_spec(const char* name, const char* initial) {
  return g_param_spec_string(name, name, name, initial, setting_flags);
}

GtkWidget* bound_combo(KorvanxRenamer* renamer, const char* property) {
  const GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(renamer), property);
  GtkWidget* combo = enum_combo_box(spec->value_type);
  vyo_mutual_binding_new(renamer, property, combo, "active");
  return combo;
}

GtkWidget* bound_entry(KorvanxRenamer* renamer, const char* property) {
  GtkWidget* entry = dialog_entry();
  vyo_mutual_binding_new(renamer, property, entry, "text");
  return entry;
}

GtkWidget* bound_spin(KorvanxRenamer* renamer, const char* property) {
  GtkWidget* spin = shown(gtk_spin_button_new_with_range(0, G_MAXUINT, 1));
  g_object_set(spin, "activates-default", true, "snap-to-ticks", true, "width-chars", spin_width,
               "xalign", align_end, nullptr);
  vyo_mutual_binding_new(renamer, property, spin, "value");
  return spin;
}

void mark_validity(GtkWidget* entry, bool valid) {
  if (!entry)
    return;
  gtk_widget_modify_base(entry, GTK_STATE_NORMAL, valid ? nullptr : &invalid_base);
  gtk_widget_modify_text(entry, GTK_STATE_NORMAL, valid ? nullptr : &invalid_text);
}

const char* position_in(const char* text, guint offset, KorvanZubOffsetMode mode) {
  const glong length = g_utf8_strlen(text, -1);
  if (offset > length)
    return nullptr;
  return g_utf8_offset_to_pointer(text,
                                  mode == KORVAN_ZUB_OFFSET_MODE_LEFT ? offset : length - offset);
}

std::string spliced(const char* text, const char* start, const char* end,
                    std::string_view insertion) {
  return std::string(text, start).append(insertion).append(end);
}
