#include "plugins/renamers/korvan-zub-plugin.h"

#include "extensions/korvanx-providers.h"
#include "plugins/renamers/korvan-zub-case-renamer.h"
#include "plugins/renamers/korvan-zub-date-renamer.h"
#include "plugins/renamers/korvan-zub-insert-renamer.h"
#include "plugins/renamers/korvan-zub-number-renamer.h"
#include "plugins/renamers/korvan-zub-remove-renamer.h"
#include "plugins/renamers/korvan-zub-replace-renamer.h"

namespace {

struct KorvanZubProvider : GObject {
  using Class = GObjectClass;
  struct State : StateOf<KorvanZubProvider> {
    using StateOf::StateOf;
  };
  State* state;
};

GType provider_type;

GList* get_renamers(KorvanxRenamerProvider*) {
  ShallowList<GtkWidget> renamers;
  for (GtkWidget* renamer : {korvan_zub_date_renamer_new(), korvan_zub_case_renamer_new(),
                             korvan_zub_insert_renamer_new(), korvan_zub_number_renamer_new(),
                             korvan_zub_remove_renamer_new(), korvan_zub_replace_renamer_new()})
    renamers.adopt_back(renamer);
  return renamers.release();
}

void fill_renamer_provider(KorvanxRenamerProviderIface* slots) {
  slots->get_renamers = get_renamers;
}

} // namespace

void korvan_zub_extension_initialize(KorvanxProviderPlugin* plugin) {
  korvan_zub_register_enum_types(plugin);
  korvan_zub_case_renamer_register_type(plugin);
  korvan_zub_insert_renamer_register_type(plugin);
  korvan_zub_number_renamer_register_type(plugin);
  provider_type = register_plugin_type<KorvanZubProvider>(
      plugin, "KorvanZubProvider", G_TYPE_OBJECT,
      {{korvanx_renamer_provider_get_type(), fill_renamer_provider}});
  korvan_zub_remove_renamer_register_type(plugin);
  korvan_zub_replace_renamer_register_type(plugin);
  korvan_zub_date_renamer_register_type(plugin);
}

void korvan_zub_extension_shutdown() {}

void korvan_zub_extension_list_types(const GType** types, int* n_types) {
  *types = &provider_type;
  *n_types = 1;
}
