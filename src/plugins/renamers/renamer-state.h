// What the simple renamers have in common: settings, their controls, and positions in a name.
#pragma once

#include "base/kit.h"
#include "extensions/korvanx-renamer.h"
#include "plugins/renamers/korvan-zub-enum-types.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-binding.h"

constexpr int control_spacing = 12;
constexpr int row_spacing = 6;

// A renamer's State supplies process(), and validate() if some settings are unusable.
template <typename Renamer> struct RenamerState : StateOf<Renamer> {
  using StateOf<Renamer>::StateOf;

  static char* process_slot(KorvanxRenamer* renamer, KorvanxFileInfo* file, const char* text,
                            guint index) {
    return g_strdup(static_cast<Renamer*>(renamer)->state->process(file, text, index).c_str());
  }

  void validate() const {}

  template <typename Field> void change(const char* property, Field& field, const auto& value) {
    if (field == value)
      return;
    field = value;
    this->self->state->validate();
    korvanx_renamer_changed(this->self);
    this->notify(property);
  }
};

GParamSpec* choice_spec(const char* name, GType enum_type, int initial = 0);
GParamSpec* offset_spec(const char* name, guint initial = 0);
GParamSpec* switch_spec(const char* name);
GParamSpec* text_spec(const char* name, const char* initial = nullptr);

// Controls that are bound both ways to a property of the renamer.
GtkWidget* bound_combo(KorvanxRenamer* renamer, const char* property);
GtkWidget* bound_entry(KorvanxRenamer* renamer, const char* property);
GtkWidget* bound_spin(KorvanxRenamer* renamer, const char* property);

// Colours an entry whose value is unusable. The entry may be null.
void mark_validity(GtkWidget* entry, bool valid);

// Where an offset, counted in characters, lies in the text; null when it lies outside.
const char* position_in(const char* text, guint offset, KorvanZubOffsetMode mode);

// The text with `insertion` in place of what lies between two of its positions.
std::string spliced(const char* text, const char* start, const char* end,
                    std::string_view insertion);
