// Modal message dialogs, for code that stands below the program's own dialogs or needs its own
// buttons.
#pragma once

#include "widgets/kit/toolkit.h"

#include <initializer_list>
#include <string>

struct DialogButton {
  // A stock id or a mnemonic.
  const char* label;
  int response;
};

// Null for a widget that is in no window.
GtkWindow* window_around(GtkWidget* widget);

// The last button is the default. The response is GTK_RESPONSE_NONE when the parent, which may be
// null, was destroyed meanwhile.
int run_message(GtkWindow* parent, GtkMessageType type, const std::string& primary,
                const std::string& secondary, std::initializer_list<DialogButton> buttons);

// The error's message, with a full stop, goes below `failure`.
void run_error_message(GtkWindow* parent, const std::string& failure, const GError* error);
