/*
 * Registers an abstract GtkDialog type whose class set-up adds closing by Control+W, so derived
 * dialogs inherit it and the base itself cannot be instantiated.
 */
#include "window-and-dialogs/dialogs/korvan-abstract-dialog.h"

#include "base/kit.h"
#include "widgets/kit/dialog-closing.h"

struct KorvanAbstractDialog::State : StateOf<KorvanAbstractDialog> {
  using StateOf::StateOf;

  static void class_init(Class* klass) { close_on_control_w(klass); }
};

GType korvan_abstract_dialog_get_type() {
  static const GType type = register_type<KorvanAbstractDialog>(
      "KorvanAbstractDialog", GTK_TYPE_DIALOG, {}, G_TYPE_FLAG_ABSTRACT);
  return type;
}
