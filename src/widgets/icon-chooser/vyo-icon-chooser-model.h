// VyoIconChooserModel: every icon of one theme as a list, which follows the theme.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

enum VyoIconChooserModelColumn {
  // An index into the theme's standard contexts, or VYO_ICON_CHOOSER_CONTEXT_OTHER.
  VYO_ICON_CHOOSER_MODEL_COLUMN_CONTEXT,
  VYO_ICON_CHOOSER_MODEL_COLUMN_ICON_NAME,
  VYO_ICON_CHOOSER_MODEL_COLUMN_DISPLAY_NAME,
};

constexpr int VYO_ICON_CHOOSER_CONTEXT_APPLICATIONS = 2;
constexpr int VYO_ICON_CHOOSER_CONTEXT_OTHER = 11;

struct VyoIconChooserModel : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(VyoIconChooserModel, vyo_icon_chooser_model, VYO, ICON_CHOOSER_MODEL)

// There is one model per theme.
Ref<VyoIconChooserModel> vyo_icon_chooser_model_get_for_icon_theme(GtkIconTheme* icon_theme);
Ref<VyoIconChooserModel> vyo_icon_chooser_model_get_for_widget(GtkWidget* widget);

bool vyo_icon_chooser_model_get_iter_for_icon_name(VyoIconChooserModel* model, GtkTreeIter* iter,
                                                   const char* icon_name);
