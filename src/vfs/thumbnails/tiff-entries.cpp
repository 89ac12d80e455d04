/*
 * Finds the TIFF directories in a JPEG file's metadata segments and hands their entries to a
 * visitor. One TiffWalk per segment follows the chain of directories and the nested ones. The
 * bytes may hold any offset at all, so reads are checked by holds first. A false from the visitor
 * passes up through every level and stops the whole walk.
 */
#include "vfs/thumbnails/tiff-entries.h"

#include <set>

namespace {

using Visitor = std::function<bool(const TiffEntry&)>;

// The length is given because the text contains a null character, where a plain literal would end.
constexpr std::string_view multi_picture_signature("MPF\0", 4);
constexpr size_t shortest_segment = 14;
constexpr size_t short_size = 2;
constexpr size_t long_size = 4;
// A photograph has a handful. Without a limit, a hostile one could nest thousands.
constexpr size_t max_directories = 64;

// The picture list is read one word early. Its "offset" is then the first picture's length, which
// is about where the large preview behind that picture begins.
constexpr size_t multi_picture_lead = 4;

size_t size_of_type(size_t type) {
  constexpr size_t sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
  // An unknown type gets size 0, which makes walk_entry pass over the entry.
  return type < std::size(sizes) ? sizes[type] : 0;
}

// All walks return whether to go on.
class TiffWalk {
public:
  // Offsets count from behind the signature, so the view starts there and base_ is the same spot
  // in the file. decode_ is chosen from tiff_, which has to stay declared before it.
  TiffWalk(const JpegSegment& segment, size_t signature_size, size_t lead, const Visitor& visit)
      : tiff_(segment.data.substr(signature_size)), base_(segment.offset + signature_size),
        lead_(lead), decode_(tiff_.starts_with("II") ? little_endian : big_endian), visit_(visit) {}

  bool run() {
    const bool is_tiff = (tiff_.starts_with("II") || tiff_.starts_with("MM")) &&
                         number(short_size, short_size) == tiff_magic;
    return !is_tiff || walk_directory(number(long_size, long_size));
  }

private:
  bool holds(size_t offset, size_t length) const {
    // Subtracting keeps a huge length from wrapping round. In 100 bytes, offset 96 with length 4
    // fits, and 97 does not.
    return offset <= tiff_.size() && length <= tiff_.size() - offset;
  }

  size_t number(size_t offset, size_t length) const {
    // Zero reads as no directory or no entries, so a cut-off structure just ends.
    return holds(offset, length) ? decode_(tiff_.substr(offset, length)) : 0;
  }

  bool walk_directory(size_t offset) {
    // Offset 0 ends the chain, and remembering the offsets breaks loops.
    if (offset == 0 || visited_.size() == max_directories || !visited_.insert(offset).second)
      return true;
    size_t entry = offset + short_size;
    for (size_t left = number(offset, short_size); left > 0; --left, entry += tiff_entry_size) {
      if (!holds(entry, tiff_entry_size))
        return true;
      if (!walk_entry(entry))
        return false;
    }
    // The next directory's offset follows the last entry. In a directory at 8 with two entries,
    // they lie at 10 and 22, and that offset at 34.
    return walk_directory(number(entry, long_size));
  }

  // An entry is a tag, a type, a count, and the value itself or its offset.
  bool walk_entry(size_t entry) {
    const auto tag = static_cast<TiffTag>(number(entry, short_size));
    const size_t type = number(entry + short_size, short_size);
    const size_t length = size_of_type(type) * number(entry + long_size, long_size);
    const size_t field = entry + tiff_entry_size - long_size;
    if (tag == TiffTag::exif_directory || tag == TiffTag::interoperability_directory)
      return walk_directory(number(field, long_size));

    // Up to 4 bytes sit in the entry itself: one short takes 2, while three take 6 and lie
    // elsewhere. An offset below the lead wraps to a huge number, which holds turns down.
    const size_t value = length <= long_size ? field : number(field, long_size) - lead_;
    return length == 0 || !holds(value, length) ||
           visit_({tag, static_cast<TiffType>(type), tiff_.substr(value, length), base_, decode_});
  }

  std::string_view tiff_;
  size_t base_;
  size_t lead_;
  guint32 (*decode_)(std::string_view);
  const Visitor& visit_;
  std::set<size_t> visited_;
};

} // namespace

std::optional<guint32> TiffEntry::number() const {
  if (type != TiffType::short_number && type != TiffType::long_number)
    return std::nullopt;
  return decode(value.substr(0, type == TiffType::short_number ? short_size : long_size));
}

void walk_tiff_entries(JpegFile& file, JpegMarker marker, const Visitor& visit) {
  file.walk(marker, [&](const JpegSegment& segment) {
    if (segment.data.size() < shortest_segment)
      return false;
    if (segment.data.starts_with(exif_signature))
      return TiffWalk(segment, exif_signature.size(), 0, visit).run();
    return segment.data.starts_with(multi_picture_signature) &&
           TiffWalk(segment, multi_picture_signature.size(), multi_picture_lead, visit).run();
  });
}
