// The binary MIME cache.

#include "mime-provider-probe.h"
#include "vfs/mime/korvan-vfs-mime-cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Null means that the bytes were not accepted as a cache, which leaves nothing to ask.
  if (const auto cache = korvan_vfs_mime_cache_new_for_bytes(input))
    probe(*cache, input);
  return 0;
}
