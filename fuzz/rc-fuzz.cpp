// The rc parser, and that the input survives a write and a read as a value.

#include "util/zelk-rc-simple.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ZelkRcSimple parsed("", false);
  parsed.locale = "de_DE.UTF-8";
  parsed.parse(input);
  for (const std::string& key : parsed.entries(unnamed_rc_group).value_or(Strings()))
    g_assert_nonnull(parsed.read_entry(key.c_str(), true));

  parsed.write_entry("input", input.c_str());
  ZelkRcSimple reread("", true);
  reread.parse(parsed.to_text());
  g_assert_cmpstr(reread.read_entry("input", false), ==, input.c_str());
  return 0;
}
