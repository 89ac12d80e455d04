/*
 * Keeps a list of extra folders for each resource type and searches them ahead of the usual ones.
 * Every lookup and match goes through extra_resource_dirs(), which puts the pushed folders first,
 * in the order they were pushed. An earlier push therefore wins over a later one.
 */
#include "vfs/system/extra-resource.h"

namespace {

Strings extra_folders[zelk_resource_type_count];

} // namespace

void extra_resource_push_path(ZelkResourceType type, const char* path) {
  g_return_if_fail(TYPE_VALID(type));
  g_return_if_fail(path != nullptr);
  extra_folders[type].emplace_back(path);
}

OptionalText extra_resource_lookup(ZelkResourceType type, const char* filename) {
  const Strings found = extra_resource_lookup_all(type, filename);
  // The full search runs even for one file, and its first hit is the one from the foremost folder.
  return found.empty() ? OptionalText() : found.front();
}

Strings extra_resource_lookup_all(ZelkResourceType type, const char* filename) {
  g_return_val_if_fail(TYPE_VALID(type), Strings());
  g_return_val_if_fail(filename != nullptr && strlen(filename) > 0, Strings());
  return merged(_zelk_resource_lookup_in(extra_resource_dirs(type), filename));
}

// A name may be found in both lists of folders, so it is given once however it was asked for.
Strings extra_resource_match(ZelkResourceType type, const char* pattern, bool /*unique*/) {
  g_return_val_if_fail(TYPE_VALID(type), Strings());
  g_return_val_if_fail(pattern != nullptr, Strings());
  return merged(_zelk_resource_match_in(extra_resource_dirs(type), pattern));
}

Strings extra_resource_dirs(ZelkResourceType type) {
  g_return_val_if_fail(TYPE_VALID(type), Strings());
  return merged(extra_folders[type], zelk_resource_dirs(type));
}
