#include "extensions/korvanx-provider-factory.h"

#include "base/kit.h"
#include "extensions/korvanx-provider-module.h"

namespace {

// Types cannot be unregistered, so this belongs to the process and not to a factory.
struct Registry {
  std::vector<KorvanxEntryPoints> waiting;
  std::vector<KorvanxProviderModule*> modules;
  std::vector<GType> provider_types;
};

Registry& registry() {
  static Registry& instance = *new Registry;
  return instance;
}

// A plain pointer, since it must not be released while statics are torn down.
KorvanxProviderFactory* process_reference = nullptr;

void korvanx_provider_factory_add_builtin(const KorvanxEntryPoints& entry_points) {
  Ref<KorvanxProviderModule> module = korvanx_provider_module_new_builtin(entry_points);
  if (!g_type_module_use(module))
    return;

  const GType* types = nullptr;
  gint count = 0;
  korvanx_provider_module_list_types(module, &types, &count);
  registry().provider_types.insert(registry().provider_types.end(), types, types + count);
  registry().modules.push_back(module.release());
}

} // namespace

struct KorvanxProviderFactory::State : StateOf<KorvanxProviderFactory> {
  explicit State(KorvanxProviderFactory* factory) : StateOf(factory) {
    process_reference = share(factory).release();
  }

  GObject* provider_of(GType type) {
    Ref<GObject>& provider = providers[type];
    if (!provider)
      provider = adopt(new_object<GObject>(type));
    return provider;
  }

  std::unordered_map<GType, Ref<GObject>> providers;
};

GType korvanx_provider_factory_get_type() {
  static const GType type =
      register_type<KorvanxProviderFactory>("KorvanxProviderFactory", G_TYPE_OBJECT);
  return type;
}

void korvanx_provider_factory_set_builtins(std::vector<KorvanxEntryPoints> builtins) {
  registry().waiting = std::move(builtins);
}

Ref<KorvanxProviderFactory> korvanx_provider_factory_get_default() {
  return shared_instance<KorvanxProviderFactory>(korvanx_provider_factory_get_type());
}

void korvanx_provider_factory_release_default() {
  adopt(std::exchange(process_reference, nullptr)).reset();
}

RefList<GObject> korvanx_provider_factory_list_providers(KorvanxProviderFactory* factory,
                                                         GType type) {
  g_return_val_if_fail(KORVANX_IS_PROVIDER_FACTORY(factory), RefList<GObject>());
  for (const KorvanxEntryPoints& builtin : std::exchange(registry().waiting, {}))
    korvanx_provider_factory_add_builtin(builtin);

  RefList<GObject> providers;
  for (const GType provider_type : registry().provider_types)
    if (g_type_is_a(provider_type, type))
      providers.push_back(factory->state->provider_of(provider_type));
  return providers;
}
