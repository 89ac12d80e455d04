// KorvanRenamerModel: the files of the bulk renamer, each with the name proposed for it.
#pragma once

#include "extensions/korvanx-renamer.h"
#include "window-and-dialogs/renamer/korvan-renamer-pair.h"

enum KorvanRenamerModelColumn {
  KORVAN_RENAMER_MODEL_COLUMN_CONFLICT,
  KORVAN_RENAMER_MODEL_COLUMN_FILE,
  // Empty for a row that keeps its name, unless that name is in conflict.
  KORVAN_RENAMER_MODEL_COLUMN_NEWNAME,
  KORVAN_RENAMER_MODEL_COLUMN_OLDNAME,
};

// Implements GtkTreeModel. Properties: "can-rename" (read only), "frozen", "mode" and "renamer".
// Proposals are computed while the main loop is idle and the model is not frozen.
struct KorvanRenamerModel : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanRenamerModel, korvan_renamer_model, KORVAN, RENAMER_MODEL)

Ref<KorvanRenamerModel> korvan_renamer_model_new();

// Whether all proposals are computed, none is in conflict and at least one changes a name.
bool korvan_renamer_model_get_can_rename(KorvanRenamerModel* model);

bool korvan_renamer_model_get_frozen(KorvanRenamerModel* model);
void korvan_renamer_model_set_frozen(KorvanRenamerModel* model, bool frozen);

KorvanRenamerMode korvan_renamer_model_get_mode(KorvanRenamerModel* model);
void korvan_renamer_model_set_mode(KorvanRenamerModel* model, KorvanRenamerMode mode);

KorvanxRenamer* korvan_renamer_model_get_renamer(KorvanRenamerModel* model);
void korvan_renamer_model_set_renamer(KorvanRenamerModel* model, KorvanxRenamer* renamer);

// In both, the position -1 is the end of the list. A file that is listed already is ignored.
void korvan_renamer_model_insert(KorvanRenamerModel* model, KorvanFile* file, int position);
void korvan_renamer_model_reorder(KorvanRenamerModel* model, ListView<GtkTreePath> paths,
                                  int position);

void korvan_renamer_model_remove(KorvanRenamerModel* model, GtkTreePath* path);
void korvan_renamer_model_clear(KorvanRenamerModel* model);

// The rows that show a new name.
RenamerPairs korvan_renamer_model_get_pairs(KorvanRenamerModel* model);
