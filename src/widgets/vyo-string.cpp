#include "widgets/vyo-string.h"

#include <cstring>

namespace {

constexpr char standard_conversions[] = "aAbBcdHIjmMpSUwWxXyYZ";
constexpr char numeric_conversions[] = "dHIjmMSUwWyY";

// Takes the next character if it is one of the given ones; otherwise gives NUL.
char take_one_of(const char*& text, const char* characters) {
  return *text && std::strchr(characters, *text) ? *text++ : '\0';
}

std::string format_field(char modifier, char conversion, const std::tm* time) {
  std::string format = "%";
  if (modifier)
    format += modifier;
  format += conversion;

  char buffer[512];
  return {buffer, std::strftime(buffer, sizeof buffer, format.c_str(), time)};
}

void change_padding(std::string& field, char flag) {
  size_t zeros = 0;
  while (field[zeros] == '0' && g_ascii_isdigit(field[zeros + 1]))
    ++zeros;
  field.replace(0, zeros, flag == '_' ? zeros : 0, ' ');
}

// Reads what follows a '%'. Gives nothing when the format ends before the conversion.
std::string expand_conversion(const char*& format, const std::tm* time) {
  if (take_one_of(format, "%"))
    return "%";

  const char flag = take_one_of(format, "-_");
  const char modifier = take_one_of(format, "EO");
  if (*format == '\0' && modifier) {
    g_warning("Unfinished %%%c modifier passed to vyo_strdup_strftime", modifier);
    return {};
  }
  if (*format == '\0') {
    g_warning("Trailing %% passed to vyo_strdup_strftime");
    return "%";
  }

  const char conversion = *format++;
  if (!std::strchr(standard_conversions, conversion))
    g_warning("vyo_strdup_strftime does not support non-standard escape code %%%c", conversion);

  std::string field = format_field(modifier, conversion, time);
  if (flag && !std::strchr(numeric_conversions, conversion))
    g_warning("vyo_strdup_strftime does not support modifier for non-numeric escape code %%%c%c",
              flag, conversion);
  if (flag)
    change_padding(field, flag);
  return field;
}

} // namespace

std::string vyo_str_replace(const char* str, const char* pattern, const char* replacement) {
  g_return_val_if_fail(str != NULL, "");
  g_return_val_if_fail(pattern != NULL, "");
  g_return_val_if_fail(replacement != NULL, "");

  if (*pattern == '\0')
    return str;
  return join(take_strings(g_strsplit(str, pattern, -1)), replacement);
}

std::string vyo_str_elide_underscores(const char* text) {
  g_return_val_if_fail(text != NULL, "");

  std::string result;
  while (*text) {
    take_one_of(text, "_");
    if (*text)
      result += *text++;
  }
  return result;
}

Strings vyo_strndupv(const char* const* vector, int count) {
  g_return_val_if_fail(vector != NULL && count >= 0, Strings());
  return {vector, vector + count};
}

OptionalText vyo_strdup_strftime(const char* format, const std::tm* time) {
  const Owned<char> local_format(g_locale_from_utf8(format, -1, nullptr, nullptr, nullptr));
  if (!local_format)
    return std::nullopt;

  std::string result;
  for (const char* rest = local_format.get(); *rest;) {
    if (take_one_of(rest, "%"))
      result += expand_conversion(rest, time);
    else
      result += *rest++;
  }
  return take_optional_text(g_locale_to_utf8(result.c_str(), -1, nullptr, nullptr, nullptr));
}

std::string size_as_text(gint64 bytes) {
  constexpr std::pair<gint64, const char*> units[] = {
      {1 << 30, "GB"}, {1 << 20, "MB"}, {1 << 10, "kB"}};
  for (const auto& [unit, name] : units)
    if (bytes > unit)
      return format_text("%0.1f %s", static_cast<double>(bytes) / static_cast<double>(unit), name);
  return format_text("%lu B", static_cast<gulong>(bytes));
}
