// The "globs", "aliases" and "subclasses" files of the MIME database.

#include "mime-provider-probe.h"
#include "vfs/mime/korvan-vfs-mime-legacy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  probe(*korvan_vfs_mime_legacy_new_for_texts({input, input, input}), input);
  return 0;
}
