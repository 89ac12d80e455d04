// KorvanxPropertyPage: one page of the properties dialog, with the label of its tab.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Properties: "label" and "label-widget".
struct KorvanxPropertyPage : GtkBin {
  using Class = GtkBinClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanxPropertyPage, korvanx_property_page, KORVANX, PROPERTY_PAGE)

GtkWidget* korvanx_property_page_new(const char* label);
GtkWidget* korvanx_property_page_new_with_label_widget(GtkWidget* label_widget);

// Null unless the label widget is a GtkLabel.
const char* korvanx_property_page_get_label(KorvanxPropertyPage* page);
void korvanx_property_page_set_label(KorvanxPropertyPage* page, const char* label);

GtkWidget* korvanx_property_page_get_label_widget(KorvanxPropertyPage* page);
void korvanx_property_page_set_label_widget(KorvanxPropertyPage* page, GtkWidget* label_widget);
