#include "vfs/system/shell-position.h"

#include <algorithm>
#include <utility>

namespace {

// The characters that a backslash shields there; before any other it stands for itself.
constexpr std::string_view special_in_double_quotes = "\"\\$`";
constexpr std::string_view special_in_backquotes = "\\$`";

constexpr std::string_view shells[] = {"ash",  "bash", "csh", "dash", "fish", "ksh",
                                       "mksh", "sh",   "su",  "tcsh", "zsh",  "$SHELL"};
// Terminals and the like take a command line after one of these.
constexpr std::string_view command_options[] = {"-c", "-e", "-x", "--command", "--execute"};
constexpr std::string_view joined_command_option = "--command=";

bool is_one_of(char c, std::string_view characters) {
  return characters.find(c) != characters.npos;
}

bool is_one_of(std::string_view word, const auto& words) {
  return std::ranges::find(words, word) != std::end(words);
}

bool is_shell(std::string_view program) {
  return is_one_of(program.substr(program.rfind('/') + 1), shells);
}

// "-c", alone or among other letters.
bool is_script_option(std::string_view word) {
  return word.starts_with('-') && !word.starts_with("--") && is_one_of('c', word);
}

// Whether the next word is the script of `sh -c`, whatever other options surround the "-c".
bool awaits_shell_script(const Strings& words) {
  const auto is_operand = [](const std::string& word) { return !word.starts_with('-'); };
  const auto shell = std::find_if(words.begin(), words.end(), is_shell);
  const auto option = std::find_if(shell, words.end(), is_script_option);
  return option != words.end() && std::none_of(option, words.end(), is_operand);
}

std::string with_backslashes(std::string_view text, std::string_view special) {
  std::string result;
  for (const char c : text) {
    if (is_one_of(c, special))
      result += '\\';
    result += c;
  }
  return result;
}

} // namespace

ShellPosition::ShellPosition(std::string_view command, CommandReader reader) : reader_(reader) {
  for (const char c : command) {
    const bool is_dollar = c == '$' && !after_backslash_;
    read(c);
    after_dollar_ = is_dollar;
  }
}

void ShellPosition::read(char c) {
  char& open_quote = command_.open_quote;
  if (in_comment_ && c != '\n')
    return;
  in_comment_ = false;

  if (std::exchange(after_backslash_, false))
    read_escaped(c);
  else if (c == '\\' && open_quote != '\'')
    after_backslash_ = true;
  else if (backquoted_)
    read_backquoted(c);
  else if (open_quote != '\'' && open_substitution(c))
    return;
  else if (open_quote == '\0')
    read_unquoted(c);
  else if (c == open_quote)
    open_quote = '\0';
  else
    add_to_word(c);
}

void ShellPosition::read_escaped(char c) {
  const bool double_quoted = command_.open_quote == '"';
  if (backquoted_) {
    if (!is_one_of(c, double_quoted ? special_in_double_quotes : special_in_backquotes))
      *backquoted_ += '\\';
    *backquoted_ += c;
  } else if (c != '\n') {
    if (double_quoted && !is_one_of(c, special_in_double_quotes))
      add_to_word('\\');
    add_to_word(c);
  }
}

void ShellPosition::read_backquoted(char c) {
  if (c == '`')
    backquoted_.reset();
  else
    *backquoted_ += c;
}

bool ShellPosition::open_substitution(char c) {
  const bool is_parenthesis = c == '(' && (after_dollar_ || command_.open_quote == '\0');
  if (reader_ != CommandReader::shell || (c != '`' && !is_parenthesis))
    return false;
  command_.in_word = true;
  if (is_parenthesis)
    enclosing_.push_back(std::exchange(command_, {}));
  else
    backquoted_.emplace();
  return true;
}

void ShellPosition::read_unquoted(char c) {
  const bool is_shell_syntax = reader_ == CommandReader::shell;
  if (c == '\'' || c == '"') {
    command_.open_quote = c;
    command_.in_word = true;
  } else if (c == '#' && !command_.in_word) {
    in_comment_ = true;
  } else if (c == ')' && !enclosing_.empty()) {
    command_ = std::move(enclosing_.back());
    enclosing_.pop_back();
  } else if (is_shell_syntax && is_one_of(c, ";&|)\n")) {
    command_ = {};
  } else if (is_one_of(c, " \t\n")) {
    end_word();
  } else {
    add_to_word(c);
  }
}

void ShellPosition::add_to_word(char c) {
  command_.word += c;
  command_.in_word = true;
}

void ShellPosition::end_word() {
  if (std::exchange(command_.in_word, false))
    command_.words.push_back(std::exchange(command_.word, {}));
}

// The beginning of the command line that the unfinished word is, if a shell will read it again.
OptionalText ShellPosition::script() const {
  const Strings& words = command_.words;
  const bool keeps_backslash = after_backslash_ && command_.open_quote == '"';
  const std::string word = command_.word + (keeps_backslash ? "\\" : "");

  if (awaits_shell_script(words) || (!words.empty() && words.front() == "eval"))
    return word;
  // In `xterm -e "less %f"` it is a command line, but in `grep -e "%n"` it is not.
  if (!is_one_of(' ', word))
    return std::nullopt;
  if (word.starts_with(joined_command_option))
    return word.substr(joined_command_option.size());
  return !words.empty() && is_one_of(words.back(), command_options) ? word : OptionalText();
}

std::string ShellPosition::quote_word(const std::string& word) const {
  if (command_.open_quote == '"')
    return with_backslashes(word, special_in_double_quotes);
  const std::string quoted = take_text(g_shell_quote(word.c_str()));
  return command_.open_quote == '\'' ? quoted.substr(1, quoted.size() - 2) : quoted;
}

std::string ShellPosition::quote(const Strings& words) const {
  // A line break in a name would end the comment.
  if (in_comment_ || words.empty())
    return {};

  const char open_quote = command_.open_quote;
  // A backslash of the template must not shield the first character that follows.
  const std::string unshield = !after_backslash_ ? "" : open_quote || backquoted_ ? "\\" : "\n";
  if (backquoted_) {
    const ShellPosition inner(*backquoted_ + unshield, CommandReader::shell);
    return unshield + with_backslashes(inner.quote(words), open_quote ? special_in_double_quotes
                                                                      : special_in_backquotes);
  }

  Strings pieces = words;
  if (const OptionalText inner = script())
    pieces = {ShellPosition(*inner, CommandReader::shell).quote(words)};
  for (std::string& piece : pieces)
    piece = quote_word(piece);

  // After a '$' a name could continue as a variable, a substitution or another kind of quote.
  const std::string fence = command_.word.ends_with('$') && open_quote != '\'' ? "\"\"" : "";
  return unshield + fence + join(pieces, open_quote ? std::string{open_quote, ' ', open_quote} : " ");
}
