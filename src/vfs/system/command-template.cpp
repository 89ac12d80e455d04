#include "vfs/system/command-template.h"

#include "vfs/system/shell-position.h"

#include <algorithm>
#include <utility>

namespace {

class CommandBuilder {
public:
  explicit CommandBuilder(CommandReader reader) : reader_(reader) {}

  void add_syntax(std::string_view syntax) {
    text_ += syntax;
    outline_ += syntax;
  }

  void add_data(const Strings& words) {
    if (words.empty())
      return;
    const ShellPosition position(outline_, reader_);
    text_ += position.quote(words);
    outline_ += "_";
  }

  const std::string& text() const { return text_; }

private:
  CommandReader reader_;
  std::string text_;
  // The text with a stand-in for all data, so that no name sways how a later one is quoted.
  std::string outline_;
};

// The value of the variable named at the start of `rest`, which is shortened by the name.
OptionalText take_variable(std::string_view& rest) {
  const bool braced = rest.starts_with('{');
  const auto first = rest.begin() + (braced ? 1 : 0);
  const auto last = std::find_if(first, rest.end(), [&](char c) {
    return braced ? c == '}' : !g_ascii_isalnum(c) && c != '_';
  });
  if (first == last || (braced && last == rest.end()))
    return std::nullopt;
  const std::string name(first, last);
  rest = {last + (braced ? 1 : 0), rest.end()};
  return or_empty(g_getenv(name.c_str()));
}

std::string_view take_character(std::string_view& rest) {
  return std::exchange(rest, rest.substr(1)).substr(0, 1);
}

} // namespace

OptionalText expand_command_template(std::string_view command, CommandReader reader,
                                     const FieldCodes& field_codes, bool expand_variables) {
  CommandBuilder builder(reader);
  while (!command.empty()) {
    const std::string_view character = take_character(command);
    const bool is_percent = character == "%" && !command.empty();
    const bool is_backslash = expand_variables && character == "\\" && !command.empty();

    if (is_backslash || (is_percent && command.starts_with('%'))) {
      builder.add_syntax(take_character(command));
    } else if (is_percent) {
      const std::optional<Strings> words = field_codes(take_character(command).front());
      if (!words)
        return std::nullopt;
      builder.add_data(*words);
    } else if (expand_variables && character == "$") {
      builder.add_syntax(take_variable(command).value_or("$"));
    } else {
      builder.add_syntax(character);
    }
  }
  return builder.text();
}
