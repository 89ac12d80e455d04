// KorvanPathEntry: the entry in which a path is typed, with its file's icon and completion.
//
// The property "current-file" is the existing file that the text names, or null.
// Signal: "popup-folder-menu". Action signals: "delete-slash-word", "delete-atom",
// "delete-line-to".
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct KorvanFile;

struct KorvanPathEntry : GtkEntry {
  using Class = GtkEntryClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanPathEntry, korvan_path_entry, KORVAN, PATH_ENTRY)

GtkWidget* korvan_path_entry_new();

KorvanFile* korvan_path_entry_get_current_file(KorvanPathEntry* entry);
// Makes the text name the file; null empties it.
void korvan_path_entry_set_current_file(KorvanPathEntry* entry, KorvanFile* file);

// Takes the focus and goes on from the text as if it had just been typed.
void korvan_path_entry_start_typing(KorvanPathEntry* entry, const char* text);
