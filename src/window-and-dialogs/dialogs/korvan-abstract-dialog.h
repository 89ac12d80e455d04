// KorvanAbstractDialog: the base of the program's dialogs. Control+W closes them.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct KorvanAbstractDialog : GtkDialog {
  using Class = GtkDialogClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanAbstractDialog, korvan_abstract_dialog, KORVAN, ABSTRACT_DIALOG)
