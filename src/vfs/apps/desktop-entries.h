// Finding and judging desktop entries, for the MIME database, the thumbnail factory and the
// cleaner.
#pragma once

#include "util/zelk-rc.h"

// In the name of every entry that was made for a user's custom command.
constexpr const char* usercreated_mark = "-usercreated";

// Read-only, in the group "Desktop Entry".
Owned<ZelkRc> open_desktop_entry(const char* path);

// The command line that starts the application, or null.
const char* desktop_entry_command(const ZelkRc* entry);

// The program that the entry needs, if that is not installed.
OptionalText desktop_entry_missing_program(const ZelkRc* entry);

// The file of a desktop id in the data folders. Any '-' in the id may stand for a '/'.
OptionalText find_desktop_entry(std::string desktop_id);

// Created when it is missing.
OptionalText user_applications_folder();

// Rebuilds the folder's "mimeinfo.cache". Fails only when the program for that cannot be started.
constexpr const char* desktop_database_updater = "update-desktop-database";
bool update_desktop_database(const std::string& folder, GError** error);

OptionalText find_program(const char* name);

// An absolute path as the first word of a command line, where it must still begin with its '/'.
std::string program_word(const std::string& path);
