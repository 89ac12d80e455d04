#include "support/pictures.h"
#include "support/test.h"
#include "widgets/pixbuf/vyo-md5.h"
#include "widgets/pixbuf/vyo-thumbnail.h"

#include <utime.h>

namespace {

std::string make_picture(const Ref<GdkPixbuf>& picture, time_t mtime) {
  const std::string path = make_file("a.png", encoded(picture, "png"));
  const utimbuf times{mtime, mtime};
  utime(path.c_str(), &times);
  return path;
}

TEST(Md5, ConvertsBetweenDigestAndText) {
  EXPECT_EQ(vyo_str_get_md5_str("abc"), "900150983cd24fb0d6963f7d28e17f72");
  const VyoMd5Digest digest = vyo_str_get_md5_digest("").value();
  EXPECT_EQ(vyo_md5_digest_to_str(&digest), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(vyo_md5_str_to_digest("D41D8CD98F00B204E9800998ECF8427E"), digest);
  EXPECT_FALSE(vyo_md5_digest_equal(&digest, nullptr));

  const ExpectedLog refusal("strlen");
  EXPECT_FALSE(vyo_md5_str_to_digest("d41d8cd98f00b204e9800998ecf8427"));
}

TEST(Thumbnail, IsCachedUntilTheFileChanges) {
  const std::string path = make_picture(quartered_picture({400, 200}), 1000);
  const std::string uri = "file://" + path;
  const auto thumbnail = [&] { return vyo_thumbnail_get_for_file(path.c_str(), 96, nullptr); };
  EXPECT_FALSE(vyo_thumbnail_get_for_uri(uri.c_str(), 96, nullptr));
  EXPECT_EQ(size_of(thumbnail().get()), (PixelSize{96, 48}));
  EXPECT_THAT(names_in(".thumbnails/large"),
              ElementsAre(vyo_str_get_md5_str(uri.c_str()) + ".png"));

  make_picture(plain_picture({8, 8}, 0xff0000ff), 1000);
  EXPECT_EQ(quarters_of(thumbnail().get()), "RGBW");
  make_picture(plain_picture({8, 8}, 0xff0000ff), 2000);
  EXPECT_EQ(quarters_of(vyo_thumbnail_get_for_uri(uri.c_str(), 96, nullptr).get()), "RGBW");
  EXPECT_EQ(quarters_of(thumbnail().get()), "RRRR");
}

TEST(Thumbnail, WithoutKeysIsRejected) {
  Error error;
  const std::string path = make_picture(plain_picture({8, 8}, 0), 1000);
  EXPECT_FALSE(vyo_thumbnail_load_checked(path.c_str(), "file:///a", -1, error.out()));
  EXPECT_TRUE(error.matches(G_FILE_ERROR_NOENT));
}

TEST(Thumbnail, IsShownEvenWhenItCannotBeStored) {
  make_file(".thumbnails");
  const ExpectedLog warning("Failed to save generated thumbnail");
  EXPECT_TRUE(
      vyo_thumbnail_get_for_file(make_picture(plain_picture({8, 8}, 0), 1).c_str(), 128, nullptr));
}

} // namespace
