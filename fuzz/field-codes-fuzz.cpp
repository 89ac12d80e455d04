// Command templates: the input as a template, and as a name that must arrive unchanged.

#include "vfs/system/command-template.h"

namespace {

Strings words_of(const std::string& command) {
  Owned<char*> argv;
  g_shell_parse_argv(command.c_str(), nullptr, out(argv), nullptr);
  return copy_strings(argv.get());
}

std::string last_word(const char* command, const std::string& name) {
  // Gives the name for whatever code letter is asked for.
  const auto codes = [&](char) { return Strings{name}; };
  return words_of(expand_command_template(command, CommandReader::splitter, codes).value_or(""))
      .back();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The results are dropped: this part only looks for crashes. The values hold both kinds of
  // quotes and a backslash, which quoting has to cope with.
  for (const CommandReader reader : {CommandReader::splitter, CommandReader::shell})
    expand_command_template(
        input, reader,
        [](char) {
          return Strings{"a'b", "\"c\\"};
        },
        size % 2);

  // An argument ends at its first null byte, so the name is cut there.
  const std::string name = input.substr(0, input.find('\0'));
  for (const char* command : {"x %f", "x '%f'", "x \"%f\""})
    g_assert_true(last_word(command, name) == name);
  // Here the name passes through two shells. The last word is the inner script, and splitting that
  // again must give x and the unchanged name.
  for (const char* command : {"sh -c 'x \"%f\"'", "sh -c \"x %f\""})
    g_assert_true(words_of(last_word(command, name)) == Strings({"x", name}));
  return 0;
}
