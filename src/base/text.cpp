#include "base/text.h"

std::string take_text(char* text) {
  const Owned<char> owner(text);
  return or_empty(text);
}

OptionalText take_optional_text(char* text) {
  const Owned<char> owner(text);
  return optional_text(text);
}

Strings take_strings(char** vector) {
  const Owned<char*> owner(vector);
  return copy_strings(vector);
}

OptionalText optional_text(const char* text) {
  return text ? OptionalText(text) : std::nullopt;
}

Strings copy_strings(const char* const* vector) {
  Strings strings;
  for (; vector && *vector; ++vector)
    strings.emplace_back(*vector);
  return strings;
}

Owned<char*> to_strv(const Strings& strings) {
  Owned<char*> vector(g_new0(char*, strings.size() + 1));
  for (size_t i = 0; i < strings.size(); ++i)
    vector.get()[i] = g_strdup(strings[i].c_str());
  return vector;
}

std::string format_text(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = format_text_list(format, arguments);
  va_end(arguments);
  return text;
}

std::string format_text_list(const char* format, va_list arguments) {
  return take_text(g_strdup_vprintf(format, arguments));
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && g_ascii_isspace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && g_ascii_isspace(text.back()))
    text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.push_back(text);
  return pieces;
}

std::string join(const Strings& pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    if (&piece != pieces.data())
      text += separator;
    text += piece;
  }
  return text;
}

std::string replace_all(std::string text, std::string_view pattern, std::string_view replacement) {
  for (size_t at = 0; (at = text.find(pattern, at)) != std::string::npos; at += replacement.size())
    text.replace(at, pattern.size(), replacement);
  return text;
}

Strings merged(Strings first, const Strings& more) {
  first.insert(first.end(), more.begin(), more.end());
  TextSet seen;
  std::erase_if(first, [&](const std::string& text) { return !seen.insert(text).second; });
  return first;
}
