/*
 * Builds results and GErrors for callers that pass a GError** and return at once on failure: the
 * error setters hand back false, so they fit in a return or after "||". The file name functions
 * work on text alone, apart from the lookup of a home directory. The desktop entry writer loads
 * the whole file, changes one key in memory and then replaces the file, so a failure before that
 * last step leaves it as it was.
 */
#include "vfs/system/korvan-vfs-util.h"

#include "base/kit.h"
#include "util/zelk-utils.h"
#include "widgets/vyo-string.h"

#include <algorithm>

namespace {

// Tries the languages in GLib's order, the preferred one first. With "de_DE" before "de" and an
// entry that has "Name" and "Name[de]", the result is "Name[de]"; without either translation it is
// "Name".
std::string key_in_users_language(GKeyFile* entry, const char* key) {
  for (const std::string& language : copy_strings(g_get_language_names())) {
    std::string localized = key + ("[" + language + "]");
    if (g_key_file_has_key(entry, desktop_entry_group, localized.c_str(), nullptr))
      return localized;
  }
  return key;
}

} // namespace

bool _korvan_vfs_set_error_from_errno(GError** error, int code) {
  return set_errno_error(error, code);
}

bool _korvan_vfs_set_error_with_errno(GError** error, int code, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // The message is formatted before it is passed on as an argument, so a '%' in a file name cannot
  // act as a directive here.
  g_set_error(error, G_FILE_ERROR, g_file_error_from_errno(code), "%s: %s",
              format_text_list(format, arguments).c_str(), g_strerror(code));
  va_end(arguments);
  return false;
}

bool _korvan_vfs_set_error_not_supported(GError** error) {
  g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_NOSYS, _("Operation not supported"));
  return false;
}

bool _korvan_vfs_set_error_invalid(GError** error, const char* message) {
  g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_INVAL, message);
  return false;
}

bool _korvan_vfs_check_only_local(ListView<KorvanVfsPath> paths, GError** error) {
  // An empty list passes, and the error is set only when a path fails the test.
  return std::all_of(paths.begin(), paths.end(), korvan_vfs_path_is_local) ||
         _korvan_vfs_set_error_not_supported(error);
}

std::string korvan_vfs_canonicalize_filename(const char* filename) {
  g_return_val_if_fail(filename != nullptr, "");

  // Names are appended with a leading '/', so the result is absolute even for a relative argument:
  // "a/b" becomes "/a/b". A ".." cuts the text back to the last '/', and at the root it is
  // dropped.
  std::string result;
  bool ends_with_name = false;
  for (const std::string_view name : split(filename, '/')) {
    if (name.empty())
      continue;
    ends_with_name = name != "." && name != "..";
    if (ends_with_name)
      result.append("/").append(name);
    else if (name == ".." && !result.empty())
      result.erase(result.rfind('/'));
  }
  // A trailing '/' survives only after a real name: "/a/b/../c/" gives "/a/c/", but "/a/b/../"
  // gives "/a". When nothing is left, as for "/a/..", the result is "/".
  if (result.empty() || (ends_with_name && g_str_has_suffix(filename, "/")))
    result += '/';
  return result;
}

OptionalText korvan_vfs_expand_filename(const char* filename, GError** error) {
  g_return_val_if_fail(filename != nullptr, std::nullopt);

  if (*filename == '\0') {
    _korvan_vfs_set_error_invalid(error, _("Invalid path"));
    return std::nullopt;
  }
  if (*filename != '~')
    return filename;

  // Without a '/' this points to the final NUL, so "~user" yields the user "user" and an empty
  // rest, while "~/docs" yields an empty user and the rest "/docs".
  const char* rest = strchrnul(filename, '/');
  const std::string user(filename + 1, rest);
  const OptionalText home = user.empty() ? zelk_get_homedir() : zelk_get_homedir_of(user.c_str());
  if (!home) {
    g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_INVAL, _("Unknown user \"%s\""), user.c_str());
    return std::nullopt;
  }
  return *rest == '\0' ? *home : join_path(*home, rest);
}

std::string korvan_vfs_humanize_size(gint64 size) {
  return size_as_text(size);
}

OptionalText _korvan_vfs_uri_unescape(const char* text, gssize length, const char* rejected,
                                      GError** error) {
  // Null text gives no result but leaves the error unset, unlike a bad escape.
  if (!text)
    return std::nullopt;
  // A negative length means that the text ends at its NUL, which GLib expects as a null end.
  const char* end = length < 0 ? nullptr : text + length;
  OptionalText result = take_optional_text(g_uri_unescape_segment(text, end, rejected));
  if (!result)
    g_set_error_literal(error, G_CONVERT_ERROR, G_CONVERT_ERROR_BAD_URI,
                        _("Invalidly escaped characters"));
  return result;
}

bool _korvan_vfs_desktop_file_set_string(const char* filename, const char* key, const char* value,
                                         GError** error) {
  const OptionalText content = read_file(filename, error, desktop_entry_size_limit);
  const Owned<GKeyFile> entry(g_key_file_new());
  // Without these flags GLib drops comments and the translations for other languages while
  // loading, and writing the entry back would delete them from the file.
  constexpr auto keep_all = GKeyFileFlags(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS);
  if (!content ||
      !g_key_file_load_from_data(entry.get(), content->data(), content->size(), keep_all, error))
    return false;
  if (!g_key_file_has_group(entry.get(), desktop_entry_group))
    return _korvan_vfs_set_error_invalid(error, _("Invalid desktop file"));

  // The key must be chosen after loading, since the choice depends on which translations the entry
  // has.
  g_key_file_set_string(entry.get(), desktop_entry_group,
                        key_in_users_language(entry.get(), key).c_str(), value);
  return replace_file(filename, take_text(g_key_file_to_data(entry.get(), nullptr, nullptr)), error,
                      {.as_edit = true});
}
