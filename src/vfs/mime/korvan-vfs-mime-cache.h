// The provider over a folder's binary "mime.cache", format 1.0.
#pragma once

#include "vfs/mime/korvan-vfs-mime-provider.h"

// Null when the file is missing or of another version.
std::unique_ptr<KorvanVfsMimeProvider> korvan_vfs_mime_cache_new(const char* folder);

// The same over bytes that outlive the provider.
std::unique_ptr<KorvanVfsMimeProvider> korvan_vfs_mime_cache_new_for_bytes(std::string_view bytes);
