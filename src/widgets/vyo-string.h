// String helpers.
#pragma once

#include "base/text.h"

#include <ctime>

// Two absent strings are equal.
inline bool vyo_str_equal(const char* a, const char* b) {
  return g_strcmp0(a, b) == 0;
}

// Every occurrence, from the left and without overlap.
std::string vyo_str_replace(const char* str, const char* pattern, const char* replacement);

// A label without its mnemonic: single underscores go, a double one becomes one.
std::string vyo_str_elide_underscores(const char* text);

Strings vyo_strndupv(const char* const* vector, int count);

// strftime() in UTF-8, with the flags '-' (no padding) and '_' (blanks for padding) on any system.
OptionalText vyo_strdup_strftime(const char* format, const std::tm* time);

inline const char* vyo_intern_string(const char* text) {
  return g_intern_string(text);
}

inline const char* vyo_intern_static_string(const char* text) {
  return g_intern_static_string(text);
}

// Such as "512 B" or "1.5 MB".
std::string size_as_text(gint64 bytes);
