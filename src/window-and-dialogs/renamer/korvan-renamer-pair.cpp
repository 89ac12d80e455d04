/*
 * Registers the pair as a GLib boxed type, whose copies are new heap objects that the free
 * function deletes again.
 */
#include "window-and-dialogs/renamer/korvan-renamer-pair.h"

GType korvan_renamer_pair_get_type() {
  const auto copy = [](gpointer pair) -> gpointer {
    return new KorvanRenamerPair(*static_cast<KorvanRenamerPair*>(pair));
  };
  static const GType type = g_boxed_type_register_static("KorvanRenamerPair", GBoxedCopyFunc{copy},
                                                         delete_data<KorvanRenamerPair>);
  return type;
}
