/*
 * Serves byte ranges of a JPEG file through one cached window, and walks the marker segments on
 * top of that. bytes() reloads the window only when a request falls outside it, so a file made by
 * in_memory(), whose window covers its whole size, never touches a descriptor. walk() and its
 * visitor share the window, so a view may be stale after the next request.
 */
#include "vfs/thumbnails/jpeg-file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr size_t read_ahead = size_t{32} * 1024;
constexpr size_t length_size = 2;
// The marker that ends the picture has to follow every segment.
constexpr size_t end_marker_size = 2;

} // namespace

JpegFile JpegFile::open(const char* path) {
  JpegFile jpeg;
  jpeg.file_ = open_regular_file(path);
  if (struct stat status{}; jpeg.file_ && fstat(jpeg.file_.get(), &status) == 0)
    jpeg.size_ = status.st_size;
  return jpeg;
}

JpegFile JpegFile::in_memory(std::string bytes) {
  JpegFile jpeg;
  jpeg.size_ = bytes.size();
  jpeg.window_ = std::move(bytes);
  return jpeg;
}

std::string_view JpegFile::bytes(size_t offset, size_t length) {
  if (offset >= size_)
    return {};
  length = std::min(length, size_ - offset);
  if (offset < window_offset_ || offset + length > window_offset_ + window_.size()) {
    const bool found = lseek(file_.get(), static_cast<off_t>(offset), SEEK_SET) >= 0;
    // A failed seek or read leaves an empty window, and a file that has shrunk gives a short one.
    // The offset is updated in either case, so the substr below starts at zero and returns what
    // there is.
    window_ = found ? read_all(file_.get(), std::max(length, read_ahead)).value_or("") : "";
    window_offset_ = offset;
  }
  return std::string_view(window_).substr(offset - window_offset_, length);
}

void JpegFile::walk(JpegMarker marker, const std::function<bool(const JpegSegment&)>& visit) {
  if (bytes(0, jpeg_signature.size()) != jpeg_signature)
    return;
  for (size_t offset = jpeg_signature.size(); is_fill(offset);) {
    while (is_fill(offset + 1))
      ++offset;
    const std::string_view header = bytes(offset, JpegSegment::header_size);
    if (header.size() < JpegSegment::header_size)
      return;
    const auto code = static_cast<JpegMarker>(header[1]);
    const size_t length = big_endian(header.substr(header.size() - length_size));
    const size_t start = offset + JpegSegment::header_size;
    if (code == JpegMarker::start_of_scan || length < length_size)
      return;
    // The stored length counts its own two bytes: a marker at 2 with length 16 has its data at 6
    // and the next marker at 20. Moving on before the visit leaves the visitor free to read
    // elsewhere.
    offset = start + length - length_size;
    if (offset + end_marker_size > size_ ||
        (code == marker && !visit({start, bytes(start, offset - start)})))
      return;
  }
}

guint32 big_endian(std::string_view bytes) {
  guint32 number = 0;
  // Without the cast to guchar, a byte from 0x80 up could be sign-extended and spoil the higher
  // bits.
  for (const char byte : bytes)
    number = number << CHAR_BIT | static_cast<guchar>(byte);
  return number;
}

guint32 little_endian(std::string_view bytes) {
  return big_endian(std::string(bytes.rbegin(), bytes.rend()));
}
