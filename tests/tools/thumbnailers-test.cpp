/*
 * Runs the picture and font thumbnailers as separate processes and checks the size and content of
 * the image they write, or their message when they fail. Inputs are mostly made on the spot. Names
 * such as "in.png" and "out" are relative, so the tool has to run with the home as its working
 * folder to mean the same files as the helpers here.
 */
#include "run-tool.h"
#include "support/pictures.h"

namespace {

Outcome picture_tool(const Strings& arguments) {
  return run_command(tool_command("sorbanel-vfs-pixbuf-thumbnailer-1", arguments));
}

Outcome font_tool(const Strings& arguments) {
  return run_command(tool_command("sorbanel-vfs-font-thumbnailer-1", arguments));
}

// Since "out" must not exist, a test can use this only while nothing has written that file.
void expect_failure(const Outcome& outcome, const char* message) {
  EXPECT_EQ(outcome.status, 1) << message;
  EXPECT_THAT(outcome.errors, HasSubstr(message));
  EXPECT_FALSE(exists("out")) << message;
}

TEST(PixbufThumbnailer, FitsThePictureIntoTheBox) {
  make_file("in.png", encoded(quartered_picture({400, 800}), "png"));
  // The height decides: 128/800 is 0.16, and 400 * 0.16 gives a width of 64.
  ASSERT_EQ(picture_tool({"128", "in.png", "out"}).status, 0);
  EXPECT_EQ(size_of(load_picture("out").get()), (PixelSize{64, 128}));

  make_file("in.jpg", photograph(encoded(quartered_picture({400, 800}), "jpeg"), {6}));
  ASSERT_EQ(picture_tool({"128", "in.jpg", "out", "32"}).status, 0);
  // These are the proportions of the picture on its side. 800x400 in a box of 128x32 shrinks by
  // 32/400 to 64x32, whereas upright it would be 16x32.
  EXPECT_EQ(size_of(load_picture("out").get()), (PixelSize{64, 32}));
  EXPECT_THAT(content_of("out"), HasSubstr("file://" + in_home("in.jpg")));
}

TEST(PixbufThumbnailer, ReportsFailures) {
  make_file("bad.jpg", "no picture");
  make_file("in.jpg", encoded(quartered_picture({8, 8}), "jpeg"));
  expect_failure(picture_tool({"128", "in.jpg"}), "Usage: ");
  // With no separate height, the one size counts for both sides, hence 0x0.
  expect_failure(picture_tool({"0", "in.jpg", "out"}), "Invalid size 0x0.");
  expect_failure(picture_tool({"8", "in.jpg", "out", "8193"}), "Invalid size 8x8193.");
  expect_failure(picture_tool({"8", "bad.jpg", "out"}), "sorbanel-vfs-pixbuf-thumbnailer-1: ");
  // No folder "out" exists, so the write fails, and the tool must not create the folder either.
  expect_failure(picture_tool({"8", "in.jpg", "out/x"}), "Failed to write PNG thumb of size 8x8");
}

TEST(FontThumbnailer, ScalesTheLettersToTheSize) {
  ASSERT_EQ(
      font_tool({"-i", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "-o", "out"}).status, 0);
  const auto sample = load_picture("out");
  EXPECT_EQ(size_of(sample).width, 64);
  EXPECT_THAT(size_of(sample).height, testing::AllOf(testing::Gt(32), testing::Lt(48)));
}

TEST(FontThumbnailer, DrawsABitmapFontAtItsOwnSize) {
  const auto glyph = [](int code, const char* rows) {
    return format_text(
        "STARTCHAR c%d\nENCODING %d\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 3 2 0 0\nBITMAP\n%sENDCHAR\n",
        code, code, rows);
  };
  // Each hex row holds its pixels from the highest bit down: A0 is 1010 0000, which is "#.#" in a
  // glyph 3 wide, and 40 is ".#.". The advance of 4 leaves one blank column between the letters.
  make_file("font",
            "STARTFONT 2.1\nFONT tiny\nSIZE 8 75 75\nFONTBOUNDINGBOX 3 2 0 0\nSTARTPROPERTIES 4\n"
            "FONT_ASCENT 8\nFONT_DESCENT 0\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
            "ENDPROPERTIES\nCHARS 2\n" +
                glyph('A', "A0\n40\n") + glyph('a', "00\nE0\n") + "ENDFONT\n");
  ASSERT_EQ(font_tool({"--input=font", "--output=out", "--size=50"}).status, 0);

  const auto sample = load_picture("out");
  // The ink is 3 + 1 + 3 = 7 wide and 2 high and starts at (8, 8), which leaves 7 blank pixels to
  // the right and below. The requested size of 50 does not stretch it.
  ASSERT_EQ(size_of(sample), (PixelSize{22, 17}));
  std::string ink;
  for (int y = 8; y < 10; ++y)
    for (int x = 8; x < 15; ++x)
      ink += color_at(sample, x, y) == 0xff ? '#' : '.';
  EXPECT_EQ(ink, "#.#...."
                 ".#..###");
}

TEST(FontThumbnailer, ReportsFailures) {
  make_file("bad", std::string(1000, 'x'));
  expect_failure(font_tool({"-o", "out"}), "No input file specified");
  expect_failure(font_tool({"-i", "bad"}), "No output file specified");
  // The file is no font either, so this message shows that the size is checked before the font is
  // opened.
  expect_failure(font_tool({"-i", "bad", "-o", "out", "-s", "0"}), "The specified size is invalid");
  expect_failure(font_tool({"-i", "bad", "-o", "out"}),
                 "Could not open the input file: unknown file format");
}

} // namespace
