#include "widgets/kit/forms.h"

#include "base/i18n.h"
#include "base/signal.h"

GtkWidget* shown(gpointer widget) {
  gtk_widget_show(GTK_WIDGET(widget));
  return GTK_WIDGET(widget);
}

GtkWidget* with_tooltip(GtkWidget* widget, const char* tooltip) {
  gtk_widget_set_tooltip_text(widget, tooltip);
  return widget;
}

GtkWidget* with_border(GtkWidget* container, guint border) {
  gtk_container_set_border_width(GTK_CONTAINER(container), border);
  return container;
}

GtkWidget* aligned(GtkWidget* misc, float xalign, float yalign) {
  gtk_misc_set_alignment(GTK_MISC(misc), xalign, yalign);
  return misc;
}

GtkWidget* aligned_label(const char* text, float xalign) {
  return aligned(shown(gtk_label_new(text)), xalign);
}

GtkWidget* bold_label(const char* text, float xalign) {
  const Ref<PangoAttrList> bold = adopt(pango_attr_list_new());
  pango_attr_list_insert(bold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  return aligned(styled_label(text, bold), xalign);
}

GtkWidget* styled_label(const char* text, PangoAttrList* attributes) {
  GtkWidget* label = aligned_label(text);
  gtk_label_set_attributes(GTK_LABEL(label), attributes);
  return label;
}

GtkWidget* selectable_label(PangoEllipsizeMode ellipsize) {
  GtkWidget* label = aligned_label("");
  gtk_label_set_selectable(GTK_LABEL(label), true);
  gtk_label_set_ellipsize(GTK_LABEL(label), ellipsize);
  return label;
}

GtkWidget* mnemonic_label(const char* text, GtkWidget* target, float xalign) {
  GtkWidget* label = aligned(shown(gtk_label_new_with_mnemonic(text)), xalign);
  gtk_label_set_mnemonic_widget(GTK_LABEL(label), target);
  set_label_for(label, target);
  return label;
}

void set_label_for(GtkWidget* label, GtkWidget* target) {
  atk_object_add_relationship(gtk_widget_get_accessible(label), ATK_RELATION_LABEL_FOR,
                              gtk_widget_get_accessible(target));
}

GtkWidget* stock_image(const char* stock_id, GtkIconSize size) {
  return shown(gtk_image_new_from_stock(stock_id, size));
}

GtkWidget* image_button(const char* stock_id, GtkIconSize size, const char* tooltip,
                        std::function<void()> clicked) {
  GtkWidget* button = containing(gtk_button_new(), stock_image(stock_id, size));
  on_signal(button, "clicked", [clicked = std::move(clicked)] { clicked(); });
  return with_tooltip(button, tooltip);
}

GtkWidget* check_button(const char* mnemonic, const char* tooltip) {
  return with_tooltip(shown(gtk_check_button_new_with_mnemonic(mnemonic)), tooltip);
}

GtkWidget* dialog_entry(const char* tooltip) {
  GtkWidget* entry = shown(gtk_entry_new());
  gtk_entry_set_activates_default(GTK_ENTRY(entry), true);
  return with_tooltip(entry, tooltip);
}

GtkWidget* enum_combo_box(GType enum_type) {
  GtkWidget* combo = shown(gtk_combo_box_text_new());
  auto* values = static_cast<GEnumClass*>(g_type_class_ref(enum_type));
  const ScopeExit release([values] { g_type_class_unref(values); });
  for (guint i = 0; i < values->n_values; ++i)
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), _(values->values[i].value_nick));
  return combo;
}

GtkWidget* spacer(int height) {
  GtkWidget* space = shown(gtk_alignment_new(0, 0, 0, 0));
  gtk_widget_set_size_request(space, -1, height);
  return space;
}

Packed expanding(Packed child) {
  child.expand = true;
  return child;
}

Packed at_end(Packed child) {
  child.at_end = true;
  return child;
}

void pack(gpointer box, std::initializer_list<Packed> children) {
  for (const Packed& child : children) {
    const auto add = child.at_end ? gtk_box_pack_end : gtk_box_pack_start;
    add(GTK_BOX(box), child.widget, child.expand, child.expand, 0);
  }
}

GtkWidget* hbox(int spacing, std::initializer_list<Packed> children) {
  GtkWidget* box = shown(gtk_hbox_new(false, spacing));
  pack(box, children);
  return box;
}

GtkWidget* vbox(int spacing, std::initializer_list<Packed> children) {
  GtkWidget* box = shown(gtk_vbox_new(false, spacing));
  pack(box, children);
  return box;
}

GtkWidget* containing(GtkWidget* container, GtkWidget* child) {
  gtk_container_add(GTK_CONTAINER(container), child);
  return shown(container);
}

GtkWidget* indented(GtkWidget* child, guint pixels) {
  GtkWidget* alignment = gtk_alignment_new(0, 0, 1, 1);
  gtk_alignment_set_padding(GTK_ALIGNMENT(alignment), 0, 0, pixels, 0);
  return containing(alignment, child);
}

GtkWidget* scrolled(GtkWidget* child, GtkShadowType shadow) {
  GtkWidget* window = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(window), GTK_POLICY_AUTOMATIC,
                                 GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(window), shadow);
  return containing(window, child);
}

GtkWidget* titled_frame(const char* title, GtkWidget* child) {
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_NONE);
  gtk_frame_set_label_widget(GTK_FRAME(frame), bold_label(title));
  return containing(frame, child);
}

FormTable::FormTable(guint row_spacing, guint padding)
    : table_(shown(gtk_table_new(1, 2, false))), padding_(padding) {
  gtk_table_set_col_spacings(GTK_TABLE(table_), column_spacing);
  gtk_table_set_row_spacings(GTK_TABLE(table_), row_spacing);
}

void FormTable::add_row(std::initializer_list<GtkWidget*> cells) {
  guint column = 0;
  for (GtkWidget* cell : cells) {
    if (cell)
      attach(cell, column, 1, column == 1);
    ++column;
  }
  ++rows_;
}

void FormTable::add_field(const char* title, GtkWidget* value, GtkWidget* target) {
  add_row({mnemonic_label(title, target ? target : value), value});
}

GtkWidget* FormTable::add_fact(const char* title, GtkWidget* value) {
  GtkWidget* label = bold_label(title, align_end);
  set_label_for(label, value);
  g_object_bind_property(value, "visible", label, "visible", G_BINDING_SYNC_CREATE);
  add_row({label, value});
  return label;
}

void FormTable::add_wide(GtkWidget* child) {
  attach(child, 0, 2, false);
  ++rows_;
}

void FormTable::space_rows(guint pixels) {
  gtk_table_set_row_spacing(GTK_TABLE(table_), rows_ - 1, pixels);
}

void FormTable::attach(GtkWidget* child, guint column, guint span, bool expand) {
  gtk_table_attach(GTK_TABLE(table_), child, column, column + span, rows_, rows_ + 1,
                   expand ? GTK_EXPAND | GTK_FILL : GTK_FILL, GTK_FILL, 0, padding_);
}
