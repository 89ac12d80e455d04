// KorvanxProviderPlugin: the interface through which a module registers its types.
#pragma once

#include "base/object.h"

// Property: "resident".
struct KorvanxProviderPlugin;
DECLARE_TYPE(KorvanxProviderPlugin, korvanx_provider_plugin, KORVANX, PROVIDER_PLUGIN)

struct KorvanxProviderPluginIface : GTypeInterface {
  gboolean (*get_resident)(KorvanxProviderPlugin* plugin);
  void (*set_resident)(KorvanxProviderPlugin* plugin, gboolean resident);
  GType (*register_type)(KorvanxProviderPlugin* plugin, GType type_parent, const char* type_name,
                         const GTypeInfo* type_info, GTypeFlags type_flags);
  void (*add_interface)(KorvanxProviderPlugin* plugin, GType instance_type, GType interface_type,
                        const GInterfaceInfo* interface_info);
  GType (*register_enum)(KorvanxProviderPlugin* plugin, const char* name,
                         const GEnumValue* const_static_values);
  GType (*register_flags)(KorvanxProviderPlugin* plugin, const char* name,
                          const GFlagsValue* const_static_values);
};

// What a module consists of. A loadable one exports the three functions with C linkage as
// korvan_extension_initialize, korvan_extension_shutdown and korvan_extension_list_types.
struct KorvanxEntryPoints {
  void (*initialize)(KorvanxProviderPlugin* plugin);
  void (*shutdown)();
  void (*list_types)(const GType** types, gint* n_types);
};

// A resident module stays in memory once it is loaded.
bool korvanx_provider_plugin_get_resident(KorvanxProviderPlugin* plugin);
void korvanx_provider_plugin_set_resident(KorvanxProviderPlugin* plugin, bool resident);

GType korvanx_provider_plugin_register_type(KorvanxProviderPlugin* plugin, GType type_parent,
                                            const char* type_name, const GTypeInfo* type_info,
                                            GTypeFlags type_flags);
void korvanx_provider_plugin_add_interface(KorvanxProviderPlugin* plugin, GType instance_type,
                                           GType interface_type,
                                           const GInterfaceInfo* interface_info);
GType korvanx_provider_plugin_register_enum(KorvanxProviderPlugin* plugin, const char* name,
                                            const GEnumValue* const_static_values);
GType korvanx_provider_plugin_register_flags(KorvanxProviderPlugin* plugin, const char* name,
                                             const GFlagsValue* const_static_values);

// register_type() for a type that belongs to a module.
template <typename T>
GType register_plugin_type(KorvanxProviderPlugin* plugin, const char* name, GType parent,
                           std::initializer_list<Implements> interfaces = {},
                           GTypeFlags flags = GTypeFlags(0)) {
  using Lifecycle = object_detail::Lifecycle<T>;
  GTypeInfo info{};
  info.class_size = sizeof(typename T::Class);
  info.class_init = Lifecycle::class_init;
  info.instance_size = sizeof(T);
  info.instance_init = Lifecycle::instance_init;
  // A dynamic type gets its private area in class-init, which turns this size into an offset.
  Lifecycle::state_offset = sizeof(typename T::State);

  const GType type = korvanx_provider_plugin_register_type(plugin, parent, name, &info, flags);
  for (const Implements& implemented : interfaces) {
    const GInterfaceInfo slots{implemented.init, nullptr, nullptr};
    korvanx_provider_plugin_add_interface(plugin, type, implemented.type, &slots);
  }
  return type;
}
