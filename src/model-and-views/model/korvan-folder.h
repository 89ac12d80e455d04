// KorvanFolder: the live list of the files in one directory.
#pragma once

#include "model-and-views/model/file-set.h"
#include "model-and-views/model/korvan-file.h"

// Property: "loading", notified after every listing.
// Signals: "files-added" and "files-removed" (a borrowed GList* of KorvanFile), "error" (GError*)
// after a listing that failed, and GtkObject's "destroy" when the directory is gone.
struct KorvanFolder : GtkObject {
  using Class = GtkObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanFolder, korvan_folder, KORVAN, FOLDER)

// The first request lists the directory before it returns.
Ref<KorvanFolder> korvan_folder_get_for_file(KorvanFile* file);

KorvanFile* korvan_folder_get_corresponding_file(KorvanFolder* folder);
// The last entry of the listing first, and newer files before that.
const FileSet& korvan_folder_get_files(KorvanFolder* folder);
bool korvan_folder_get_loading(KorvanFolder* folder);
// Why the last listing failed, or null when it did not. The folder then shows as empty and stays
// watched.
const GError* korvan_folder_get_error(KorvanFolder* folder);

// Lists the directory again, as every "changed" of its file does.
void korvan_folder_reload(KorvanFolder* folder);
