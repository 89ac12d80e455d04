// Reads the XML description of a MIME type.
#pragma once

#include "base/text.h"

// The comment that suits the language of messages best; empty when the file has none.
OptionalText korvan_vfs_mime_parser_get_comment(const char* filename, GError** error);
