// The format of "defaults.list" and "mimeinfo.cache": desktop ids by MIME type.
#pragma once

#include "base/text.h"

#include <functional>
#include <map>

using ApplicationList = std::map<std::string, Strings, std::less<>>;

// Gives the name under which a line's type is stored.
using TypeNamer = std::function<std::string(const std::string& type)>;

// Empty for a missing file. Absent for one that cannot be read, and so must not be replaced.
std::optional<ApplicationList> read_application_list(const char* path, GError** error,
                                                     const TypeNamer& name_of = std::identity());

// A type made from a file's name may hold what would break its line.
bool can_be_listed(const char* type);

std::string format_defaults_list(const ApplicationList& list);
