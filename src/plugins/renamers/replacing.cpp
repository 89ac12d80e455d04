#include "plugins/renamers/replacing.h"

#include "base/i18n.h"

#include <array>

namespace {

// The end of the pattern's occurrence at the start of the text, or null.
const char* match_at(const char* text, const char* pattern, bool case_sensitive) {
  for (; *pattern; pattern = g_utf8_next_char(pattern), text = g_utf8_next_char(text)) {
    const gunichar wanted = g_utf8_get_char(pattern);
    const gunichar found = g_utf8_get_char(text);
    if (found != wanted &&
        (case_sensitive || g_unichar_toupper(found) != g_unichar_toupper(wanted)))
      return nullptr;
  }
  return text;
}

std::string describe_fault(int code, const regex_t& expression) {
  std::string text(regerror(code, &expression, nullptr, 0), '\0');
  regerror(code, &expression, text.data(), text.size());
  text = take_text(g_locale_to_utf8(text.c_str(), -1, nullptr, nullptr, nullptr));
  return text.empty() ? _("Invalid regular expression") : text;
}

struct Match {
  static constexpr size_t slot_count = 30;

  std::string_view before() const { return text.substr(0, slots[0].rm_so); }
  std::string_view after() const { return text.substr(slots[0].rm_eo); }
  bool took_part(size_t slot) const { return slots[slot].rm_so >= 0; }

  std::string_view group(size_t slot) const {
    if (!took_part(slot))
      return {};
    return text.substr(slots[slot].rm_so, slots[slot].rm_eo - slots[slot].rm_so);
  }

  std::string_view last_group() const {
    for (size_t slot = slot_count - 1; slot > 0; --slot)
      if (took_part(slot))
        return group(slot);
    return {};
  }

  std::string_view named_by(char code) const {
    switch (code) {
    case '&': return group(0);
    case '`': return before();
    case '\'': return after();
    case '+': return last_group();
    default: return g_ascii_isdigit(code) ? group(code - '0') : std::string_view();
    }
  }

  std::string expand(std::string_view replacement) const {
    std::string result;
    for (size_t at = 0; at < replacement.size();) {
      const char first = replacement[at++];
      if ((first != '\\' && first != '$') || at == replacement.size()) {
        result += first;
        continue;
      }
      const char code = replacement[at];
      result += code == first ? replacement.substr(at, 1) : named_by(code);
      at += g_utf8_skip[static_cast<guchar>(code)];
    }
    return result;
  }

  std::string_view text;
  std::array<regmatch_t, slot_count> slots{};
};

} // namespace

std::string replace_occurrences(const char* text, const char* pattern, std::string_view replacement,
                                bool case_sensitive) {
  std::string result;
  while (*text) {
    const char* match_end = match_at(text, pattern, case_sensitive);
    const char* next = match_end ? match_end : g_utf8_next_char(text);
    result += match_end ? replacement : std::string_view(text, next);
    text = next;
  }
  return result;
}

RegularExpression::RegularExpression(const char* pattern, bool case_sensitive) {
  if (const int code =
          regcomp(&compiled_, pattern, REG_EXTENDED | (case_sensitive ? 0 : REG_ICASE)))
    fault_ = describe_fault(code, compiled_);
}

RegularExpression::~RegularExpression() {
  if (!fault_)
    regfree(&compiled_);
}

std::string RegularExpression::replace_first(const char* text, std::string_view replacement) const {
  Match match{text};
  if (fault_ || regexec(&compiled_, text, match.slots.size(), match.slots.data(), 0) != 0)
    return text;

  std::string result(match.before());
  result.append(match.expand(replacement)).append(match.after());
  // Outside a UTF-8 locale the library matches bytes, and may cut a character in two.
  return g_utf8_validate(result.c_str(), -1, nullptr) ? result : text;
}
