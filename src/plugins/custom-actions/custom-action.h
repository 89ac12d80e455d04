// CustomAction: a command of the user's, and the files that it is offered for.
#pragma once

#include "base/flags.h"
#include "extensions/korvanx-file-info.h"

enum KorvanWoxTypes : unsigned {
  KORVAN_WOX_TYPE_DIRECTORIES = 1 << 0,
  KORVAN_WOX_TYPE_AUDIO_FILES = 1 << 1,
  KORVAN_WOX_TYPE_IMAGE_FILES = 1 << 2,
  KORVAN_WOX_TYPE_OTHER_FILES = 1 << 3,
  KORVAN_WOX_TYPE_TEXT_FILES = 1 << 4,
  KORVAN_WOX_TYPE_VIDEO_FILES = 1 << 5,
};
DECLARE_FLAG_OPERATORS(KorvanWoxTypes)

// Texts that are not set are empty.
struct CustomAction {
  // From a list with ';' between the patterns. An empty list stands for "*".
  void set_patterns(std::string_view list);
  std::string pattern_list() const { return join(patterns, ";"); }

  // The command with the files in place of its field codes, for /bin/sh.
  OptionalText script_for(ListView<KorvanxFileInfo> files, GError** error) const;

  std::string name;
  std::string description;
  std::string icon;
  std::string command;
  Strings patterns;
  KorvanWoxTypes types{};
};

// A selection, looked at once for all the actions.
class ActionTargets {
public:
  explicit ActionTargets(ListView<KorvanxFileInfo> files);

  bool suit(const CustomAction& action) const;

private:
  bool have_types(KorvanWoxTypes types) const;
  bool have_names(const Strings& patterns) const;

  Strings names_;
  bool any_trashed_ = false;
  // Telling a file's type may take reading it, so that is put off until an action asks.
  mutable std::vector<KorvanWoxTypes> types_;
  mutable ListIterator<KorvanxFileInfo> next_untyped_;
};
