// The walk over the segments of a JPEG file.

#include "vfs/thumbnails/jpeg-file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(data, data + size);
  JpegFile file = JpegFile::in_memory(input);
  for (const JpegMarker marker : {JpegMarker::exif, JpegMarker::quantization_table})
    file.walk(marker, [&](const JpegSegment& segment) {
      // A segment must repeat the input's bytes at its offset. One that reaches past the end
      // compares as longer, and so unequal.
      if (input.compare(segment.offset, segment.data.size(), segment.data) != 0)
        abort();
      return true;
    });
  return 0;
}
