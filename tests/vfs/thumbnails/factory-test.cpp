/*
 * Makes thumbnails of many kinds of file and checks the picture, the place in the cache and the
 * conditions for reuse. A test writes a file with a fixed time through file_with(), lets
 * generate() make the thumbnail and reads it back with cached(). Pictures have four coloured
 * quarters, so a short string such as "RGBW" tells whether the right source was used and which way
 * up it is. The remaining tests cover embedded previews, remembered failures, external commands
 * and removal.
 */
#include "support/pictures.h"
#include "support/vfs-test.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"
#include "widgets/pixbuf/vyo-md5.h"

#include <utime.h>

namespace {

using Info = Ref<KorvanVfsInfo>;

constexpr PixelSize small{160, 120};
constexpr PixelSize medium{512, 512};
constexpr PixelSize large{1920, 1080};

std::string jpeg_of(PixelSize size) {
  return encoded(quartered_picture(size), "jpeg");
}

// A thumbnail is tied to the modification time of its file, so the time is set explicitly, and
// before the info is read. Writing the same name again with 2,000,000 plays a file that has
// changed.
Info file_with(const std::string& name, const std::string& content, time_t mtime = 1'000'000) {
  const std::string path = make_file(name, content);
  const utimbuf times{mtime, mtime};
  utime(path.c_str(), &times);
  return info_of(path);
}

Ref<KorvanVfsThumbFactory> factory_for(PixelSize box) {
  return korvan_vfs_thumb_factory_new_at_size(box.width, box.height);
}

// This makes a factory of its own, as does cached(), so a later hit does not depend on the factory
// object that produced the thumbnail.
Ref<GdkPixbuf> generate(const Info& info, PixelSize box = small) {
  return korvan_vfs_thumb_factory_generate_thumbnail(factory_for(box).get(), info);
}

// The picture stays empty when there is no usable thumbnail, which the tests use as a false value.
Ref<GdkPixbuf> cached(const Info& info, PixelSize box = small) {
  Ref<GdkPixbuf> picture;
  korvan_vfs_thumb_factory_lookup_thumbnail_with_pixbuf(factory_for(box).get(), info, &picture);
  return picture;
}

std::string cache_path(const Info& info, PixelSize box = small) {
  return korvan_vfs_thumb_factory_get_thumbnail_path(factory_for(box).get(), info).value();
}

bool can_thumbnail(const Info& info) {
  return korvan_vfs_thumb_factory_can_thumbnail(factory_for(small).get(), info);
}

using ThumbFactory = VfsTest;

TEST_F(ThumbFactory, NamesFilesByBoxAndUri) {
  const Info photo = file_with("a b.JPG", "");
  // The digest is taken over the escaped URI, with %20 for the blank, and not over the file name.
  const std::string digest = vyo_str_get_md5_str(("file://" + in_home("a%20b.JPG")).c_str());
  EXPECT_EQ(cache_path(photo, small), in_home(".thumbnails/normal/" + digest + ".jpeg"));
  // One long side is enough: a box 193 wide and 1 high already falls into the next class.
  EXPECT_THAT(cache_path(photo, {193, 1}), HasSubstr("/large/"));
  EXPECT_THAT(cache_path(photo, medium), HasSubstr("/larger/"));
  // A box beyond the classes gets a folder named after its size, and its factory reports -1 as the
  // size class.
  EXPECT_THAT(cache_path(file_with("a.gif", ""), large),
              testing::ContainsRegex("/1920x1080/.*\\.png$"));
  EXPECT_EQ(get_property<int>(factory_for(large).get(), "size"), -1);

  const auto by_class = adopt(new_object<KorvanVfsThumbFactory>(
      korvan_vfs_thumb_factory_get_type(), "size", KORVAN_VFS_THUMB_SIZE_LARGER));
  EXPECT_EQ(korvan_vfs_thumb_factory_get_thumbnail_path(by_class, photo),
            cache_path(photo, medium));
}

// The GIF is given its length of 42 because it contains zero bytes, at which a plain C string
// would end.
TEST_F(ThumbFactory, MakesThumbnailsThatGoOutOfDate) {
  // Two by two pixels in the four colours.
  const std::string gif("GIF89a\2\0\2\0\x81\0\0\xff\0\0\0\xff\0\0\0\xff\xff\xff\xff"
                        ",\0\0\0\0\2\0\2\0\0\2\3\x44\x34\x05\0;",
                        42);
  // The names and contents are awkward on purpose: shell characters, a picture smaller than the
  // box, and a PNG that calls itself a JPEG.
  const std::pair<const char*, std::string> files[] = {
      {"it's $(id).png", encoded(quartered_picture({640, 480}), "png")},
      {"a.gif", gif},
      {"no-preview.jpg", jpeg_of({640, 480})},
      {"tiny.jpg", jpeg_of({32, 32})},
      {"really-a-png.jpg", encoded(quartered_picture({640, 480}), "png")},
      {"a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'>"
                "<path d='M0 0h2v2h-2z' fill='#fff'/><path d='M0 0h1v2h-1z' fill='#00f'/>"
                "<path d='M0 0h2v1h-2z' fill='#0f0'/><path d='M0 0h1v1h-1z' fill='#f00'/></svg>"},
  };
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    const Info info = file_with(name, content);
    // The letters go from top left to bottom right: red, green, blue, white.
    EXPECT_EQ(quarters_of(generate(info).get()), "RGBW");
    EXPECT_EQ(quarters_of(cached(info).get()), "RGBW");
    EXPECT_TRUE(can_thumbnail(info));
    // The content is the same but the time is later, so the stored thumbnail no longer counts.
    EXPECT_FALSE(cached(file_with(name, content, 2'000'000)));
  }
  EXPECT_EQ(names_in(".thumbnails/normal").size(), std::size(files));
}

