// Working a dialog's controls, found by the texts that the user sees.
#pragma once

#include "support/widgets.h"

// The button with this label, the widget that such a label names, or the one whose tooltip starts
// so. `skipped` passes over earlier ones. Aborts when there is none.
GtkWidget* control(gpointer root, std::string_view text, int skipped = 0);

// What an entry, a label or a combo box shows, or the labels inside any other widget.
std::string shown_text(GtkWidget* widget);
void enter_text(GtkWidget* entry, const char* text);
void choose(GtkWidget* combo, std::string_view text);
void push(GtkWidget* button);
// The first button under the root that shows one of these labels. Aborts when there is none.
void push_first(gpointer root, std::initializer_list<std::string_view> labels);

void show_page(gpointer root, std::string_view tab);
