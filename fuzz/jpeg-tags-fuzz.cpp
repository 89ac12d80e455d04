// The check of the tags in a JPEG thumbnail.

#include "vfs/thumbnails/jpeg-tags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(data, data + size);
  JpegFile file = JpegFile::in_memory(input);
  compare_jpeg_tags(file, {"file:///a.jpg", "12345", "1700000000"});
  return 0;
}
