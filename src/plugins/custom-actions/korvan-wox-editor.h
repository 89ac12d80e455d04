// KorvanWoxEditor: the dialog in which one custom action is written.
#pragma once

#include "plugins/custom-actions/korvan-wox-model.h"

struct KorvanWoxEditor : GtkDialog {
  using Class = GtkDialogClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanWoxEditor, korvan_wox_editor, KORVAN_WOX, EDITOR)

void korvan_wox_editor_register_type(KorvanxProviderPlugin* plugin);

void korvan_wox_editor_load(KorvanWoxEditor* editor, KorvanWoxModel* model, GtkTreeIter* iter);
void korvan_wox_editor_save(KorvanWoxEditor* editor, KorvanWoxModel* model, GtkTreeIter* iter);
