// KorvanWoxProvider: puts the custom actions into the menus, and runs them.
#pragma once

#include "extensions/korvanx-provider-plugin.h"

// Implements KorvanxMenuProvider and KorvanxPreferencesProvider.
struct KorvanWoxProvider : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanWoxProvider, korvan_wox_provider, KORVAN_WOX, PROVIDER)

void korvan_wox_provider_register_type(KorvanxProviderPlugin* plugin);
