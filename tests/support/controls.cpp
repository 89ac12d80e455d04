/*
 * Finds widgets by the texts on them and works them through GTK calls instead of X events, so
 * neither the focus nor the pointer matters. control() asks known_as() about each widget under the
 * root; a label with the right text leads on to the widget it names, through named_by(), and the
 * others are judged by their tooltips.
 */
#include "support/controls.h"

#include "support/model-test.h"

#include <algorithm>

namespace {

// Tries the label's mnemonic widget, then a button around the label, then the accessible relation.
// The result is null when the label names nothing.
GtkWidget* named_by(GtkWidget* label) {
  const Ref<AtkRelationSet> relations =
      adopt(atk_object_ref_relation_set(gtk_widget_get_accessible(label)));
  AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABEL_FOR);
  if (GtkWidget* target = gtk_label_get_mnemonic_widget(GTK_LABEL(label)))
    return target;
  if (GtkWidget* button = gtk_widget_get_ancestor(label, GTK_TYPE_BUTTON); button || !relation)
    return button;

  // The related widget is sought under the label's grandparent, which therefore has to exist, and
  // just the relation's first target counts.
  for (GtkWidget* widget :
       find_widgets(gtk_widget_get_parent(gtk_widget_get_parent(label)), GTK_TYPE_WIDGET))
    if (gtk_widget_get_accessible(widget) == atk_relation_get_target(relation)->pdata[0])
      return widget;
  return nullptr;
}

GtkWidget* known_as(GtkWidget* widget, std::string_view text) {
  // A label has to match in full, without its mnemonic underscore, while a tooltip need only start
  // with the text.
  if (GTK_IS_LABEL(widget) && text == gtk_label_get_text(GTK_LABEL(widget)))
    return named_by(widget);
  return take_text(gtk_widget_get_tooltip_text(widget)).starts_with(text) ? widget : nullptr;
}

} // namespace

GtkWidget* control(gpointer root, std::string_view text, int skipped) {
  // `skipped` goes down on matches alone: with 1, the first match leaves it at 0 and the second is
  // returned.
  for (GtkWidget* widget : find_widgets(root, GTK_TYPE_WIDGET))
    if (GtkWidget* found = known_as(widget, text); found && skipped-- == 0)
      return found;
  g_error("No control \"%s\"", std::string(text).c_str());
}

std::string shown_text(GtkWidget* widget) {
  if (GTK_IS_ENTRY(widget))
    return gtk_entry_get_text(GTK_ENTRY(widget));
  if (GTK_IS_COMBO_BOX(widget))
    return take_text(gtk_combo_box_get_active_text(GTK_COMBO_BOX(widget)));
  return texts_in(widget);
}

void enter_text(GtkWidget* entry, const char* text) {
  gtk_entry_set_text(GTK_ENTRY(entry), text);
}

void choose(GtkWidget* combo, std::string_view text) {
  const Strings choices = column_texts(gtk_combo_box_get_model(GTK_COMBO_BOX(combo)), 0);
  const auto found = std::ranges::find(choices, text);
  // An unknown choice logs a critical message and leaves the combo box as it was.
  g_return_if_fail(found != choices.end());
  gtk_combo_box_set_active(GTK_COMBO_BOX(combo), int(found - choices.begin()));
}

void push(GtkWidget* button) {
  // gtk_button_clicked() works on a button that no user could click, so that is ruled out first.
  g_return_if_fail(gtk_widget_is_sensitive(button) && gtk_widget_get_visible(button));
  gtk_button_clicked(GTK_BUTTON(button));
}

void push_first(gpointer root, std::initializer_list<std::string_view> labels) {
  // Earlier labels win over earlier buttons: given "Replace" and "OK", a "Replace" button is
  // pushed even if "OK" comes before it in the dialog.
  for (const std::string_view label : labels)
    for (GtkWidget* button : find_widgets(root, GTK_TYPE_BUTTON))
      if (texts_in(button) == label)
        return push(button);
  g_error("No button \"%s\"", std::string(*labels.begin()).c_str());
}

void show_page(gpointer root, std::string_view tab) {
  GtkNotebook* notebook = GTK_NOTEBOOK(find_widget(root, GTK_TYPE_NOTEBOOK));
  for (GtkWidget* page : children_of(notebook))
    if (tab == gtk_notebook_get_tab_label_text(notebook, page))
      return gtk_notebook_set_current_page(notebook, gtk_notebook_page_num(notebook, page));
  g_critical("No page \"%s\"", std::string(tab).c_str());
}
