// PathCompletion: the names with which the last component of a typed path could go on.
//
// Nothing is listed or sorted until somebody types, so showing a folder in the entry is free.
#pragma once

#include "base/signal.h"
#include "base/text.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-folder.h"

#include <functional>

class PathCompletion {
public:
  // Gives the entry a popup. `chosen` gets the name of the row picked, with a '/' for a folder.
  PathCompletion(GtkEntry* entry, std::function<void(const std::string& name)> chosen);

  KorvanFile* folder() const { return folder_; }
  void set_folder(KorvanFile* folder);

  // Fills the popup with the names that start with the text, or empties it.
  void offer(std::string_view typed);
  void offer_nothing();

  // What all names that start with the text have in common. A lone folder other than `current`
  // gets a '/'.
  std::string longest_completion(std::string_view typed, KorvanFile* current);

  // Takes the popup off the entry.
  void detach();

private:
  const FileSet& files();

  GtkEntry* entry_;
  Ref<GtkEntryCompletion> popup_ = adopt(gtk_entry_completion_new());
  Ref<KorvanFile> folder_;
  Ref<KorvanFolder> listing_;
  Connection on_listing_destroyed_;
};
