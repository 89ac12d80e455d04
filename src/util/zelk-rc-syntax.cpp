#include "util/zelk-rc-syntax.h"

namespace {

// A backslash and a character of the first text stand for its counterpart in the second.
constexpr std::string_view escape_codes = " \f\\nrt";
constexpr std::string_view escaped_characters = " \f\\\n\r\t";

constexpr std::string_view white_space = " \f\n\r\t";
// These need their backslash only at the ends of a value, where they would be cut.
constexpr std::string_view blanks = " \f";

std::string_view without_leading_space(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(white_space), text.size()));
}

std::string_view without_trailing_space(std::string_view value) {
  while (!value.empty() && g_ascii_isspace(value.back())) {
    const std::string_view before = value.substr(0, value.size() - 1);
    if (before.ends_with('\\') && value.back() != '\r')
      break;
    value = before;
  }
  return value;
}

std::string unescape(std::string_view text) {
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool is_escape = text[i] == '\\' && i + 1 < text.size();
    const size_t code = is_escape ? escape_codes.find(text[i + 1]) : text.npos;
    value += code == text.npos ? text[i] : escaped_characters[code];
    if (code != text.npos)
      ++i;
  }
  return value;
}

RcLine parse_entry(std::string_view line) {
  const size_t equals = line.find('=', 1);
  if (equals == line.npos)
    return {};

  std::string_view key = trimmed(line.substr(0, equals));
  std::string_view locale;
  if (key.ends_with(']')) {
    const size_t bracket = key.rfind('[');
    if (bracket == key.npos || bracket + 2 == key.size())
      return {};
    locale = key.substr(bracket + 1, key.size() - bracket - 2);
    key = key.substr(0, bracket);
  }
  const std::string_view value = without_leading_space(line.substr(equals + 1));
  return {RcLine::Kind::entry, key, locale, unescape(without_trailing_space(value))};
}

} // namespace

RcLine parse_rc_line(std::string_view line) {
  line = without_leading_space(line.substr(0, line.find('\0')));
  if (line.starts_with('#'))
    return {};
  if (!line.starts_with('['))
    return parse_entry(line);
  const size_t end = line.find(']');
  return end == line.npos ? RcLine{} : RcLine{RcLine::Kind::group, line.substr(1, end - 1)};
}

std::string zelk_rc_simple_escape_value(std::string_view value) {
  const size_t first = value.find_first_not_of(blanks);
  const size_t last = value.find_last_not_of(white_space);

  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    const size_t code = escaped_characters.find(value[i]);
    const bool inside = first < i && i < last && last != value.npos;
    if (code == value.npos || (inside && blanks.find(value[i]) != blanks.npos))
      text += value[i];
    else
      text += {'\\', escape_codes[code]};
  }
  return text;
}
