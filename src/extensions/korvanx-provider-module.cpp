#include "extensions/korvanx-provider-module.h"

#include "base/kit.h"
#include "vfs/system/korvan-vfs-install-dirs.h"

#include <gmodule.h>

template <> struct Deleter<GModule> : FreedBy<g_module_close> {};

struct KorvanxProviderModule::State : StateOf<KorvanxProviderModule> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    klass->load = method<&State::load>;
    klass->unload = method<&State::unload>;
    install_properties<State>(klass, {{"resident", &State::resident, &State::set_resident}});
  }

  static void plugin_init(KorvanxProviderPluginIface* iface) {
    iface->get_resident = method<&State::is_resident>;
    iface->set_resident = method<&State::set_resident>;
    iface->register_type = [](KorvanxProviderPlugin* plugin, auto... arguments) -> GType {
      return g_type_module_register_type(G_TYPE_MODULE(plugin), arguments...);
    };
    iface->add_interface = [](KorvanxProviderPlugin* plugin, auto... arguments) -> void {
      g_type_module_add_interface(G_TYPE_MODULE(plugin), arguments...);
    };
    iface->register_enum = [](KorvanxProviderPlugin* plugin, auto... arguments) -> GType {
      return g_type_module_register_enum(G_TYPE_MODULE(plugin), arguments...);
    };
    iface->register_flags = [](KorvanxProviderPlugin* plugin, auto... arguments) -> GType {
      return g_type_module_register_flags(G_TYPE_MODULE(plugin), arguments...);
    };
  }

  bool is_resident() const { return resident; }

  void set_resident(bool wanted) {
    if (builtin || resident == wanted)
      return;
    resident = wanted;
    notify("resident");
  }

  bool load() {
    if (!builtin && !open_library())
      return false;
    entry_points.initialize(as<KorvanxProviderPlugin>());
    if (library && resident)
      g_module_make_resident(library.get());
    return true;
  }

  void unload() {
    entry_points.shutdown();
    if (builtin)
      return;
    library.reset();
    entry_points = {};
  }

  bool open_library() {
    const std::string path =
        join_path(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_KORVANXDIR), self->name);
    Owned<GModule> opened =
        own(g_module_open(path.c_str(), GModuleFlags(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL)));
    if (!opened) {
      g_warning("Failed to load plugin `%s': %s", self->name, g_module_error());
      return false;
    }

    const auto find = [&](const char* symbol, auto& function) {
      return g_module_symbol(opened.get(), symbol, reinterpret_cast<gpointer*>(&function));
    };
    KorvanxEntryPoints found{};
    if (!find("korvan_extension_shutdown", found.shutdown) ||
        !find("korvan_extension_initialize", found.initialize) ||
        !find("korvan_extension_list_types", found.list_types)) {
      g_warning("Plugin `%s' lacks required symbols.", self->name);
      return false;
    }
    library = std::move(opened);
    entry_points = found;
    return true;
  }

  Owned<GModule> library;
  bool resident = false;
  bool builtin = false;
  KorvanxEntryPoints entry_points{};
};

GType korvanx_provider_module_get_type() {
  static const GType type = register_type<KorvanxProviderModule>(
      "KorvanxProviderModule", G_TYPE_TYPE_MODULE,
      {{korvanx_provider_plugin_get_type(), KorvanxProviderModule::State::plugin_init}});
  return type;
}

Ref<KorvanxProviderModule> korvanx_provider_module_new(const char* filename) {
  g_return_val_if_fail(filename != nullptr, nullptr);
  g_return_val_if_fail(*filename != '\0', nullptr);
  auto module = adopt(new_object<KorvanxProviderModule>(korvanx_provider_module_get_type()));
  g_type_module_set_name(module, filename);
  return module;
}

Ref<KorvanxProviderModule>
korvanx_provider_module_new_builtin(const KorvanxEntryPoints& entry_points) {
  auto module = adopt(new_object<KorvanxProviderModule>(korvanx_provider_module_get_type()));
  module->state->builtin = true;
  module->state->resident = true;
  module->state->entry_points = entry_points;
  return module;
}

void korvanx_provider_module_list_types(KorvanxProviderModule* module, const GType** types,
                                        gint* n_types) {
  g_return_if_fail(KORVANX_IS_PROVIDER_MODULE(module));
  g_return_if_fail(module->state->entry_points.list_types != nullptr);
  g_return_if_fail(types != nullptr);
  g_return_if_fail(n_types != nullptr);
  module->state->entry_points.list_types(types, n_types);
}
