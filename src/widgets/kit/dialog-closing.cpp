#include "widgets/kit/dialog-closing.h"

#include "widgets/vyo-compat.h"

static void send_delete_event(GtkDialog* dialog) {
  GtkWidget* widget = GTK_WIDGET(dialog);
  if (!vyo_compat_widget_get_realized(widget))
    return;
  const Owned<GdkEvent> event = own(gdk_event_new(GDK_DELETE));
  event->any.window = share(vyo_compat_widget_get_window(widget)).release();
  event->any.send_event = TRUE;
  gtk_main_do_event(event.get());
}

void close_on_control_w(GtkDialogClass* klass) {
  klass->close = send_delete_event;

  GtkBindingSet* keys = gtk_binding_set_by_class(klass);
  for (const guint key : {GDK_w, GDK_W})
    gtk_binding_entry_add_signal(keys, key, GDK_CONTROL_MASK, "close", 0);
}

void add_dialog_buttons(GtkDialog* dialog, const char* first_text, va_list rest) {
  for (const char* text = first_text; text; text = va_arg(rest, const char*))
    gtk_dialog_add_button(dialog, text, va_arg(rest, int));
}
