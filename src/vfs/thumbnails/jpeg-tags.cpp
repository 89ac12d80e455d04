/*
 * Writes three identifying texts into a JPEG thumbnail as a small TIFF directory, and reads them
 * back to judge whether the thumbnail still belongs to its file. tags_of() supplies the same
 * terminated values to both sides, so that writing and comparing agree to the byte. Writing works
 * on a whole file in memory, while comparing reads through a JpegFile.
 */
#include "vfs/thumbnails/jpeg-tags.h"

#include "vfs/thumbnails/tiff-entries.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

struct Tag {
  TiffTag tag;
  // With its terminator.
  std::string_view value;
};

// The values are views into `identity`, which therefore has to outlive the result.
std::array<Tag, 3> tags_of(const ThumbIdentity& identity) {
  const auto terminated = [](const std::string& text) {
    return std::string_view(text.c_str(), text.size() + 1);
  };
  return {{{TiffTag::source_uri, terminated(identity.uri)},
           {TiffTag::source_size, terminated(identity.size)},
           {TiffTag::source_mtime, terminated(identity.mtime)}}};
}

// `Number` sets how many bytes are written, whatever the argument's own type: 300 as a guint16
// gives 2c 01.
template <typename Number> std::string in_little_endian(auto number) {
  std::string bytes;
  for (size_t i = 0; i < sizeof(Number); ++i)
    bytes += static_cast<char>(static_cast<size_t>(number) >> (i * CHAR_BIT));
  return bytes;
}

// The texts follow the entries at once, without the usual link to a next directory.
std::string tiff_for(const ThumbIdentity& identity) {
  const auto tags = tags_of(identity);
  std::string tiff = "II" + in_little_endian<guint16>(tiff_magic) +
                     in_little_endian<guint32>(tiff_header_size) +
                     in_little_endian<guint16>(tags.size());
  // Counting the entries before they are written makes each text offset known in advance: 10 bytes
  // so far and three entries of 12 put the first text at 46. If it takes 20 bytes, the next is at
  // 66.
  const size_t texts_offset = tiff.size() + tags.size() * tiff_entry_size;
  std::string texts;
  for (const auto& [tag, value] : tags) {
    tiff += in_little_endian<guint16>(tag) + in_little_endian<guint16>(TiffType::ascii) +
            in_little_endian<guint32>(value.size()) +
            in_little_endian<guint32>(texts_offset + texts.size());
    // A reader looks for a value this short in the entry itself.
    if (value.size() <= sizeof(guint32))
      tiff.replace(tiff.size() - sizeof(guint32), value.size(), value);
    texts += value;
  }
  return tiff + texts;
}

} // namespace

OptionalText with_jpeg_tags(std::string jpeg, const ThumbIdentity& identity) {
  std::optional<size_t> place;
  JpegFile::in_memory(jpeg).walk(JpegMarker::quantization_table, [&](const JpegSegment& table) {
    // The walk reports where the data begins, so stepping back over the header gives the place of
    // the marker itself.
    place = table.offset - JpegSegment::header_size;
    return false;
  });

  const std::string data = std::string(exif_signature) + tiff_for(identity);
  // The length counts its own two bytes but not the marker, and has to fit into 16 bits: 100 bytes
  // of data are stored as 102.
  const size_t length = sizeof(guint16) + data.size();
  if (!place || length > G_MAXUINT16)
    return std::nullopt;
  const std::string header{'\xff', static_cast<char>(JpegMarker::exif),
                           static_cast<char>(length >> CHAR_BIT), static_cast<char>(length)};
  return jpeg.insert(*place, header + data);
}

TagVerdict compare_jpeg_tags(JpegFile& file, const ThumbIdentity& identity) {
  const auto tags = tags_of(identity);
  size_t matches = 0;
  bool differs = false;
  walk_tiff_entries(file, JpegMarker::exif, [&](const TiffEntry& entry) {
    if (entry.type != TiffType::ascii || !entry.value.ends_with('\0'))
      return true;
    const auto* expected = std::ranges::find(tags, entry.tag, &Tag::tag);
    // A text under a foreign tag ends the comparison. Unless all three tags have matched by then,
    // the verdict is `missing`, not `different`.
    if (expected == tags.end())
      return false;
    differs = expected->value != entry.value;
    return !differs && ++matches < tags.size();
  });
  if (differs)
    return TagVerdict::different;
  return matches == tags.size() ? TagVerdict::matching : TagVerdict::missing;
}
