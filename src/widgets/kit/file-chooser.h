// The toolkit's file chooser, as a dialog for opening local files.
#pragma once

#include "base/text.h"
#include "widgets/kit/toolkit.h"

#include <initializer_list>

// Not yet shown. Its buttons answer GTK_RESPONSE_CANCEL and GTK_RESPONSE_ACCEPT, and its first
// filter is "All Files".
GtkWidget* open_file_dialog(const char* title, GtkWindow* parent);

GtkFileFilter* add_file_filter(GtkWidget* chooser, const char* name,
                               std::initializer_list<const char*> mime_types,
                               std::initializer_list<const char*> patterns = {});

// Asks for a program or a script, starting at that of `command`. The answer is one word of a
// command with field codes, in the encoding of file names.
OptionalText choose_program(GtkWindow* parent, const char* command);
// The same for a command that a shell runs, where it is text: a name that is not UTF-8 keeps its
// bytes through printf.
OptionalText choose_program_for_shell(GtkWindow* parent, const char* command);
