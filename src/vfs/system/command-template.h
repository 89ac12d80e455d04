// Command templates such as `viewer --title "%n" %F`, expanded so that a name arrives as data.
//
// A name is quoted to suit the place where its code stands: bare, inside single or double quotes,
// in a command substitution, or in a script handed to another shell, as in `sh -c 'viewer %f'`.
// It cannot be protected in a here-document, in another language (`python -c`), or where a program
// runs what it is given without saying so (`ssh host "viewer %f"`, `echo %f | sh`).
#pragma once

#include "base/text.h"

#include <functional>

inline constexpr char variable_name_characters[] = G_CSET_a_2_z G_CSET_A_2_Z G_CSET_DIGITS "_";

// Who reads the expanded text.
enum class CommandReader {
  // g_shell_parse_argv(), which knows quotes and nothing else.
  splitter,
  // /bin/sh.
  shell,
};

// The unquoted words that the code after a '%' stands for: none for an unknown code, and absent
// for a failure, which ends the expansion.
using FieldCodes = std::function<std::optional<Strings>(char code)>;

// "%%" gives a '%', and a '%' at the very end stays. With `expand_variables`, $NAME and ${NAME}
// in the template become their values, and a backslash only shields the character after it.
OptionalText expand_command_template(std::string_view command, CommandReader reader,
                                     const FieldCodes& field_codes, bool expand_variables = false);

// Only the variables and the backslashes, for a text that has no field codes.
std::string expand_environment(std::string_view text);
