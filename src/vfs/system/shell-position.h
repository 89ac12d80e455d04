// ShellPosition: where the end of a partial command line stands in the shell's grammar.
#pragma once

#include "vfs/system/command-template.h"

class ShellPosition {
public:
  // `depth` counts the shells that have read the text before.
  ShellPosition(std::string_view command, CommandReader reader, int depth = 0);

  // The text to append so that whoever finally reads it gets exactly these words.
  std::string quote(const Strings& words) const;

private:
  enum class Quotes {
    none,
    // '…'
    single,
    // $'…'
    with_escapes,
    // "…"
    twofold,
    // ${…} within double quotes, where another double quote opens rather than closes.
    parameter,
  };

  // The innermost simple command.
  struct Command {
    Strings words;
    // The unfinished word, without its quotes.
    std::string word;
    bool in_word = false;
    std::vector<Quotes> open_quotes;
  };

  struct Parenthesis {
    Command interrupted;
    bool arithmetic = false;
    // Within a `case`, a closing parenthesis only ends a pattern.
    int open_cases = 0;
  };

  Quotes quotes() const;
  bool in_single_quotes() const;
  bool in_double_quotes() const;
  bool in_arithmetic() const { return !parentheses_.empty() && parentheses_.back().arithmetic; }

  void read(char c);
  void read_escaped(char c);
  void read_backquoted(char c);
  void read_quoted(char c);
  void read_unquoted(char c);
  void open_quotes(char c);
  bool open_substitution(char c);
  void end_command(char separator);
  void add_to_word(char c);
  void end_word();

  std::string quote_backquoted(const Strings& words) const;
  std::string quote_words(const Strings& words) const;
  std::string unshield() const;
  std::string fence() const;

  CommandReader reader_;
  int depth_;
  Command command_;
  std::vector<Parenthesis> parentheses_;
  // What has been read since an opening backquote.
  OptionalText backquoted_;
  bool after_backslash_ = false;
  bool after_dollar_ = false;
  bool after_dollar_parenthesis_ = false;
  bool in_comment_ = false;
};
