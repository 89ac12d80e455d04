// Which words of a command are command lines themselves, to be read by a shell a second time.
#pragma once

#include "base/text.h"

// The beginning of the command line that `unfinished` is part of, when it follows these words.
OptionalText script_begun(const Strings& words, const std::string& unfinished);

// The first word that is neither a keyword such as "then" nor an assignment.
Strings::const_iterator command_name(const Strings& words);