TEST_F(ThumbFactory, TurnsPhotographsUprightWithOrWithoutAPreview) {
  // The entries belong to the EXIF orientations 1 to 8. Orientation 6 means a quarter turn
  // clockwise: blue moves from bottom left to top left and red to top right, which gives "BRWG".
  const char* expected[] = {"RGBW", "GRWB", "WBGR", "BWRG", "RBGW", "BRWG", "WGBR", "GWRB"};
  // 0 and 9 lie outside the defined range and are treated like 1, as upright.
  for (int orientation = 0; orientation <= 9; ++orientation) {
    const char* quarters = expected[orientation >= 1 && orientation <= 8 ? orientation - 1 : 0];
    // The main picture is black, so coloured quarters prove that the embedded preview was used.
    // The second photograph has no preview and has to be turned from its own pixels.
    const std::string black = encoded(plain_picture({640, 480}, 0), "jpeg");
    for (const std::string& photo : {photograph(black, {orientation, jpeg_of(small)}),
                                     photograph(jpeg_of({640, 480}), {orientation})}) {
      // Name and time are the same in each round, so the previous thumbnail still looks current
      // and generate() has to overwrite it.
      const Info info = file_with("photo.jpg", photo);
      EXPECT_EQ(quarters_of(generate(info).get()), quarters) << orientation;
      EXPECT_EQ(quarters_of(cached(info).get()), quarters) << orientation;
    }
  }
}

TEST_F(ThumbFactory, UsesAPreviewOnlyForABoxThatItSuits) {
  const std::string red = encoded(plain_picture({1000, 750}, 0xff0000ff), "jpeg");
  // The preview is no larger than the small box. Enlarging it for 1920x1080 would be poor, so the
  // red main picture has to be used there.
  const Info with_small = file_with("small.jpg", photograph(red, {.preview = jpeg_of(small)}));
  KorvanVfsImageInfo image;
  const auto thumbnail = korvan_vfs_thumb_factory_generate_thumbnail_wmeta_at(
      factory_for(large).get(), with_small, nullptr, &image);
  EXPECT_EQ(quarters_of(thumbnail), "RRRR");
  // The reported size is that of the full picture, not of the thumbnail.
  EXPECT_EQ((PixelSize{image.width, image.height}), (PixelSize{1000, 750}));
  // Just the large thumbnail was asked for, yet the small one is in the cache too, taken from the
  // preview.
  EXPECT_EQ(quarters_of(cached(with_small, small).get()), "RGBW");

  const Info with_large =
      file_with("large.jpg",
                photograph(red, {.large_preview = jpeg_of({1600, 1200}) + std::string(5000, 'x')}));
  // The bytes after the preview must not disturb it. 1600x1200 is scaled by 0.32 to fit 512x512,
  // which gives 512x384.
  EXPECT_EQ(size_of(generate(with_large, medium).get()), (PixelSize{512, 384}));
  EXPECT_EQ(quarters_of(cached(with_large, medium).get()), "RGBW");
  // The same run has stored the preview for the large box as well, in its full size.
  EXPECT_EQ(size_of(load_picture(cache_path(with_large, large)).get()), (PixelSize{1600, 1200}));
}

TEST_F(ThumbFactory, FallsBackFromAPreviewThatClaimsToBeHuge) {
  std::string preview = encoded(plain_picture(small, 0), "jpeg");
  // FF C0 starts the JPEG frame header. Two bytes of marker, two of length and one of precision
  // come before height and width, so offset 5 sets both to 0xf001, or 61441 pixels.
  preview.replace(preview.find("\xff\xc0") + 5, 4, "\xf0\x01\xf0\x01");
  const Info info = file_with("photo.jpg", photograph(jpeg_of({640, 480}), {.preview = preview}));
  EXPECT_EQ(quarters_of(generate(info).get()), "RGBW");
}

