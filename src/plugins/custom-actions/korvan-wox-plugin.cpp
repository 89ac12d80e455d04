#include "plugins/custom-actions/korvan-wox-plugin.h"

#include "plugins/custom-actions/korvan-wox-chooser.h"
#include "plugins/custom-actions/korvan-wox-editor.h"
#include "plugins/custom-actions/korvan-wox-model.h"
#include "plugins/custom-actions/korvan-wox-provider.h"

void korvan_wox_extension_initialize(KorvanxProviderPlugin* plugin) {
  korvan_wox_chooser_register_type(plugin);
  korvan_wox_editor_register_type(plugin);
  korvan_wox_model_register_type(plugin);
  korvan_wox_provider_register_type(plugin);
}

void korvan_wox_extension_shutdown() {}

void korvan_wox_extension_list_types(const GType** types, int* n_types) {
  static const GType provider_type = korvan_wox_provider_get_type();
  *types = &provider_type;
  *n_types = 1;
}
