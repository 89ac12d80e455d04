// The EXIF and multi-picture structures of a JPEG file.

#include "vfs/thumbnails/jpeg-metadata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_set_printerr_handler([](const char*) {});
  const std::string input(data, data + size);
  JpegFile file = JpegFile::in_memory(input);
  read_jpeg_image_info(file);
  const JpegPreview preview = find_jpeg_preview(file, true);
  // The orientation must be from 1 to 8 even where no preview was found. Preview data must occur
  // in the input, which empty data does at once.
  if (preview.orientation < 1 || preview.orientation > 8 ||
      input.find(preview.data) == std::string::npos)
    abort();
  return 0;
}
