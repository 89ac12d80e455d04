// Error: the receiving end of a GError** parameter.
#pragma once

#include "base/logging.h"

#include <utility>

class Error {
public:
  Error() = default;
  Error(Error&& other) noexcept : error_(std::exchange(other.error_, nullptr)) {}
  ~Error() { clear(); }

  Error& operator=(Error&& other) noexcept {
    std::swap(error_, other.error_);
    return *this;
  }

  // Forgets any earlier error, so that one holder serves a loop.
  GError** out() {
    clear();
    return &error_;
  }

  void clear() { g_clear_error(&error_); }

  GError* get() const { return error_; }
  GError* operator->() const { return error_; }
  explicit operator bool() const { return error_ != nullptr; }
  const char* message() const { return error_ ? error_->message : ""; }

  bool matches(GQuark domain, int code) const { return g_error_matches(error_, domain, code); }
  bool matches(GFileError code) const { return matches(G_FILE_ERROR, code); }

  // Puts the formatted text and ": " before the message.
  Error& prefix(const char* format, ...) G_GNUC_PRINTF(2, 3);

  // Moves the error to the caller's parameter. Always false, for `return error.propagate(out)`.
  bool propagate(GError** destination);

private:
  GError* error_ = nullptr;
};

// Sets the file error for an errno value with the system's text. Always false.
bool set_errno_error(GError** error, int code);
