// Where the user's and the system's files of each kind live.
//
// A resource name that ends in '/' stands for a folder, any other for a regular file. The
// environment is read once, on first use.
#pragma once

#include "base/text.h"

enum ZelkResourceType : unsigned {
  ZELK_RESOURCE_DATA,
  ZELK_RESOURCE_CONFIG,
  ZELK_RESOURCE_CACHE,
  ZELK_RESOURCE_ICONS,
  ZELK_RESOURCE_THEMES,
};

inline constexpr unsigned zelk_resource_type_count = ZELK_RESOURCE_THEMES + 1;

#define TYPE_VALID(type) ((type) < zelk_resource_type_count)

// The search list: the user's folder first.
Strings zelk_resource_dirs(ZelkResourceType type);

OptionalText zelk_resource_lookup(ZelkResourceType type, const char* filename);
Strings zelk_resource_lookup_all(ZelkResourceType type, const char* filename);

// The names, relative to their search folder, that match a glob such as "thumbnailers/*.desktop".
Strings zelk_resource_match(ZelkResourceType type, const char* pattern, bool unique);

// The name's place in the user's folder; that folder itself for no name. With `create`, the folders
// that lead to it are made, and the result is absent when that fails.
OptionalText zelk_resource_save_location(ZelkResourceType type, const char* name, bool create);

void zelk_resource_push_path(ZelkResourceType type, const char* path);
void zelk_resource_pop_path(ZelkResourceType type);

// The same searches over any list of folders.
Strings _zelk_resource_lookup_in(const Strings& folders, std::string_view name);
Strings _zelk_resource_match_in(const Strings& folders, std::string_view pattern);
