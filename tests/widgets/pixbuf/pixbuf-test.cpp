#include "support/pictures.h"
#include "support/test.h"
#include "widgets/pixbuf/pixbuf-files.h"

#include <sys/stat.h>

#include <array>

namespace {

Ref<GdkPixbuf> load_at(const std::string& path, PixelSize box, bool keep_aspect,
                       GError** error = nullptr) {
  return vyo_gdk_pixbuf_new_from_file_at_max_size(path.c_str(), box.width, box.height, keep_aspect,
                                                  error);
}

TEST(Pixbuf, TintsLightensAndFadesACopy) {
  const auto source = plain_picture({3, 2}, 0xcdce0080, true);
  const auto last_pixel = [](const Ref<GdkPixbuf>& picture) { return color_at(picture, 2, 1); };
  const GdkColor tint{0, 0xffff, 0x8000, 0};

  EXPECT_EQ(last_pixel(vyo_gdk_pixbuf_colorize(source, &tint)), 0xcd670080);
  EXPECT_EQ(last_pixel(vyo_gdk_pixbuf_lighten(source)), 0xfeff1880);
  EXPECT_EQ(last_pixel(vyo_gdk_pixbuf_lucent(source, 50)), 0xcdce0040);
  EXPECT_EQ(last_pixel(source), 0xcdce0080);

  const auto opaque = plain_picture({3, 2}, 0x102030ff);
  EXPECT_EQ(last_pixel(vyo_gdk_pixbuf_lucent(opaque, 50)), 0x1020307fU);
  EXPECT_FALSE(gdk_pixbuf_get_has_alpha(vyo_gdk_pixbuf_lighten(opaque).get()));
}

TEST(Pixbuf, FrameRepeatsEdgesBetweenCorners) {
  // Each pixel of the frame tells where it came from.
  const auto frame = plain_picture({11, 13}, 0, true);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 11; ++x)
      gdk_pixbuf_fill(adopt(gdk_pixbuf_new_subpixbuf(frame, x, y, 1, 1)).get(),
                      x << 24 | y << 16 | 0xff);

  const auto framed =
      vyo_gdk_pixbuf_frame(plain_picture({10, 10}, 0x778899ff).get(), frame, 3, 4, 5, 6);
  ASSERT_EQ(size_of(framed), (PixelSize{18, 20}));
  EXPECT_EQ(color_at(framed, 2, 3), color_at(frame, 2, 3));
  EXPECT_EQ(color_at(framed, 17, 19), color_at(frame, 10, 12));
  EXPECT_EQ(color_at(framed, 11, 0), color_at(frame, 5, 0));
  EXPECT_EQ(color_at(framed, 13, 13), color_at(frame, 6, 4));
  EXPECT_EQ(color_at(framed, 3, 4), 0x778899ffU);
  EXPECT_EQ(color_at(framed, 12, 13), 0x778899ffU);
}

TEST(Pixbuf, AFrameSmallerThanItsBordersIsLeftOut) {
  const auto frame = plain_picture({4, 12}, 0x000000ff);
  for (const auto [left, top, right, bottom] :
       {std::array{3, 1, 3, 1}, {1, 5, 1, 9}, {5, 1, 0, 1}}) {
    const auto framed = vyo_gdk_pixbuf_frame(plain_picture({6, 6}, 0x778899ff).get(), frame, left,
                                             top, right, bottom);
    ASSERT_EQ(size_of(framed), (PixelSize{left + 6 + right, top + 6 + bottom}));
    EXPECT_EQ(color_at(framed, 0, 0), 0xffffffffU);
    EXPECT_EQ(color_at(framed, left, top), 0x778899ffU);
  }
}

TEST(Pixbuf, Scales) {
  const auto source = plain_picture({100, 50}, 0);
  EXPECT_EQ(vyo_gdk_pixbuf_scale_down(source, true, 200, 200), source);
  EXPECT_EQ(size_of(vyo_gdk_pixbuf_scale_down(source, true, 50, 50).get()), (PixelSize{50, 25}));
  EXPECT_EQ(size_of(vyo_gdk_pixbuf_scale_down(source, false, 50, 70).get()), (PixelSize{50, 70}));
  EXPECT_EQ(size_of(vyo_gdk_pixbuf_scale_ratio(source, 200).get()), (PixelSize{200, 100}));
  EXPECT_EQ(fit_into({1, 5000}, {64, 64}), (PixelSize{1, 64}));
}

TEST(Pixbuf, LoadsWithinTheBoxAndEnlargesOnlyDrawings) {
  const std::string png = make_file("a.png", encoded(quartered_picture({100, 50}), "png"));
  const std::string svg =
      make_file("a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'/>");
  EXPECT_EQ(size_of(load_at(png, {200, 200}, true).get()), (PixelSize{100, 50}));
  EXPECT_EQ(size_of(load_at(png, {60, 60}, true).get()), (PixelSize{60, 30}));
  EXPECT_EQ(size_of(load_at(png, {60, 60}, false).get()), (PixelSize{60, 50}));
  EXPECT_EQ(size_of(load_at(svg, {60, 60}, true).get()), (PixelSize{60, 30}));
  EXPECT_EQ(size_of(load_at(svg, {60, 60}, false).get()), (PixelSize{60, 60}));
}

TEST(Pixbuf, ReadsOnlyASizeThatTheHeaderGives) {
  struct Header {
    const char* name;
    std::string content;
    std::string format;
    PixelSize size;
  };
  const std::string png = encoded(plain_picture({30, 20}, 0), "png");
  for (const Header& h :
       std::vector<Header>{{"no-size.gif", sizeless_gif(), "", {}},
                           {"pixel.gif", one_pixel_gif(), "gif", {1, 1}},
                           {"cut.png", png.substr(0, 33), "", {}},
                           {"a.png", png, "png", {30, 20}},
                           {"a.svg",
                            "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'/>",
                            "svg",
                            {20, 10}},
                           {"empty.gif", "", "", {}},
                           {"a.txt", "GIF8", "", {}}}) {
    const std::optional<ImageInfo> info = read_image_info(make_file(h.name, h.content).c_str());
    EXPECT_EQ(info ? take_text(gdk_pixbuf_format_get_name(info->format)) : "", h.format) << h.name;
    EXPECT_EQ(info ? info->size : PixelSize(), h.size) << h.name;
  }
}

TEST(Pixbuf, RefusesWhatIsNoPictureWithoutBlocking) {
  ASSERT_EQ(mkfifo(in_home("pipe").c_str(), 0600), 0);
  Error error;
  for (const std::string& path : {in_home("pipe"), make_folder("folder")}) {
    EXPECT_FALSE(load_at(path, {8, 8}, true, error.out()));
    EXPECT_EQ(error.message(), "Failed to open file \"" + path + "\": Invalid argument");
    EXPECT_FALSE(read_image_info(path.c_str()));
  }
  for (const std::string& content :
       {std::string(), std::string("text"), std::string(100'000, 'x')}) {
    EXPECT_FALSE(load_at(make_file("bad.png", content), {8, 8}, true, error.out()));
    EXPECT_TRUE(error);
  }
}

} // namespace
