// KorvanSidePane: what the window knows of the pane beside its view.
#pragma once

#include "model-and-views/model/korvan-component.h"

// A widget and a component. Property: "show-hidden".
struct KorvanSidePane;
DECLARE_TYPE(KorvanSidePane, korvan_side_pane, KORVAN, SIDE_PANE)

// A pane that leaves the slots alone never shows hidden folders.
struct KorvanSidePaneIface : GTypeInterface {
  bool (*get_show_hidden)(KorvanSidePane* side_pane);
  void (*set_show_hidden)(KorvanSidePane* side_pane, bool show_hidden);
};

bool korvan_side_pane_get_show_hidden(KorvanSidePane* side_pane);
void korvan_side_pane_set_show_hidden(KorvanSidePane* side_pane, bool show_hidden);

// For a pane under construction, which has no adjustments yet.
void set_side_pane_content(GtkScrolledWindow* pane, GtkWidget* view,
                           GtkPolicyType horizontal_policy);
