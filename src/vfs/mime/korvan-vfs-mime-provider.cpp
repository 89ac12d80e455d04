/*
 * Matches magic bytes against data, with or without a mask, and brings names to lower case.
 */
#include "vfs/mime/korvan-vfs-mime-provider.h"

#include <algorithm>

namespace {

// Bits outside the mask do not count: byte 0x4F equals value 0x41 under mask 0xF0. Bytes and mask
// must be at least as long as the value.
bool equal_under_mask(std::string_view bytes, std::string_view value, std::string_view mask) {
  for (size_t i = 0; i < value.size(); ++i)
    if (((bytes[i] ^ value[i]) & mask[i]) != 0)
      return false;
  return true;
}

} // namespace

bool find_magic_value(std::string_view data, size_t start, size_t range, std::string_view value,
                      std::string_view mask) {
  if (range == 0 || start > data.size())
    return false;
  // A range of 3 and a value of 4 bytes give a window of 6, cut short where the data ends. The
  // check above keeps substr() from throwing.
  const std::string_view window = data.substr(start, range - 1 + value.size());
  if (mask.empty())
    return window.find(value) != std::string_view::npos;
  for (size_t position = 0; position + value.size() <= window.size(); ++position)
    if (equal_under_mask(window.substr(position), value, mask))
      return true;
  return false;
}

std::string lower_cased(const char* name) {
  std::string lower;
  if (g_str_is_ascii(name)) {
    lower = name;
    std::ranges::transform(lower, lower.begin(), g_ascii_tolower);
    return lower;
  }
  constexpr size_t longest_character = 6;
  // The lower-case form can differ in length, as the three-byte Kelvin sign becomes a one-byte
  // "k", so the result is built by appending. The name must be valid UTF-8.
  for (; *name; name = g_utf8_next_char(name)) {
    char bytes[longest_character];
    lower.append(bytes, g_unichar_to_utf8(g_unichar_tolower(g_utf8_get_char(name)), bytes));
  }
  return lower;
}
