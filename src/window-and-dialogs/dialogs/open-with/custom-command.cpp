/*
 * Finds the program in a command line and turns a chosen program file into a new command.
 */
#include "window-and-dialogs/dialogs/open-with/custom-command.h"

#include "base/kit.h"
#include "widgets/kit/file-chooser.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

std::string program_of_command(const char* command) {
  Owned<char*> words;
  g_shell_parse_argv(command, nullptr, out(words), nullptr);
  // Text that the shell rules reject, such as an unclosed quote, is cut at the first space: "my
  // app gives "my.
  return words ? words.get()[0] : std::string(split(command, ' ').front());
}

OptionalText browse_for_command(GtkWindow* parent, const char* command) {
  const OptionalText program = choose_program(parent, command);
  if (!program)
    return std::nullopt;

  // File names need not be UTF-8, but the command text is.
  Error error;
  const Owned<char> text =
      own(g_filename_to_utf8(program->c_str(), -1, nullptr, nullptr, error.out()));
  if (text)
    return text.get();
  korvan_dialogs_show_error(parent, error.get(), _("Failed to add new application \"%s\""),
                            take_text(g_filename_display_basename(program->c_str())).c_str());
  return std::nullopt;
}
