// Resource searches that look into a relocated install before the usual folders.
#pragma once

#include "util/zelk-resource.h"

void extra_resource_push_path(ZelkResourceType type, const char* path);

OptionalText extra_resource_lookup(ZelkResourceType type, const char* filename);
Strings extra_resource_lookup_all(ZelkResourceType type, const char* filename);
Strings extra_resource_match(ZelkResourceType type, const char* pattern, bool unique);
Strings extra_resource_dirs(ZelkResourceType type);
