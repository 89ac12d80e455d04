#include "plugins/builtin-plugins.h"

#include "extensions/korvanx-provider-factory.h"
#include "plugins/custom-actions/korvan-wox-plugin.h"
#include "plugins/property-pages/korvan-yil-plugin.h"
#include "plugins/renamers/korvan-zub-plugin.h"

void register_builtin_plugins() {
  korvanx_provider_factory_set_builtins({
      {korvan_wox_extension_initialize, korvan_wox_extension_shutdown,
       korvan_wox_extension_list_types},
      {korvan_yil_extension_initialize, korvan_yil_extension_shutdown,
       korvan_yil_extension_list_types},
      {korvan_zub_extension_initialize, korvan_zub_extension_shutdown,
       korvan_zub_extension_list_types},
  });
}
