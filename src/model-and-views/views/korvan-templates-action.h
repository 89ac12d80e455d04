// KorvanTemplatesAction: an action whose menu items list the user's document templates.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Signals: "create-empty-file", and "create-template" with the template's KorvanVfsInfo.
struct KorvanTemplatesAction : GtkAction {
  using Class = GtkActionClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanTemplatesAction, korvan_templates_action, KORVAN, TEMPLATES_ACTION)

Ref<GtkAction> korvan_templates_action_new(const char* name, const char* label);