TEST_F(ThumbFactory, RemembersAFailureUntilTheFileChanges) {
  for (const char* name : {"broken.png", "broken.jpg"}) {
    const Info info = file_with(name, "no picture");
    EXPECT_TRUE(can_thumbnail(info));
    // The failed attempt leaves a record, which makes the next question come out negative without
    // another try. A later modification time makes that record void.
    EXPECT_FALSE(generate(info));
    EXPECT_FALSE(can_thumbnail(info));
    EXPECT_TRUE(can_thumbnail(file_with(name, "no picture", 2'000'000)));
  }
  // There is one record for each of the two broken files, and no thumbnail beside them.
  EXPECT_EQ(names_in(".thumbnails/fail/korvan-vfs").size(), 2U);
  EXPECT_THAT(names_in(".thumbnails/normal"), IsEmpty());
  EXPECT_FALSE(can_thumbnail(file_with("notes.txt", "")));
  EXPECT_FALSE(can_thumbnail(file_with("x/.thumblocal/y/a.png", "")));
}

TEST_F(ThumbFactory, DrawsInstalledFonts) {
  const std::string font = content_of("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // The same font data is offered under both suffixes.
  for (const char* name : {"a.ttf", "a.otf"}) {
    const Info info = file_with(name, font);
    EXPECT_TRUE(generate(info)) << name;
    EXPECT_TRUE(cached(info)) << name;
  }
}

TEST_F(ThumbFactory, RunsTheCommandsOfDesktopEntries) {
  const RecordingProgram recorder("recorder");
  const auto declare = [](const std::string& name, const std::string& keys) {
    make_file(".local/share/thumbnailers/" + name + ".desktop",
              "[Desktop Entry]\nType=X-Thumbnailer\n" + keys);
  };
  g_setenv("TOOL", recorder.path().c_str(), true);
  // The unusable "junk" entry must not hide text/plain, and the command with variables takes
  // precedence over /bin/false.
  declare("text", "MimeType=junk;text/plain;\nX-Thumbnailer-Exec=/bin/false\n"
                  "X-Thumbnailer-Sorbanel-Env-Exec=${TOOL} %i %u %s %h %q %% %\n");
  // The entry names application/x-pdf while the file counts as application/pdf, so the two names
  // have to be treated as the same type.
  declare("copy", "MimeType=application/x-pdf\nX-Thumbnailer-Exec=/bin/cp %i %o\n");
  // The program named by TryExec does not exist, so the entry is ignored although its command
  // would succeed.
  declare("absent", "MimeType=text/html\nTryExec=gone\nX-Thumbnailer-Exec=/bin/true\n");

  EXPECT_FALSE(can_thumbnail(file_with("a.html", "")));
  // The recorder writes no picture, so no thumbnail comes of it, but its arguments are kept. The
  // name with a semicolon and a blank arrives as one argument, %q and the final % disappear, and
  // %% becomes %.
  EXPECT_FALSE(generate(file_with("a;b c.txt", "")));
  const std::string uri =
      take_text(g_filename_to_uri(in_home("a;b c.txt").c_str(), nullptr, nullptr));
  EXPECT_THAT(recorder.runs(), ElementsAre(Strings{in_home("a;b c.txt"), uri, "160", "120", "%"}));

  // The content is really a PNG, so the plain copy made by the command can be loaded as a
  // thumbnail.
  const Info paper = file_with("a.pdf", encoded(quartered_picture({400, 200}), "png"));
  EXPECT_EQ(size_of(generate(paper).get()), (PixelSize{160, 80}));
  const auto stored = load_picture(cache_path(paper));
  // The cache keeps the command's output at its own size, and scaling to 160x80 is done for the
  // caller.
  EXPECT_EQ(size_of(stored), (PixelSize{400, 200}));
  EXPECT_STREQ(gdk_pixbuf_get_option(stored, "tEXt::Thumb::MTime"), "1000000");
  EXPECT_STREQ(gdk_pixbuf_get_option(stored, "tEXt::Thumb::Mimetype"), "application/pdf");
}

TEST_F(ThumbFactory, AcceptsForeignThumbnailsAndRemovesOnlyThoseOfTheClasses) {
  const Info info = file_with("a.png", "");
  for (const PixelSize box : {small, medium, large}) {
    // The test puts these files in place itself, at the paths where the factory would look, so
    // they are thumbnails from another source.
    make_file(cache_path(info, box), encoded(quartered_picture({8, 8}), "png"));
    EXPECT_TRUE(cached(info, box));
  }
  _korvan_vfs_thumbnail_remove_for_path(info->path);
  EXPECT_FALSE(cached(info, small) || cached(info, medium));
  // Removal goes through the folders of the size classes, so the one in the folder named after its
  // size stays.
  EXPECT_TRUE(cached(info, large));
}

} // namespace
