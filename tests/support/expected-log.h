// Any GLib warning or critical fails the test, unless it is expected.
#pragma once

#include <string>

// While it lives, messages that contain the text pass; at least one must come.
class ExpectedLog {
public:
  explicit ExpectedLog(std::string text);
  ExpectedLog(const ExpectedLog&) = delete;
  ExpectedLog& operator=(const ExpectedLog&) = delete;
  ~ExpectedLog();

  int count() const;

  static void watch_log();

private:
  static bool claim(std::string_view message);

  std::string text_;
  int count_ = 0;
};
