// The command line that the user types, or picks a program for, in the "Open With" dialog.
#pragma once

#include "base/text.h"
#include "widgets/kit/toolkit.h"

// The first word, without its quotes.
std::string program_of_command(const char* command);

// Runs a file chooser that starts at the program of `command`, and gives the new command.
OptionalText browse_for_command(GtkWindow* parent, const char* command);
