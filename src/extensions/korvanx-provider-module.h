// KorvanxProviderModule: the type module of one extension, built in or loaded from a file.
#pragma once

#include "extensions/korvanx-provider-plugin.h"

// Implements KorvanxProviderPlugin. Like every GTypeModule, one that has registered types must
// never be finalised.
struct KorvanxProviderModule : GTypeModule {
  using Class = GTypeModuleClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanxProviderModule, korvanx_provider_module, KORVANX, PROVIDER_MODULE)

// For a shared object in the extension module directory, which is opened on first use.
Ref<KorvanxProviderModule> korvanx_provider_module_new(const char* filename);
Ref<KorvanxProviderModule>
korvanx_provider_module_new_builtin(const KorvanxEntryPoints& entry_points);

// The module's provider types. The module must be in use.
void korvanx_provider_module_list_types(KorvanxProviderModule* module, const GType** types,
                                        gint* n_types);
