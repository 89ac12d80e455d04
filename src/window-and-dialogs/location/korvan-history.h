// KorvanHistory: the folders that a window has visited, behind the actions "back" and "forward".
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Implements KorvanNavigator. Property: "action-group", the group that holds its two actions.
struct KorvanHistory : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanHistory, korvan_history, KORVAN, HISTORY)

Ref<KorvanHistory> korvan_history_new(GtkActionGroup* action_group);
