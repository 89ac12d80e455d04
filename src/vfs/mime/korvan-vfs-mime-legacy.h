// The provider over a folder's text files, which it reads once.
#pragma once

#include "vfs/mime/korvan-vfs-mime-provider.h"

// Null without a "globs" file. The other three are optional.
std::unique_ptr<KorvanVfsMimeProvider> korvan_vfs_mime_legacy_new(const char* folder);

struct MimeTextFiles {
  std::string_view globs = {};
  std::string_view aliases = {};
  std::string_view subclasses = {};
  std::string_view magic = {};
};

std::unique_ptr<KorvanVfsMimeProvider>
korvan_vfs_mime_legacy_new_for_texts(const MimeTextFiles& files);
