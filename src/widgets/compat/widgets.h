// Widgets, dialogs, entries and adjustments.
#pragma once

#include "base/value.h"
#include "widgets/kit/toolkit.h"

inline GtkStateType vyo_compat_widget_get_state(GtkWidget* widget) {
  return gtk_widget_get_state(widget);
}

inline bool vyo_compat_widget_has_focus(GtkWidget* widget) {
  return gtk_widget_has_focus(widget);
}

inline bool vyo_compat_widget_get_mapped(GtkWidget* widget) {
  return gtk_widget_get_mapped(widget);
}

inline bool vyo_compat_widget_get_visible(GtkWidget* widget) {
  return gtk_widget_get_visible(widget);
}

inline bool vyo_compat_widget_get_realized(GtkWidget* widget) {
  return gtk_widget_get_realized(widget);
}

inline bool vyo_compat_widget_is_toplevel(GtkWidget* widget) {
  return gtk_widget_is_toplevel(widget);
}

inline bool vyo_compat_widget_get_sensitive(GtkWidget* widget) {
  return gtk_widget_get_sensitive(widget);
}

inline bool vyo_compat_widget_is_sensitive(GtkWidget* widget) {
  return gtk_widget_is_sensitive(widget);
}

inline void vyo_compat_widget_set_has_window(GtkWidget* widget, bool has_window) {
  gtk_widget_set_has_window(widget, has_window);
}

inline void vyo_compat_widget_set_realized(GtkWidget* widget, bool realized) {
  gtk_widget_set_realized(widget, realized);
}

inline void vyo_compat_widget_set_can_focus(GtkWidget* widget, bool can_focus) {
  gtk_widget_set_can_focus(widget, can_focus);
}

inline GtkStyle* vyo_compat_widget_get_style(GtkWidget* widget) {
  return gtk_widget_get_style(widget);
}

inline void vyo_compat_widget_set_style(GtkWidget* widget, GtkStyle* style) {
  gtk_widget_set_style(widget, style);
}

inline GdkWindow* vyo_compat_widget_get_window(GtkWidget* widget) {
  return gtk_widget_get_window(widget);
}

inline void vyo_compat_widget_set_window(GtkWidget* widget, GdkWindow* window) {
  gtk_widget_set_window(widget, window);
}

inline GtkAllocation vyo_compat_widget_get_allocation(GtkWidget* widget) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  return allocation;
}

inline void vyo_compat_widget_set_allocation(GtkWidget* widget, GtkAllocation allocation) {
  gtk_widget_set_allocation(widget, &allocation);
}

inline void vyo_compat_widget_size_request(GtkWidget* widget, GtkRequisition* requisition) {
  gtk_widget_size_request(widget, requisition);
}

inline int vyo_compat_widget_get_child_requisition_width(GtkWidget* widget) {
  GtkRequisition requisition;
  gtk_widget_get_child_requisition(widget, &requisition);
  return requisition.width;
}

inline void vyo_compat_widget_class_set_size_request(GtkWidgetClass* klass,
                                                     void (*handler)(GtkWidget*, GtkRequisition*)) {
  klass->size_request = handler;
}

inline GtkWindowGroup* vyo_compat_window_get_group(GtkWindow* window) {
  return gtk_window_get_group(window);
}

inline void vyo_compat_object_destroy(GtkWidget* widget) {
  gtk_widget_destroy(widget);
}

// An idle callback: destroys the widget and drops one reference.
inline gboolean vyo_compat_object_destroy_idle(gpointer widget) {
  gtk_widget_destroy(adopt(GTK_WIDGET(widget)).get());
  return G_SOURCE_REMOVE;
}

inline GtkWidget* vyo_compat_dialog_get_content_area(GtkDialog* dialog) {
  return gtk_dialog_get_content_area(dialog);
}

inline GtkWidget* vyo_compat_dialog_get_action_area(GtkDialog* dialog) {
  return gtk_dialog_get_action_area(dialog);
}

inline guint vyo_compat_entry_get_text_length(GtkEntry* entry) {
  return gtk_entry_buffer_get_length(gtk_entry_get_buffer(entry));
}

inline GdkWindow* vyo_compat_entry_get_text_window(GtkEntry* entry) {
  return gtk_entry_get_text_window(entry);
}

inline bool vyo_compat_entry_get_editing_canceled(GtkEntry* entry) {
  return get_property<bool>(entry, "editing-canceled");
}

// Tooltips belong to their widgets, so there is no group object.
inline GtkTooltips* vyo_compat_tooltips_new() {
  return nullptr;
}

inline void vyo_compat_tooltips_set_tip(GtkTooltips*, GtkWidget* widget, const char* text,
                                        const char*) {
  gtk_widget_set_tooltip_text(widget, text);
}

inline void vyo_compat_tooltips_sink(GtkTooltips*) {}
inline void vyo_compat_tooltips_unref(GtkTooltips*) {}

inline double vyo_compat_adjustment_get_value(GtkAdjustment* adjustment) {
  return gtk_adjustment_get_value(adjustment);
}

inline double vyo_compat_adjustment_get_lower(GtkAdjustment* adjustment) {
  return gtk_adjustment_get_lower(adjustment);
}

inline double vyo_compat_adjustment_get_upper(GtkAdjustment* adjustment) {
  return gtk_adjustment_get_upper(adjustment);
}

inline double vyo_compat_adjustment_get_page_size(GtkAdjustment* adjustment) {
  return gtk_adjustment_get_page_size(adjustment);
}

inline void vyo_compat_adjustment_set_value(GtkAdjustment* adjustment, double value) {
  gtk_adjustment_set_value(adjustment, value);
}

inline void vyo_compat_adjustment_set_lower(GtkAdjustment* adjustment, double value) {
  gtk_adjustment_set_lower(adjustment, value);
}

inline void vyo_compat_adjustment_set_upper(GtkAdjustment* adjustment, double value) {
  gtk_adjustment_set_upper(adjustment, value);
}

inline void vyo_compat_adjustment_set_page_size(GtkAdjustment* adjustment, double value) {
  gtk_adjustment_set_page_size(adjustment, value);
}

inline void vyo_compat_adjustment_set_page_increment(GtkAdjustment* adjustment, double value) {
  gtk_adjustment_set_page_increment(adjustment, value);
}

inline void vyo_compat_adjustment_set_step_increment(GtkAdjustment* adjustment, double value) {
  gtk_adjustment_set_step_increment(adjustment, value);
}
