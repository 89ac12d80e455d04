// Small additions to the toolkit.
#pragma once

#include "widgets/kit/toolkit.h"

template <typename T> Ref<T> vyo_gtk_object_ref_sink(T* object) {
  g_return_val_if_fail(G_IS_OBJECT(object), nullptr);
  return sink(object);
}

// Keeps the widget until the main loop is next idle, and destroys it then.
void vyo_vyo_object_destroy_later(gpointer object);

// Activates the action of the radio group that has this value; without one, none is active.
void vyo_gtk_radio_action_set_current_value(GtkRadioAction* action, int value);

// Makes a widget believe that it got or lost the focus.
void vyo_widget_send_focus_change(GtkWidget* widget, bool in);

void vyo_gtk_file_chooser_add_thumbnail_preview(GtkFileChooser* chooser);
