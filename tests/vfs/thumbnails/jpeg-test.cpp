/*
 * Writes small JPEG files and checks that an embedded camera preview is found in them and that
 * identity tags survive being written and read back. Photographs are built in memory, damaged or
 * padded at chosen byte positions, and put on disk for the reader to open. The tag tests compare
 * the written segment byte for byte, then vary one field of the identity at a time.
 */
#include "support/pictures.h"
#include "support/test.h"
#include "vfs/thumbnails/jpeg-metadata.h"
#include "vfs/thumbnails/korvan-vfs-thumb-jpeg.h"

namespace {

using namespace std::string_literals;

const ThumbIdentity identity{"file:///a.jpg", "12345", "1700000000"};

std::string jpeg_of(PixelSize size) {
  return encoded(quartered_picture(size), "jpeg");
}

// The preview is copied into a string before the file goes out of scope. An empty string stands
// for no preview found.
std::string preview_in(const std::string& jpeg, bool prefer_large = false) {
  JpegFile file = JpegFile::open(make_file("photo.jpg", jpeg).c_str());
  return std::string(find_jpeg_preview(file, prefer_large).data);
}

TEST(JpegPreview, IsFoundBehindFillBytesAndLargeSegments) {
  const CameraData camera{.preview = jpeg_of({16, 12}), .large_preview = jpeg_of({32, 24})};
  // A segment's length has 16 bits, so one filler stays below 65,535; two of them push the preview
  // more than 64 KiB into the file.
  const std::string filler = jpeg_segment(0xfe, std::string(60'000, 'x'));
  const std::string photo = photograph(jpeg_of({64, 48}), camera);
  EXPECT_EQ(preview_in(photo, true), camera.large_preview);
  // Position 2 is just behind the start marker. The two extra 0xff bytes are fill, which may
  // precede a marker.
  EXPECT_EQ(preview_in(std::string(photo).insert(2, filler + filler + "\xff\xff")), camera.preview);
  // This segment has the same marker as Exif data but other contents, and the real one behind it
  // is then not found.
  EXPECT_EQ(preview_in(std::string(photo).insert(2, jpeg_segment(0xe1, "http://ns.adobe.com/xap"))),
            "");
}

TEST(JpegPreview, OffsetsThatLeadOutsideOrInACircleFindNothing) {
  const std::string photo = photograph(jpeg_of({64, 48}), {.preview = jpeg_of({16, 12})});
  // Offsets in Exif data count from the TIFF header, which comes after the start marker (2),
  // segment marker (2), length (2) and "Exif" with its two zeros (6).
  constexpr size_t tiff = 12;
  const std::pair<size_t, size_t> damages[] = {
      {4, 0xffffffff},  // the first directory
      {22, 8},          // the next one
      {48, 0xfffffff0}, // the preview's offset
      {56, 0x40000001}, // the count of its length
      {60, 0xffffffff}, // its length
  };
  // Each value replaces four bytes with four, so nothing else moves. The 8 points the next
  // directory back at the first, and 0x40000001 values of four bytes would wrap to a length of 4
  // in 32 bits.
  for (const auto& [place, value] : damages)
    EXPECT_EQ(preview_in(std::string(photo).replace(tiff + place, 4, big_endian_bytes(value, 4))),
              "")
        << place;
}

TEST(JpegPreview, SurvivesAFileThatShrinksMeanwhile) {
  const std::string path =
      make_file("photo.jpg", photograph(jpeg_of({64, 48}), {.preview = jpeg_of({16, 12})}));
  JpegFile file = JpegFile::open(path.c_str());
  // The cut falls inside the first directory, which starts at 12 + 8 = 20, after the file was
  // opened at its full size.
  ASSERT_EQ(truncate(path.c_str(), 30), 0);
  EXPECT_THAT(find_jpeg_preview(file, true).data, IsEmpty());
}

TEST(JpegTags, HaveTheirFixedLayoutBeforeTheFirstTable) {
  const std::string plain = jpeg_of({8, 8});
  const std::string path = make_file("thumb.jpeg", plain);
  ASSERT_TRUE(_korvan_vfs_thumb_jpeg_write_tags(path.c_str(), identity));

  // The length 0x55 is 85: 2 for itself, 6 for "Exif", 8 for the header, 2 + 3 * 12 for the
  // entries and 31 for the text. The text starts at 8 + 2 + 36 = 0x2e. The literal is split after
  // \x55 because the E would be read as another hex digit, and the s suffix keeps the zeros.
  const std::string segment = "\xff\xe1\0\x55"
                              "Exif\0\0II*\0\x08\0\0\0\3\0"
                              "\1\xa0\2\0\x0e\0\0\0\x2e\0\0\0"
                              "\2\xa0\2\0\x06\0\0\0\x3c\0\0\0"
                              "\3\xa0\2\0\x0b\0\0\0\x42\0\0\0"
                              "file:///a.jpg\0"
                              "12345\0"
                              "1700000000\0"s;
  EXPECT_EQ(content_of(path), std::string(plain).insert(plain.find("\xff\xdb"), segment));
  // With no table between the start and end markers there is no place for the segment, and writing
  // fails.
  EXPECT_FALSE(
      _korvan_vfs_thumb_jpeg_write_tags(make_file("bare", "\xff\xd8\xff\xd9").c_str(), identity));
}

TEST(JpegTags, FailOnlyOnADifference) {
  const std::string path = make_file("thumb.jpeg", jpeg_of({8, 8}));
  const auto passes = [&](const ThumbIdentity& expected) {
    return _korvan_vfs_thumb_jpeg_check_tags(path.c_str(), expected);
  };
  // A file without tags passes, since nothing in it contradicts the identity.
  EXPECT_TRUE(passes(identity));

  // With their closing zeros "631" and "0" take four and two bytes, which TIFF stores in the entry
  // itself, while the longer strings of the first identity are reached through offsets.
  for (const auto& [uri, size, mtime] : {identity, ThumbIdentity{"file:///tiny.jpg", "631", "0"}}) {
    ASSERT_TRUE(_korvan_vfs_thumb_jpeg_save(quartered_picture({8, 8}).get(), path.c_str(), nullptr,
                                            {uri, size, mtime}));
    EXPECT_TRUE(passes({uri, size, mtime}));
    EXPECT_FALSE(passes({uri + "x", size, mtime}));
    EXPECT_FALSE(passes({uri, "1", mtime}));
    EXPECT_FALSE(passes({uri, size, "1"}));
  }
}

} // namespace
