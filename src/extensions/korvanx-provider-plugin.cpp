#include "extensions/korvanx-provider-plugin.h"

#include "base/kit.h"

namespace {

void declare(KorvanxProviderPluginIface* iface) {
  g_object_interface_install_property(iface,
                                      g_param_spec_boolean("resident", _("Resident"),
                                                           _("Don't unload the plugin from memory"),
                                                           false, param_readwrite));
}

KorvanxProviderPluginIface* slots_of(KorvanxProviderPlugin* plugin) {
  return interface_of<KorvanxProviderPluginIface>(plugin, korvanx_provider_plugin_get_type());
}

} // namespace

GType korvanx_provider_plugin_get_type() {
  static const GType type = register_interface("KorvanxProviderPlugin", {G_TYPE_OBJECT}, declare);
  return type;
}

bool korvanx_provider_plugin_get_resident(KorvanxProviderPlugin* plugin) {
  g_return_val_if_fail(KORVANX_IS_PROVIDER_PLUGIN(plugin), false);
  return slots_of(plugin)->get_resident(plugin);
}

void korvanx_provider_plugin_set_resident(KorvanxProviderPlugin* plugin, bool resident) {
  g_return_if_fail(KORVANX_IS_PROVIDER_PLUGIN(plugin));
  slots_of(plugin)->set_resident(plugin, resident);
}

GType korvanx_provider_plugin_register_type(KorvanxProviderPlugin* plugin, GType type_parent,
                                            const char* type_name, const GTypeInfo* type_info,
                                            GTypeFlags type_flags) {
  g_return_val_if_fail(KORVANX_IS_PROVIDER_PLUGIN(plugin), G_TYPE_INVALID);
  g_return_val_if_fail(G_TYPE_IS_DERIVABLE(type_parent), G_TYPE_INVALID);
  g_return_val_if_fail(type_name != nullptr && *type_name != '\0', G_TYPE_INVALID);
  g_return_val_if_fail(type_info != nullptr, G_TYPE_INVALID);
  return slots_of(plugin)->register_type(plugin, type_parent, type_name, type_info, type_flags);
}

void korvanx_provider_plugin_add_interface(KorvanxProviderPlugin* plugin, GType instance_type,
                                           GType interface_type,
                                           const GInterfaceInfo* interface_info) {
  g_return_if_fail(KORVANX_IS_PROVIDER_PLUGIN(plugin));
  g_return_if_fail(G_TYPE_IS_INTERFACE(interface_type));
  g_return_if_fail(interface_info != nullptr);
  slots_of(plugin)->add_interface(plugin, instance_type, interface_type, interface_info);
}

GType korvanx_provider_plugin_register_enum(KorvanxProviderPlugin* plugin, const char* name,
                                            const GEnumValue* const_static_values) {
  g_return_val_if_fail(KORVANX_IS_PROVIDER_PLUGIN(plugin), G_TYPE_INVALID);
  g_return_val_if_fail(name != nullptr && *name != '\0', G_TYPE_INVALID);
  g_return_val_if_fail(const_static_values != nullptr, G_TYPE_INVALID);
  return slots_of(plugin)->register_enum(plugin, name, const_static_values);
}

GType korvanx_provider_plugin_register_flags(KorvanxProviderPlugin* plugin, const char* name,
                                             const GFlagsValue* const_static_values) {
  g_return_val_if_fail(KORVANX_IS_PROVIDER_PLUGIN(plugin), G_TYPE_INVALID);
  g_return_val_if_fail(name != nullptr && *name != '\0', G_TYPE_INVALID);
  g_return_val_if_fail(const_static_values != nullptr, G_TYPE_INVALID);
  return slots_of(plugin)->register_flags(plugin, name, const_static_values);
}
