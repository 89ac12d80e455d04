// KorvanWoxModel: the user's custom actions, as stored in "Korvan/wox.xml".
#pragma once

#include "extensions/korvanx-provider-plugin.h"
#include "plugins/custom-actions/custom-action.h"
#include "widgets/kit/toolkit.h"

enum KorvanWoxModelColumn {
  KORVAN_WOX_MODEL_COLUMN_NAME,
  KORVAN_WOX_MODEL_COLUMN_DESCRIPTION,
  KORVAN_WOX_MODEL_COLUMN_ICON,
  KORVAN_WOX_MODEL_COLUMN_COMMAND,
  KORVAN_WOX_MODEL_COLUMN_PATTERNS,
  KORVAN_WOX_MODEL_COLUMN_TYPES,
  KORVAN_WOX_MODEL_COLUMN_STOCK_ID,
  // Name and description as markup.
  KORVAN_WOX_MODEL_COLUMN_STOCK_LABEL,
};

// Implements GtkTreeModel.
struct KorvanWoxModel : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanWoxModel, korvan_wox_model, KORVAN_WOX, MODEL)

void korvan_wox_model_register_type(KorvanxProviderPlugin* plugin);

// The file is read when nobody holds the model yet.
Ref<KorvanWoxModel> korvan_wox_model_get_default();

const CustomAction& korvan_wox_model_get_action(KorvanWoxModel* wox_model, GtkTreeIter* iter);

// The rows of the actions that apply to the files.
OwnedList<GtkTreePath> korvan_wox_model_match(KorvanWoxModel* wox_model,
                                              ListView<KorvanxFileInfo> files);

void korvan_wox_model_append(KorvanWoxModel* wox_model, GtkTreeIter* iter);
void korvan_wox_model_exchange(KorvanWoxModel* wox_model, GtkTreeIter* iter_a, GtkTreeIter* iter_b);
void korvan_wox_model_remove(KorvanWoxModel* wox_model, GtkTreeIter* iter);
// Any of the texts may be null.
void korvan_wox_model_update(KorvanWoxModel* wox_model, GtkTreeIter* iter, const char* name,
                             const char* description, const char* icon, const char* command,
                             const char* patterns, KorvanWoxTypes types);

// Fails while the user's file holds actions that could not be read, which saving would destroy.
bool korvan_wox_model_save(KorvanWoxModel* wox_model, GError** error);

// The argument vector that runs the row's command on the files.
std::optional<Strings> korvan_wox_model_parse_argv(KorvanWoxModel* wox_model, GtkTreeIter* iter,
                                                   ListView<KorvanxFileInfo> files, GError** error);
