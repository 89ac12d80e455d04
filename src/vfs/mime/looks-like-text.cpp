// Tells text from binary data.

#include "vfs/mime/korvan-vfs-mime-database.h"

#include <cwchar>
#include <cwctype>

namespace {

// What the decoders return for a character that the end of the data has cut off.
constexpr int cut_off = -2;

bool is_utf8(std::string_view data) {
  const char* stop = nullptr;
  if (g_utf8_validate_len(data.data(), data.size(), &stop))
    return true;
  const std::string_view rest = data.substr(stop - data.data());
  // GLib takes a NUL for the end of the data.
  return rest.find('\0') == std::string_view::npos &&
         g_utf8_get_char_validated(rest.data(), std::ssize(rest)) == static_cast<gunichar>(cut_off);
}

bool is_text_in_locale(std::string_view data) {
  std::mbstate_t state{};
  while (!data.empty()) {
    wchar_t character = 0;
    const auto length = static_cast<ssize_t>(mbrtowc(&character, data.data(), data.size(), &state));
    if (length == cut_off)
      return true;
    if (length <= 0 || !(iswspace(character) || iswprint(character)))
      return false;
    data.remove_prefix(length);
  }
  return true;
}

} // namespace

bool korvan_vfs_mime_looks_like_text(gconstpointer data, gsize length) {
  const std::string_view bytes(static_cast<const char*>(data), length);
  return is_utf8(bytes) || is_text_in_locale(bytes);
}
