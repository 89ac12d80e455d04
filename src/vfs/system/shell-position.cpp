/*
 * Reads a partial command character by character, tracking quotes, substitutions, comments and the
 * words so far, and then writes words so that they survive at the point reached. The constructor
 * does all the reading; quote() changes nothing and may be called repeatedly. Text that a further
 * shell will read, in backquotes or as a script argument, is handed to a nested ShellPosition one
 * level deeper, and its result is quoted again for the level outside.
 */
#include "vfs/system/shell-position.h"

#include "vfs/system/shell-scripts.h"

#include <utility>

namespace {

// The characters that a backslash shields there; before any other it stands for itself.
constexpr std::string_view special_in_double_quotes = "\"\\$`";
// Backquotes that stand within double quotes use the longer list above instead.
constexpr std::string_view special_in_backquotes = "\\$`";

// Every further shell multiplies the length of the quoted text, so beyond this nothing is inserted.
constexpr int max_depth = 8;

bool is_one_of(char c, std::string_view characters) {
  return characters.find(c) != characters.npos;
}

// With the list for double quotes, a"$b becomes a\"\$b.
std::string with_backslashes(std::string_view text, std::string_view special) {
  std::string result;
  for (const char c : text) {
    if (is_one_of(c, special))
      result += '\\';
    result += c;
  }
  return result;
}

// A backslash leaves the quotes too, since not every shell takes it literally within them.
std::string for_single_quotes(std::string_view text) {
  // The caller adds the outer quotes. An apostrophe closes them, stands behind a backslash and
  // opens them again: it's becomes it'\''s.
  std::string result;
  for (const char c : text)
    result += is_one_of(c, "'\\") ? std::string{'\'', '\\', c, '\''} : std::string{c};
  return result;
}

// No quotes protect anything in $((…)), so what is not a number is made a syntax error.
std::string for_arithmetic(const std::string& text) {
  // "12" stays as it is, while "a" or two numbers joined by a space become "@".
  return text.find_first_not_of(G_CSET_DIGITS) == text.npos ? text : "@";
}

} // namespace

ShellPosition::ShellPosition(std::string_view command, CommandReader reader, int depth)
    : reader_(reader), depth_(depth) {
  for (const char c : command) {
    // Worked out before read(), which clears the backslash flag. While read() runs,
    // `after_dollar_` still tells about the previous character, and it is updated only afterwards.
    const bool is_dollar = c == '$' && !after_backslash_ && reader == CommandReader::shell;
    read(c);
    after_dollar_parenthesis_ = after_dollar_ && c == '(';
    after_dollar_ = is_dollar;
  }
}

ShellPosition::Quotes ShellPosition::quotes() const {
  return command_.open_quotes.empty() ? Quotes::none : command_.open_quotes.back();
}

bool ShellPosition::in_single_quotes() const {
  return quotes() == Quotes::single || quotes() == Quotes::with_escapes;
}

bool ShellPosition::in_double_quotes() const {
  return quotes() == Quotes::twofold || quotes() == Quotes::parameter;
}

void ShellPosition::read(char c) {
  // The line break that ends a comment is read on as usual, since it also ends the command.
  if (in_comment_ && c != '\n')
    return;
  in_comment_ = false;

  // The order of these tests matters. An escaped character must not open or close anything, and
  // text within backquotes is collected raw until the closing one, because it is parsed later by a
  // position of its own.
  if (std::exchange(after_backslash_, false))
    read_escaped(c);
  else if (c == '\\' && quotes() != Quotes::single)
    after_backslash_ = true;
  else if (backquoted_)
    read_backquoted(c);
  else if (!in_single_quotes() && open_substitution(c))
    return;
  else if (quotes() == Quotes::none)
    read_unquoted(c);
  else
    read_quoted(c);
}

