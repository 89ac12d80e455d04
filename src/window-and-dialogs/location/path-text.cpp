#include "window-and-dialogs/location/path-text.h"

#include <algorithm>

namespace {

size_t byte_index(const char* text, int position) {
  return size_t(g_utf8_offset_to_pointer(text, position) - text);
}

bool is_continuation_byte(char byte) {
  return (byte & 0xC0) == 0x80;
}

} // namespace

std::string_view last_component(std::string_view text) {
  return text.substr(text.rfind('/') + 1);
}

int component_start(const char* text, int position) {
  std::string_view before(text, byte_index(text, position));
  while (before.ends_with('/'))
    before.remove_suffix(1);
  before.remove_suffix(last_component(before).size());
  return int(g_utf8_strlen(text, gssize(before.size())));
}

OptionalText ancestor_at(const char* text, int position) {
  const std::string_view whole = text;
  const size_t slash = whole.find('/', byte_index(text, position));
  if (whole.find_first_not_of('/', slash) == std::string_view::npos)
    return std::nullopt;
  return slash == 0 ? "//" : std::string(whole.substr(0, slash + 1));
}

std::string_view common_prefix(std::string_view a, std::string_view b) {
  auto length = size_t(std::ranges::mismatch(a, b).in1 - a.begin());
  while (length > 0 && length < a.size() && is_continuation_byte(a[length]))
    --length;
  return a.substr(0, length);
}
