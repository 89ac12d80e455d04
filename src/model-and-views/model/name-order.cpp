/*
 * Compares two names in two passes: byte by byte through the ASCII beginning they share, then
 * character by character, with case folded if asked, up to the first difference that counts. Both
 * passes keep the number of equal digits just before the current place, so that a difference
 * inside a number can be judged from where the number starts. The difference is then settled by
 * number, by code point or by the locale's collation.
 */
#include "model-and-views/model/name-order.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr gunichar ascii_end = 128;

gunichar first_character(const char* text) {
  // The cast keeps bytes from 128 up from being negative where char is signed, which would pass
  // them off as ASCII.
  return guchar(*text) < ascii_end ? guchar(*text) : g_utf8_get_char(text);
}

gunichar folded(gunichar character, bool case_sensitive) {
  if (case_sensitive)
    return character;
  if (character >= ascii_end)
    return g_unichar_tolower(character);
  return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
}

std::string_view digits_at(const char* text) {
  const char* end = text;
  while (g_ascii_isdigit(*end))
    ++end;
  return {text, end};
}

std::string_view without_leading_zeros(std::string_view digits) {
  // A run of zeros alone has no other digit to find; the position is then cut to the size and the
  // value is empty, so "0" and "000" are equal in value.
  return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

// Of two spellings of one number, the one with fewer leading zeros comes first.
int compare_numbers(std::string_view a, std::string_view b) {
  const std::string_view value_a = without_leading_zeros(a);
  const std::string_view value_b = without_leading_zeros(b);
  if (value_a.size() != value_b.size())
    return value_a.size() < value_b.size() ? -1 : 1;
  // Equally long and without leading zeros, digits in text order are in number order too.
  if (const int order = value_a.compare(value_b))
    return order;
  return a.size() < b.size() ? -1 : 1;
}

int collate_first_characters(const char* a, const char* b) {
  const auto first = [](const char* text) {
    // At the end of a name this is an empty string, as a step to the next character would pass the
    // terminator.
    return std::string(text, *text ? g_utf8_next_char(text) : text);
  };
  return std::strcoll(first(a).c_str(), first(b).c_str());
}

// `a` and `b` stand at the first difference, which follows `shared_digits` equal digits.
int compare_from_difference(const char* a, const char* b, size_t shared_digits,
                            bool case_sensitive) {
  const int digits = g_ascii_isdigit(*a) + g_ascii_isdigit(*b);
  // Equally long remainders let the first digit that differs decide, with no need to find the
  // whole numbers.
  if (digits == 2 && digits_at(a).size() == digits_at(b).size())
    return *a < *b ? -1 : 1;
  // Goes back to the start of the numbers. For "a1b" and "a12" the difference is at "b" and "2"
  // after one shared digit, so 1 is compared with 12 and "a1b" comes first.
  if (digits == 2 || (digits == 1 && shared_digits > 0))
    return compare_numbers(digits_at(a - shared_digits), digits_at(b - shared_digits));

  const gunichar first_a = first_character(a);
  const gunichar first_b = first_character(b);
  // strcoll() reads text in the locale's encoding, so it is left out unless that is UTF-8. The
  // caller has found the folded characters to differ, so there is no tie here.
  if ((first_a < ascii_end && first_b < ascii_end) || !g_get_charset(nullptr))
    return folded(first_a, case_sensitive) > folded(first_b, case_sensitive) ? 1 : -1;
  return case_sensitive ? std::strcoll(a, b) : collate_first_characters(a, b);
}

} // namespace

int compare_names(const char* a, const char* b, bool case_sensitive) {
  // Most of a sort's time goes into the beginnings that neighbours have in common.
  size_t shared_digits = 0;
  // Stopping at the first byte beyond ASCII leaves both pointers at the start of a character, as
  // the second loop needs.
  for (; *a == *b && *a != '\0' && guchar(*a) < ascii_end; ++a, ++b)
    shared_digits = g_ascii_isdigit(*a) ? shared_digits + 1 : 0;

  for (;; a = g_utf8_next_char(a), b = g_utf8_next_char(b)) {
    const gunichar first_a = first_character(a);
    const gunichar first_b = first_character(b);
    if (first_a != first_b && folded(first_a, case_sensitive) != folded(first_b, case_sensitive))
      return compare_from_difference(a, b, shared_digits, case_sensitive);
    // The two characters are equal here, so both names have ended. Without case, "Photo" and
    // "photo" get this far and count as equal.
    if (first_a == 0)
      return 0;
    shared_digits = g_ascii_isdigit(*a) ? shared_digits + 1 : 0;
  }
}
