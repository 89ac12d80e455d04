// A loadable extension: a menu provider that offers one action per selected file.
#include "extensions/korvanx-provider-plugin.h"
#include "extensions/korvanx-providers.h"

namespace {

// Filled in by the initialize function, which therefore has to run before the type is listed. It
// is static because list_types hands out its address, which stays valid only while the module is
// loaded.
GType provider_type;

GList* get_file_actions(KorvanxMenuProvider*, GtkWidget*, GList* files) {
  GList* actions = nullptr;
  // Appending keeps the actions in the order of the files. The caller receives the list along with
  // the new actions.
  for (auto* file : ListView<KorvanxFileInfo>(files))
    actions = g_list_append(actions, gtk_action_new(korvanx_file_info_get_name(file).c_str(),
                                                    nullptr, nullptr, nullptr));
  return actions;
}

struct Greeter : GObject {
  using Class = GObjectClass;
  struct State : StateOf<Greeter> {
    using StateOf::StateOf;
  };
  State* state;
};

void menu_provider_init(KorvanxMenuProviderIface* iface) {
  iface->get_file_actions = get_file_actions;
}

} // namespace

extern "C" {

G_MODULE_EXPORT void korvan_extension_initialize(KorvanxProviderPlugin* plugin) {
  provider_type = register_plugin_type<Greeter>(
      plugin, "Greeter", G_TYPE_OBJECT, {{korvanx_menu_provider_get_type(), menu_provider_init}});
}

G_MODULE_EXPORT void korvan_extension_shutdown() {
  // Leaves a mark in the environment of the process, which can still be read after the module and
  // its variables have been unloaded.
  g_setenv("GREETER_SHUT_DOWN", "1", TRUE);
}

G_MODULE_EXPORT void korvan_extension_list_types(const GType** types, int* n_types) {
  *types = &provider_type;
  *n_types = 1;
}
}
