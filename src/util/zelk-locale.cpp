// Matching locales, and finding the variant of a file that suits the user's.
#include "util/zelk-utils.h"

#include <clocale>

namespace {

// The locale, and then the same without its codeset, its modifier and its territory.
Strings locale_forms(const std::string& locale) {
  // Each cut is made from the full locale, not from the form before it. "de_DE.UTF-8" gives
  // itself, then "de_DE", then "de", while "C" gives only itself.
  Strings forms{locale};
  for (const char separator : {'.', '@', '_'})
    if (const size_t end = locale.find(separator); end != locale.npos)
      forms.push_back(locale.substr(0, end));
  return forms;
}

const char* current_locale(std::initializer_list<const char*> fallback_variables) {
  // With a null pointer this only asks for the setting. A program that has not set its locale gets
  // "C", so the variables matter only if there is no answer at all.
  const char* locale = setlocale(LC_MESSAGES, nullptr);
  for (const char* variable : fallback_variables)
    locale = locale ? locale : g_getenv(variable);
  return locale;
}

std::string localized_variant(const char* name, GFileTest test) {
  g_return_val_if_fail(name != nullptr, "");

  const char* locale = current_locale({"LANG"});
  // A name without a slash comes back unchanged, with no search for variants.
  if (!locale || !strchr(name, '/'))
    return name;
  // The form is added at the end: "/doc/index.html" is tried as "/doc/index.html.de". The most
  // exact form comes first, and the plain name is returned if none exists.
  for (const std::string& form : locale_forms(locale))
    if (std::string variant = name + ("." + form); g_file_test(variant.c_str(), test))
      return variant;
  return name;
}

char* copy_to(char* buffer, size_t size, const std::string& text) {
  // g_strlcpy returns the full length of the text, so a result of `size` or more means that it was
  // cut. "abc" fits into 4 bytes, "abcd" does not.
  return g_strlcpy(buffer, text.c_str(), size) < size ? buffer : nullptr;
}

std::string expand_path_template(std::string_view pattern, const char* filename, const char* locale,
                                 const char* locale_form) {
  const auto value_of = [&](char code) -> const char* {
    switch (code) {
    case 'F': return or_empty(filename);
    case 'L': return locale;
    case 'l': return locale_form;
    case 'N': return or_empty(g_get_prgname());
    default: return nullptr;
    }
  };

  std::string path;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A percent sign at the very end has no code after it and is copied as it is. So is one before
    // an unknown letter: "%x" stays "%x".
    const bool is_code = pattern[i] == '%' && i + 1 < pattern.size();
    if (const char* value = is_code ? value_of(pattern[i + 1]) : nullptr) {
      path += value;
      ++i;
    } else {
      path += pattern[i];
    }
  }
  return path;
}

} // namespace

// The order of the arguments matters, as the second must be the beginning of the first. "de_DE"
// against "de" gives 1 and "de_DE.UTF-8" against "de_DE" gives 2, but "den" against "de" is no
// match.
unsigned zelk_locale_match(const char* locale1, const char* locale2) {
  g_return_val_if_fail(locale1 != nullptr, ZELK_LOCALE_NO_MATCH);
  g_return_val_if_fail(locale2 != nullptr, ZELK_LOCALE_NO_MATCH);

  if (!std::string_view(locale1).starts_with(locale2))
    return ZELK_LOCALE_NO_MATCH;
  switch (locale1[strlen(locale2)]) {
  case '\0': return ZELK_LOCALE_FULL_MATCH;
  case '@': return 3;
  case '.': return 2;
  case '_': return 1;
  default: return ZELK_LOCALE_NO_MATCH;
  }
}

std::string zelk_get_file_localized(const char* name) {
  return localized_variant(name, G_FILE_TEST_IS_REGULAR);
}

std::string zelk_get_dir_localized(const char* name) {
  return localized_variant(name, G_FILE_TEST_IS_DIR);
}

char* zelk_get_file_localized_r(char* buffer, size_t size, const char* name) {
  return copy_to(buffer, size, zelk_get_file_localized(name));
}

char* zelk_get_dir_localized_r(char* buffer, size_t size, const char* name) {
  return copy_to(buffer, size, zelk_get_dir_localized(name));
}

char* zelk_get_path_localized(char* dst, size_t size, const char* paths, const char* filename,
                              GFileTest test) {
  g_return_val_if_fail(dst != nullptr, nullptr);
  g_return_val_if_fail(size > 2, nullptr);
  g_return_val_if_fail(paths != nullptr, nullptr);

  const std::string locale = optional_text(current_locale({"LANGUAGE", "LANG"})).value_or("C");
  // All forms of one pattern are tried before the next pattern, so a short form in an earlier
  // place wins over an exact one in a later place.
  for (const std::string_view pattern : split(paths, ':'))
    for (const std::string& form : locale_forms(locale)) {
      // Each candidate is built in `dst` itself, and the first one that does not fit ends the
      // whole search. After a null result the buffer may hold a path that was tried in vain.
      if (!copy_to(dst, size,
                   expand_path_template(pattern, filename, locale.c_str(), form.c_str())))
        return nullptr;
      if (g_file_test(dst, test))
        return dst;
    }
  return nullptr;
}
