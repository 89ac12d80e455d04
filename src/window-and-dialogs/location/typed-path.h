// Between files and the texts that name them in a path entry.
#pragma once

#include "model-and-views/model/korvan-file.h"

// Each is null unless it exists.
struct TypedPath {
  // What the text names up to its last '/'.
  Ref<KorvanFile> folder;
  Ref<KorvanFile> file;
};

// The text is a URI, or a path that is absolute, starts with '~' or is relative to the home folder.
TypedPath parse_typed_path(const char* text);

// A folder's text ends in '/', and what cannot be written as a UTF-8 path is a URI.
std::string text_for_file(KorvanFile* file);
