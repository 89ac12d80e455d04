#include "vfs/system/shell-scripts.h"

#include <algorithm>

namespace {

using Word = Strings::const_iterator;

constexpr std::string_view shells[] = {"ash",  "bash", "csh",  "dash", "fish",  "ksh",
                                       "mksh", "sh",   "tcsh", "zsh",  "$SHELL"};
constexpr std::string_view keywords[] = {"!",    "{",  "builtin", "command", "do",    "elif",
                                         "else", "if", "then",    "time",    "until", "while"};
// Terminals and the like take a command line after one of these.
constexpr std::string_view command_options[] = {"-c", "-e", "-x", "--command", "--execute"};
constexpr std::string_view joined_command_option = "--command=";

bool is_one_of(std::string_view word, const auto& words) {
  return std::ranges::find(words, word) != std::end(words);
}

bool is_option(std::string_view word) {
  return word.starts_with('-') || word.starts_with('+');
}

// Whether a cluster of short options, such as "-ec", holds any of the letters.
bool has_option(std::string_view word, const char* letters) {
  return is_option(word) && !word.starts_with("--") && word.find_first_of(letters) != word.npos;
}

bool takes_value(std::string_view option) {
  return has_option(option, "oO") || option == "--rcfile" || option == "--init-file";
}

// The script of `sh -c` is the first operand. In `sh file -c`, the option belongs to the file.
bool shell_awaits_script(Word argument, Word end) {
  bool awaits = false;
  for (; argument != end; ++argument) {
    awaits |= has_option(*argument, "c");
    if (!is_option(*argument) || (takes_value(*argument) && ++argument == end))
      return false;
  }
  return awaits;
}

// The shell may be an argument of another program, as in `sudo sh -c`.
bool awaits_script(const Strings& words) {
  for (Word word = words.begin(); word != words.end(); ++word) {
    const std::string_view program = std::string_view(*word).substr(word->rfind('/') + 1);
    if (program == "su" ? has_option(words.back(), "c")
                        : is_one_of(program, shells) && shell_awaits_script(word + 1, words.end()))
      return true;
  }
  return false;
}

// In `xterm -e "less %f"` it is a command line, but in `grep -e "%n"` it is not.
OptionalText command_line_of_option(const Strings& words, const std::string& unfinished) {
  if (unfinished.find_first_of(" \t") == unfinished.npos)
    return std::nullopt;
  if (unfinished.starts_with(joined_command_option))
    return unfinished.substr(joined_command_option.size());
  return !words.empty() && is_one_of(words.back(), command_options) ? unfinished : OptionalText();
}

} // namespace

Strings::const_iterator command_name(const Strings& words) {
  return std::ranges::find_if(words, [](const std::string& word) {
    return !is_one_of(word, keywords) && word.find('=') == word.npos;
  });
}

OptionalText script_begun(const Strings& words, const std::string& unfinished) {
  const Word name = command_name(words);
  if (name != words.end() && (*name == "eval" || *name == "trap")) {
    Strings arguments(name + 1, words.end());
    arguments.push_back(unfinished);
    return join(arguments, " ");
  }
  return awaits_script(words) ? unfinished : command_line_of_option(words, unfinished);
}
