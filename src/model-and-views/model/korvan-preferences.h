// KorvanPreferences: every user setting as a property, kept in step with "Korvan/korvanrc".
#pragma once

#include "base/object.h"

#include <type_traits>

struct KorvanPreferences : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanPreferences, korvan_preferences, KORVAN, PREFERENCES)

Ref<KorvanPreferences> korvan_preferences_get();

// Of a boolean, an integer or an enumeration.
int korvan_preferences_get_value(const char* name);

template <typename T>
  requires std::is_scalar_v<T>
void korvan_preferences_set_value(const char* name, T value) {
  g_object_set(korvan_preferences_get().get(), name, value, nullptr);
}
