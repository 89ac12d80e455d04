// The user's special folders, such as Desktop and Music.
#pragma once

#include <glib.h>

#include <string>

// In English.
const char* user_folder_name(GUserDirectory which);
// In the language in which the folders were created, which need not be the session's.
std::string user_folder_label(GUserDirectory which);
// As configured, or else below the home folder under its English name. It may not exist.
std::string user_folder_path(GUserDirectory which);
