// VyoIconChooserDialog: picks an icon of the theme, or an image file.
#pragma once

#include "base/object.h"
#include "base/text.h"
#include "widgets/kit/toolkit.h"

struct VyoIconChooserDialog : GtkDialog {
  using Class = GtkDialogClass;
  struct State;
  State* state;
};
DECLARE_TYPE(VyoIconChooserDialog, vyo_icon_chooser_dialog, VYO, ICON_CHOOSER_DIALOG)

// The buttons are pairs of text and response, up to a null text.
GtkWidget* vyo_icon_chooser_dialog_new(const char* title, GtkWindow* parent,
                                       const char* first_button_text, ...);

// An icon is a theme name or an absolute file name.
OptionalText vyo_icon_chooser_dialog_get_icon(VyoIconChooserDialog* icon_chooser_dialog);
bool vyo_icon_chooser_dialog_set_icon(VyoIconChooserDialog* icon_chooser_dialog, const char* icon);
