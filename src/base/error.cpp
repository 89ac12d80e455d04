/*
 * Puts context before a held GError's message, passes the error to the caller, and makes GErrors
 * from errno values.
 */
#include "base/error.h"

#include "base/text.h"

Error& Error::prefix(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  g_prefix_error(&error_, "%s: ", format_text_list(format, arguments).c_str());
  va_end(arguments);
  return *this;
}

bool Error::propagate(GError** destination) {
  // The exchange empties the holder, so its destructor cannot free the error again.
  if (error_)
    g_propagate_error(destination, std::exchange(error_, nullptr));
  return false;
}

bool set_errno_error(GError** error, int code) {
  g_set_error_literal(error, G_FILE_ERROR, g_file_error_from_errno(code), g_strerror(code));
  return false;
}
