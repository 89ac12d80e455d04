// The rules by which a typed path is edited. Positions count characters, and texts are UTF-8.
#pragma once

#include "base/text.h"

// What follows the last '/', or the whole text.
std::string_view last_component(std::string_view text);

// Where the component before the position starts, passing over any slashes that end it.
int component_start(const char* text, int position);

// The text up to and including the first '/' at or after the position, if a name follows it.
OptionalText ancestor_at(const char* text, int position);

// In whole characters.
std::string_view common_prefix(std::string_view a, std::string_view b);
