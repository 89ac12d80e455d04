// The toolkit's file chooser, as a dialog for opening local files.
#pragma once

#include "widgets/kit/toolkit.h"

#include <initializer_list>
#include <string>

// Not yet shown. Its buttons answer GTK_RESPONSE_CANCEL and GTK_RESPONSE_ACCEPT, and its first
// filter is "All Files".
GtkWidget* open_file_dialog(const char* title, GtkWindow* parent);

GtkFileFilter* add_file_filter(GtkWidget* chooser, const char* name,
                               std::initializer_list<const char*> mime_types,
                               std::initializer_list<const char*> patterns = {});

// Offers programs and scripts, starting at the program of `command` when that can be found.
GtkWidget* open_program_dialog(GtkWindow* parent, const char* command);

// The chosen file's name as one word of a shell command.
std::string chosen_program(GtkWidget* chooser);
