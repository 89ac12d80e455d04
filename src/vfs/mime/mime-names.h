// Type names that the database makes up or falls back to.
#pragma once

#include <string_view>

constexpr const char* octet_stream_type = "application/octet-stream";
constexpr const char* plain_text_type = "text/plain";

// A file that nothing recognises is typed by its extension, so that it can have its own
// application.
constexpr std::string_view extension_type_prefix = "application/x-extension-";
