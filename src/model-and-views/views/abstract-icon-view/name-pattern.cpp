/*
 * Matches names against a typed key as a glob that is open at its end. The pattern is compiled
 * when the key changes and then reused for row after row; each name is brought to the same normal
 * form as the pattern before the two are compared.
 */
#include "model-and-views/views/abstract-icon-view/name-pattern.h"

namespace {

// Most names are ASCII, for which GLib's Unicode tables are a slow way of changing nothing.
OptionalText normalized(const char* text, bool fold_case) {
  if (g_str_is_ascii(text))
    return fold_case ? take_text(g_ascii_strdown(text, -1)) : text;
  // Invalid UTF-8 has no normal form and gives no value, so a name like that does not match.
  const OptionalText normal = take_optional_text(g_utf8_normalize(text, -1, G_NORMALIZE_ALL));
  return normal && fold_case ? take_text(g_utf8_casefold(normal->c_str(), -1)) : normal;
}

} // namespace

bool NamePattern::matches(const char* key, const char* name) {
  if (key_ != key)
    compile(key);
  const OptionalText text = name ? normalized(name, !case_sensitive_) : std::nullopt;
  return text && g_pattern_spec_match_string(pattern_.get(), text->c_str());
}

void NamePattern::compile(const char* key) {
  key_ = key;
  const std::string normal = normalized(key, false).value_or("");
  // Lowercasing changes "Doc", so case counts and the glob is "Doc*". It leaves "doc" as it is, so
  // names are folded and "doc*" finds "Documents".
  case_sensitive_ = take_text(g_utf8_strdown(normal.c_str(), -1)) != normal;
  const std::string glob = normalized(key, !case_sensitive_).value_or("") + "*";
  pattern_ = own(g_pattern_spec_new(glob.c_str()));
}
