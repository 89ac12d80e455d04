// ZelkTitledDialog: a dialog under a heading that mirrors its icon and its title.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Property: "subtitle".
struct ZelkTitledDialog : GtkDialog {
  using Class = GtkDialogClass;
  struct State;
  State* state;
};
DECLARE_TYPE(ZelkTitledDialog, zelk_titled_dialog, ZELK, TITLED_DIALOG)

GtkWidget* zelk_titled_dialog_new();
GtkWidget* zelk_titled_dialog_new_with_buttons(const char* title, GtkWindow* parent,
                                               GtkDialogFlags flags, const char* first_button_text,
                                               ...);

const char* zelk_titled_dialog_get_subtitle(ZelkTitledDialog* titled_dialog);
void zelk_titled_dialog_set_subtitle(ZelkTitledDialog* titled_dialog, const char* subtitle);
