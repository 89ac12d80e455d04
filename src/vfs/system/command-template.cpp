#include "vfs/system/command-template.h"

#include "vfs/system/shell-position.h"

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
  const size_t brace = rest.starts_with('{') ? 1 : 0;
  const std::string_view text = rest.substr(brace);
  const std::string name(text.substr(0, text.find_first_not_of(variable_name_characters)));
  if (name.empty() || (brace && !text.substr(name.size()).starts_with('}')))
    return std::nullopt;
  rest.remove_prefix(name.size() + 2 * brace);
  return or_empty(g_getenv(name.c_str()));
}

std::string take_character(std::string_view& rest) {
  return {std::exchange(rest, rest.substr(1)).front()};
}

// A character, or what the variable or the escape that it begins stands for.
std::string take_expanded(std::string_view& rest) {
  std::string character = take_character(rest);
  if (character == "\\" && !rest.empty())
    return take_character(rest);
  return character == "$" ? take_variable(rest).value_or("$") : character;
}

} // namespace

OptionalText expand_command_template(std::string_view command, CommandReader reader,
                                     const FieldCodes& field_codes, bool expand_variables) {
  CommandBuilder builder(reader);
  while (!command.empty()) {
    if (!command.starts_with('%') || command.size() == 1) {
      builder.add_syntax(expand_variables ? take_expanded(command) : take_character(command));
      continue;
    }
    const char code = std::exchange(command, command.substr(2))[1];
    if (code == '%')
      builder.add_syntax("%");
    else if (const std::optional<Strings> words = field_codes(code))
      builder.add_data(*words);
    else
      return std::nullopt;
  }
  return builder.text();
}

std::string expand_environment(std::string_view text) {
  std::string expanded;
  while (!text.empty())
    expanded += take_expanded(text);
  return expanded;
}
