// KorvanLocationButton: one folder in the path bar.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct KorvanFile;

// Properties: "active" and "file".
// Signals: "clicked", "context-menu" (GdkEvent*), and "gone" when the folder has been deleted.
struct KorvanLocationButton : GtkAlignment {
  using Class = GtkAlignmentClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanLocationButton, korvan_location_button, KORVAN, LOCATION_BUTTON)

GtkWidget* korvan_location_button_new(KorvanFile* file);

KorvanFile* korvan_location_button_get_file(KorvanLocationButton* button);
// Emits no "clicked".
void korvan_location_button_set_active(KorvanLocationButton* button, bool active);
void korvan_location_button_clicked(KorvanLocationButton* button);
