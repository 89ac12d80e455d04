// Opening URIs with the user's preferred browser, mail reader and terminal. GUI thread only.
#pragma once

#include "base/text.h"

#include <gdk/gdk.h>

// A null screen is the default one, and a null scheme is that of the URI.
bool korvan_vfs_mime_open_URI(const char* URI, GdkScreen* screen, GError** error = nullptr);
bool korvan_vfs_mime_open_URI_as(const char* URI, GdkScreen* screen, const char* scheme,
                                 GError** error = nullptr);

// The program for a scheme, or for "WebBrowser", "MailReader" or "TerminalEmulator".
OptionalText korvan_vfs_get_default_protocol_handler(const char* protocol);

// What to put before a command line to run it in a terminal, up to the separating blank.
OptionalText korvan_vfs_get_terminal_command();
