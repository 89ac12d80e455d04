#include "widgets/vyo-gtk-extensions.h"

#include "base/kit.h"
#include "widgets/icon-chooser/vyo-thumbnail-preview.h"
#include "widgets/vyo-compat.h"

#define VYO_IS_OBJECT GTK_IS_WIDGET

void vyo_vyo_object_destroy_later(gpointer object) {
  g_return_if_fail(VYO_IS_OBJECT(object));
  g_idle_add_full(G_PRIORITY_HIGH, vyo_compat_object_destroy_idle, g_object_ref_sink(object),
                  nullptr);
}

void vyo_gtk_radio_action_set_current_value(GtkRadioAction* action, int value) {
  g_return_if_fail(GTK_IS_RADIO_ACTION(action));

  for (GSList* link = gtk_radio_action_get_group(action); link; link = link->next) {
    if (get_property<int>(link->data, "value") == value)
      return gtk_toggle_action_set_active(GTK_TOGGLE_ACTION(link->data), TRUE);
  }

  // A radio group keeps one action active, whatever it is told, so a stand-in takes that part
  // and then leaves the group.
  const Ref<GtkRadioAction> stand_in =
      adopt(gtk_radio_action_new("vyo-no-value", nullptr, nullptr, nullptr, value));
  gtk_radio_action_set_group(stand_in, gtk_radio_action_get_group(action));
  gtk_toggle_action_set_active(GTK_TOGGLE_ACTION(stand_in.get()), TRUE);
  gtk_radio_action_set_group(stand_in, nullptr);
}

void vyo_widget_send_focus_change(GtkWidget* widget, bool in) {
  const Owned<GdkEvent> event(gdk_event_new(GDK_FOCUS_CHANGE));
  event->focus_change.window = share(vyo_compat_widget_get_window(widget)).release();
  event->focus_change.in = in;
  gtk_widget_send_focus_change(widget, event.get());
}

void vyo_gtk_file_chooser_add_thumbnail_preview(GtkFileChooser* chooser) {
  g_return_if_fail(GTK_IS_FILE_CHOOSER(chooser));

  GtkWidget* preview = vyo_thumbnail_preview_new();
  gtk_file_chooser_set_preview_widget(chooser, preview);
  gtk_file_chooser_set_preview_widget_active(chooser, TRUE);
  gtk_file_chooser_set_use_preview_label(chooser, FALSE);
  gtk_widget_show(preview);

  const auto update = [chooser, preview] {
    Owned<char> uri(gtk_file_chooser_get_preview_uri(chooser));
    if (!uri)
      uri.reset(gtk_file_chooser_get_uri(chooser));
    vyo_thumbnail_preview_set_uri(VYO_THUMBNAIL_PREVIEW(preview), uri.get());
  };
  attach_data(preview, "vyo-preview-update", connect_signal(chooser, "update-preview", update));
  update();
}
