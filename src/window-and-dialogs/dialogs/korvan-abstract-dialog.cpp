#include "window-and-dialogs/dialogs/korvan-abstract-dialog.h"

#include "base/kit.h"

struct KorvanAbstractDialog::State : StateOf<KorvanAbstractDialog> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    klass->close = method<&State::close>;

    GtkBindingSet* keys = gtk_binding_set_by_class(klass);
    for (const guint key : {GDK_w, GDK_W})
      gtk_binding_entry_add_signal(keys, key, GDK_CONTROL_MASK, "close", 0);
  }

  // A key closes the dialog by the same road as the window manager does.
  void close() const {
    if (!gtk_widget_get_realized(as<GtkWidget>()))
      return;
    const Owned<GdkEvent> event = own(gdk_event_new(GDK_DELETE));
    event->any.window = share(gtk_widget_get_window(as<GtkWidget>())).release();
    event->any.send_event = TRUE;
    gtk_main_do_event(event.get());
  }
};

GType korvan_abstract_dialog_get_type() {
  static const GType type = register_type<KorvanAbstractDialog>(
      "KorvanAbstractDialog", GTK_TYPE_DIALOG, {}, G_TYPE_FLAG_ABSTRACT);
  return type;
}
