// KorvanxProviderFactory: registers the built-in modules and hands out their shared providers.
#pragma once

#include "base/list.h"
#include "extensions/korvanx-provider-plugin.h"

#include <vector>

struct KorvanxProviderFactory : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanxProviderFactory, korvanx_provider_factory, KORVANX, PROVIDER_FACTORY)

// The plug-ins stand above this library, so the program names them at start-up. They are
// registered, in this order, by the first request for providers.
void korvanx_provider_factory_set_builtins(std::vector<KorvanxEntryPoints> builtins);

// The first call also takes a reference for the process, which release_default() drops at exit.
Ref<KorvanxProviderFactory> korvanx_provider_factory_get_default();
void korvanx_provider_factory_release_default();

// The providers that are of the type or implement it.
RefList<GObject> korvanx_provider_factory_list_providers(KorvanxProviderFactory* factory,
                                                         GType type);

// The same from the default factory, typed:
//   list_providers<KorvanxMenuProvider>(korvanx_menu_provider_get_type())
template <typename Provider> RefList<Provider> list_providers(GType type) {
  const Ref<KorvanxProviderFactory> factory = korvanx_provider_factory_get_default();
  return RefList<Provider>::adopt(korvanx_provider_factory_list_providers(factory, type).release());
}
