// NamePattern: what the icon views' type-ahead search takes a typed key to mean.
#pragma once

#include "base/text.h"

class NamePattern {
public:
  // Whether the name starts with the key, in which * and ? are wildcards. Case counts only when the
  // key has a capital.
  bool matches(const char* key, const char* name);

private:
  void compile(const char* key);

  std::string key_;
  Owned<GPatternSpec> pattern_ = own(g_pattern_spec_new("*"));
  bool case_sensitive_ = true;
};
