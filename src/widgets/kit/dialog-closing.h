// The ways out of a dialog: its keys and its buttons.
#pragma once

#include "widgets/kit/toolkit.h"

// Makes Control+W, like Escape, close a dialog by the same road as the window manager does.
void close_on_control_w(GtkDialogClass* klass);

// Adds the pairs of text and response that follow a first text, up to a null text.
void add_dialog_buttons(GtkDialog* dialog, const char* first_text, va_list rest);