void ShellPosition::read_escaped(char c) {
  if (backquoted_) {
    // The outer shell strips one layer of backslashes before the inner one reads the text: \$ is
    // stored as $, but \n keeps its backslash.
    if (!is_one_of(c, in_double_quotes() ? special_in_double_quotes : special_in_backquotes))
      *backquoted_ += '\\';
    *backquoted_ += c;
  } else if (c != '\n') {
    // Within double quotes \a remains two characters, while \$ becomes $. An escaped line break
    // joins the lines and adds nothing.
    if (in_double_quotes() && !is_one_of(c, special_in_double_quotes))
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

void ShellPosition::read_quoted(char c) {
  // In "${x:-"a b"}" the second double quote opens a new level, which must close before the brace
  // can.
  if (c == '"' && quotes() == Quotes::parameter)
    return open_quotes(c);
  if (c == (in_single_quotes() ? '\'' : '"'))
    return command_.open_quotes.pop_back();

  add_to_word(c);
  if (c == '{' && after_dollar_ && in_double_quotes())
    command_.open_quotes.push_back(Quotes::parameter);
  else if (c == '}' && quotes() == Quotes::parameter)
    command_.open_quotes.pop_back();
}

void ShellPosition::read_unquoted(char c) {
  if (c == '\'' || c == '"')
    open_quotes(c);
  else if (c == '#' && !command_.in_word)
    in_comment_ = true;
  else if (reader_ == CommandReader::shell && is_one_of(c, ";&|)\n"))
    end_command(c);
  else if (is_one_of(c, " \t\n"))
    end_word();
  else
    add_to_word(c);
}

void ShellPosition::open_quotes(char c) {
  const Quotes kind = c == '"'        ? Quotes::twofold
                      : after_dollar_ ? Quotes::with_escapes
                                      : Quotes::single;
  // The '$' of $'…' has already been added to the word, but belongs to the quotes.
  if (kind == Quotes::with_escapes)
    command_.word.pop_back();
  command_.open_quotes.push_back(kind);
  command_.in_word = true;
}

bool ShellPosition::open_substitution(char c) {
  const bool is_parenthesis = c == '(' && (after_dollar_ || quotes() == Quotes::none);
  if (reader_ != CommandReader::shell || (c != '`' && !is_parenthesis))
    return false;
  // Set before the command is put aside, so that it resumes in the middle of its word.
  command_.in_word = true;
  // The second parenthesis of $(( starts arithmetic, and a plain one inside stays arithmetic, as
  // in $((2*(3. A $( within it starts ordinary commands again.
  const bool arithmetic = after_dollar_parenthesis_ || (in_arithmetic() && !after_dollar_);
  if (is_parenthesis)
    parentheses_.push_back({std::exchange(command_, {}), arithmetic});
  else
    backquoted_.emplace();
  return true;
}

void ShellPosition::end_command(char separator) {
  // Comes first because this word may be the `esac` that lets the parenthesis close. In $(case x
  // in a) b;; esac) the first ")" finds one open case and ends only the pattern; the last finds
  // none and closes the substitution.
  end_word();
  command_ = {};
  if (separator != ')' || parentheses_.empty() || parentheses_.back().open_cases > 0)
    return;

  // A substitution is part of a word, whereas a new command follows "f()" or a pattern "(a)".
  Command& interrupted = parentheses_.back().interrupted;
  if (!interrupted.word.empty() && is_one_of(interrupted.word.back(), "$<>"))
    command_ = std::move(interrupted);
  // `interrupted` refers into this entry, so the entry goes last.
  parentheses_.pop_back();
}

void ShellPosition::add_to_word(char c) {
  command_.word += c;
  command_.in_word = true;
}

void ShellPosition::end_word() {
  // The flag and not the text decides, so that "" counts as an empty word.
  if (!std::exchange(command_.in_word, false))
    return;
  Strings& words = command_.words;
  words.push_back(std::exchange(command_.word, {}));
  // Adds one for `case` and takes one off for `esac`, but only where the word is the name of its
  // command and not an argument.
  if (!parentheses_.empty() && command_name(words) == words.end() - 1)
    parentheses_.back().open_cases += (words.back() == "case") - (words.back() == "esac");
}

std::string ShellPosition::quote(const Strings& words) const {
  // A line break in a name would end the comment.
  if (in_comment_ || words.empty() || depth_ > max_depth)
    return {};
  // Comes before the other cases, since the rest of the state describes the text outside the
  // backquotes.
  if (backquoted_)
    return unshield() + quote_backquoted(words);
  if (in_arithmetic())
    return unshield() + for_arithmetic(join(words, " "));

  // Within quotes unshield() completes the open backslash to a pair, which leaves one backslash in
  // the word. The nested script must see it too.
  const bool keeps_backslash = after_backslash_ && quotes() != Quotes::none;
  const OptionalText script =
      script_begun(command_.words, command_.word + (keeps_backslash ? "\\" : ""));
  // Words for a nested script are first quoted for the shell that will run it; the outcome is then
  // a single piece to be quoted for this one.
  const Strings pieces =
      script ? Strings{ShellPosition(*script, CommandReader::shell, depth_ + 1).quote(words)}
             : words;
  return unshield() + fence() + quote_words(pieces);
}

std::string ShellPosition::quote_backquoted(const Strings& words) const {
  // The added backslash completes a pair that the outer shell reduces to one. The inner position
  // thus sees an open backslash and deals with it in its own quote().
  const ShellPosition inner(*backquoted_ + unshield(), CommandReader::shell, depth_ + 1);
  return with_backslashes(inner.quote(words),
                          in_double_quotes() ? special_in_double_quotes : special_in_backquotes);
}

std::string ShellPosition::quote_words(const Strings& words) const {
  Strings pieces;
  for (const std::string& word : words)
    pieces.push_back(in_double_quotes() ? with_backslashes(word, special_in_double_quotes)
                                        : for_single_quotes(word));
  // The separator closes the quotes, leaves a space and opens them again. For the words a and b,
  // unquoted text gets 'a' 'b', and text within double quotes gets a" "b, whose outer quotes come
  // from the template.
  std::string text = join(pieces, in_double_quotes() ? "\" \"" : "' '");
  switch (quotes()) {
  case Quotes::none: return "'" + text + "'";
  // Leaves $'…' for plain single quotes and returns to it at the end, so that backslashes in the
  // words are not read as escapes.
  case Quotes::with_escapes: return "''" + text + "'$'";
  case Quotes::parameter: return "\"" + text + "\"";
  default: return text;
  }
}

// A backslash of the template must not shield the first character that follows.
std::string ShellPosition::unshield() const {
  if (!after_backslash_)
    return {};
  // Within quotes or backquotes a second backslash makes a literal one; elsewhere a line break
  // forms a continuation, which vanishes.
  return quotes() != Quotes::none || backquoted_ ? "\\" : "\n";
}

// After "$" or "$dir" a name could continue as a variable, a substitution or another kind of quote.
std::string ShellPosition::fence() const {
  // After $dir the last character that cannot be in a name is the '$', so an empty pair of quotes
  // ends the variable. After a/b it is the '/', and nothing is needed.
  const size_t last = command_.word.find_last_not_of(variable_name_characters);
  const bool in_variable = last != std::string::npos && command_.word[last] == '$';
  return in_variable && !in_single_quotes() ? "\"\"" : "";
}
