// Between GLib's C strings and the standard library's.
#pragma once

#include "base/owned.h"

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using Strings = std::vector<std::string>;
using OptionalText = std::optional<std::string>;

// These take over what a GLib function has allocated. Null becomes empty, or absent.
std::string take_text(char* text);
OptionalText take_optional_text(char* text);
Strings take_strings(char** vector);

OptionalText optional_text(const char* text);
Strings copy_strings(const char* const* vector);
Owned<char*> to_strv(const Strings& strings);

inline const char* c_str(const OptionalText& text) {
  return text ? text->c_str() : nullptr;
}

inline const char* or_empty(const char* text) {
  return text ? text : "";
}

inline bool is_empty(const char* text) {
  return !text || *text == '\0';
}

std::string format_text(const char* format, ...) G_GNUC_PRINTF(1, 2);
std::string format_text_list(const char* format, va_list arguments) G_GNUC_PRINTF(1, 0);

// Without the ASCII white space at either end.
std::string_view trimmed(std::string_view text);

// Every piece between separators, the empty ones too. The pieces point into the text.
std::vector<std::string_view> split(std::string_view text, char separator);
std::string join(const Strings& pieces, std::string_view separator);

// `pattern` is not empty.
std::string replace_all(std::string text, std::string_view pattern, std::string_view replacement);

// Adds `more` to the end, and then keeps only the first of equal texts.
Strings merged(Strings first, const Strings& more = {});

// Containers keyed by text that can be asked without building a std::string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <typename T> using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;
