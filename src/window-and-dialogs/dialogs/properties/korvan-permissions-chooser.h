// KorvanPermissionsChooser: shows and changes a file's group and access rights.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Properties: "file" and "mutable" (read only).
struct KorvanPermissionsChooser : GtkVBox {
  using Class = GtkVBoxClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanPermissionsChooser, korvan_permissions_chooser, KORVAN, PERMISSIONS_CHOOSER)

GtkWidget* korvan_permissions_chooser_new();
