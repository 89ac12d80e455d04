// The lines of an rc file.
#pragma once

#include "base/text.h"

struct RcLine {
  enum class Kind { ignored, group, entry };

  Kind kind = Kind::ignored;
  // The group's name or the entry's key.
  std::string_view name = {};
  // Empty for the plain value.
  std::string_view locale = {};
  std::string value = {};
};

// The views point into the line, which comes without its line feed.
RcLine parse_rc_line(std::string_view line);

// What parse_rc_line() reads back as the same value.
std::string zelk_rc_simple_escape_value(std::string_view value);
