// KorvanShortcutsModel: the system's places, the volumes and the user's bookmarks, for all windows.
#pragma once

#include "base/object.h"
#include "model-and-views/model/korvan-file.h"
#include "vfs/system/korvan-vfs-volume.h"
#include "widgets/kit/toolkit.h"

enum KorvanShortcutsModelColumn {
  KORVAN_SHORTCUTS_MODEL_COLUMN_NAME,
  KORVAN_SHORTCUTS_MODEL_COLUMN_FILE,
  KORVAN_SHORTCUTS_MODEL_COLUMN_VOLUME,
  // Whether the row is a bookmark.
  KORVAN_SHORTCUTS_MODEL_COLUMN_MUTABLE,
  KORVAN_SHORTCUTS_MODEL_COLUMN_SEPARATOR,
};

// Implements GtkTreeModel and GtkTreeDragSource. Every change of a bookmark is saved at once.
struct KorvanShortcutsModel : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanShortcutsModel, korvan_shortcuts_model, KORVAN, SHORTCUTS_MODEL)

Ref<KorvanShortcutsModel> korvan_shortcuts_model_get_default();

bool korvan_shortcuts_model_iter_for_file(KorvanShortcutsModel* model, KorvanFile* file,
                                          GtkTreeIter* iter);
// Whether a bookmark may be placed at that position.
bool korvan_shortcuts_model_drop_possible(KorvanShortcutsModel* model, GtkTreePath* path);

// False, and nothing is added, when the folder has a row already.
bool korvan_shortcuts_model_add(KorvanShortcutsModel* model, GtkTreePath* path, KorvanFile* folder);
// Adds those of the files that are folders after the last row.
void korvan_shortcuts_model_append(KorvanShortcutsModel* model, ListView<KorvanFile> files);
// `destination` is where the row stands afterwards.
void korvan_shortcuts_model_move(KorvanShortcutsModel* model, GtkTreePath* source,
                                 GtkTreePath* destination);
void korvan_shortcuts_model_remove(KorvanShortcutsModel* model, GtkTreePath* path);
// Without a name the bookmark shows its folder's.
void korvan_shortcuts_model_rename(KorvanShortcutsModel* model, GtkTreeIter* iter,
                                   const char* name);
