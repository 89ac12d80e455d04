// KorvanTrashAction: the action "open-trash", whose icon tells whether the trash holds anything.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct KorvanTrashAction : GtkAction {
  using Class = GtkActionClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanTrashAction, korvan_trash_action, KORVAN, TRASH_ACTION)

Ref<GtkAction> korvan_trash_action_new();
