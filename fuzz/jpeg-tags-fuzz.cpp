// The check of the tags in a JPEG thumbnail.

#include "vfs/thumbnails/jpeg-tags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(data, data + size);
  JpegFile file = JpegFile::in_memory(input);
  const ThumbIdentity identity{"file:///a.jpg", "12345", "1700000000"};
  compare_jpeg_tags(file, identity);
  with_jpeg_tags(input, identity);
  return 0;
}
