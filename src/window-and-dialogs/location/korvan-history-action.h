// KorvanHistoryAction: an action whose toolbar button has a drop-down menu.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Signal: "show-menu" (GtkMenu*), to fill a new menu just before it drops down.
struct KorvanHistoryAction : GtkAction {
  using Class = GtkActionClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanHistoryAction, korvan_history_action, KORVAN, HISTORY_ACTION)

// It starts out insensitive.
Ref<GtkAction> korvan_history_action_new(const char* name, const char* label, const char* tooltip,
                                         const char* stock_id);
