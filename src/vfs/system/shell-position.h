// ShellPosition: where the end of a partial command line stands in the shell's grammar.
#pragma once

#include "vfs/system/command-template.h"

class ShellPosition {
public:
  ShellPosition(std::string_view command, CommandReader reader);

  // The text to append so that whoever finally reads it gets exactly these words.
  std::string quote(const Strings& words) const;

private:
  // The innermost simple command.
  struct Command {
    Strings words;
    // The unfinished word, without its quotes.
    std::string word;
    bool in_word = false;
    char open_quote = '\0';
  };

  void read(char c);
  void read_escaped(char c);
  void read_backquoted(char c);
  void read_unquoted(char c);
  bool open_substitution(char c);
  void add_to_word(char c);
  void end_word();

  OptionalText script() const;
  std::string quote_word(const std::string& word) const;

  CommandReader reader_;
  Command command_;
  // The commands that wait for a closing parenthesis.
  std::vector<Command> enclosing_;
  // What has been read since an opening backquote.
  OptionalText backquoted_;
  bool after_backslash_ = false;
  bool after_dollar_ = false;
  bool in_comment_ = false;
};
