// KorvanChooserModel: the recommended and the other applications for a MIME type, as two groups.
#pragma once

#include "base/object.h"
#include "vfs/mime/korvan-vfs-mime-info.h"
#include "widgets/kit/toolkit.h"

struct KorvanVfsMimeApplication;

enum KorvanChooserModelColumn {
  KORVAN_CHOOSER_MODEL_COLUMN_NAME,
  KORVAN_CHOOSER_MODEL_COLUMN_ICON,
  KORVAN_CHOOSER_MODEL_COLUMN_APPLICATION,
  KORVAN_CHOOSER_MODEL_COLUMN_STYLE,
  KORVAN_CHOOSER_MODEL_COLUMN_STYLE_SET,
  KORVAN_CHOOSER_MODEL_COLUMN_WEIGHT,
  KORVAN_CHOOSER_MODEL_COLUMN_WEIGHT_SET,
};

// Properties: "mime-info" and "loading". The model is empty while a thread looks for applications.
struct KorvanChooserModel : GtkTreeStore {
  using Class = GtkTreeStoreClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanChooserModel, korvan_chooser_model, KORVAN, CHOOSER_MODEL)

Ref<KorvanChooserModel> korvan_chooser_model_new(KorvanVfsMimeInfo* mime_info);

bool korvan_chooser_model_get_loading(KorvanChooserModel* model);
KorvanVfsMimeInfo* korvan_chooser_model_get_mime_info(KorvanChooserModel* model);

// Null for a group and for the row that stands in an empty one.
Ref<KorvanVfsMimeApplication> korvan_chooser_model_get_application(KorvanChooserModel* model,
                                                                   GtkTreeIter* iter);

// Deletes the desktop entry of a user-created application, and then its row.
bool korvan_chooser_model_remove(KorvanChooserModel* model, GtkTreeIter* iter, GError** error);
