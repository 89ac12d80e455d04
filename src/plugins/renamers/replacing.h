// The two ways of searching and replacing in a name.
#pragma once

#include "base/text.h"

#include <regex.h>

// Replaces every occurrence of a pattern that is not empty, from left to right.
std::string replace_occurrences(const char* text, const char* pattern, std::string_view replacement,
                                bool case_sensitive);

// A POSIX extended regular expression.
class RegularExpression {
public:
  RegularExpression(const char* pattern, bool case_sensitive);
  RegularExpression(const RegularExpression&) = delete;
  RegularExpression& operator=(const RegularExpression&) = delete;
  ~RegularExpression();

  // Why the pattern did not compile. Such an expression matches nothing.
  const OptionalText& fault() const { return fault_; }

  // In the replacement, '\' or '$' introduces a group's digit, '&' for the match, '`' and '\'' for
  // the text before and after it, or '+' for the last group.
  std::string replace_first(const char* text, std::string_view replacement) const;

private:
  regex_t compiled_{};
  OptionalText fault_;
};
