// The mail readers that we know, and how each is told to compose a message.
#pragma once

#include "base/text.h"

// In the order of preference.
Strings known_mail_readers();

// The words that follow the program's name. Absent for another reader or another kind of URI.
std::optional<Strings> compose_arguments(std::string_view reader, std::string_view uri);
