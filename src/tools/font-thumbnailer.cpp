// Makes the thumbnail of a font: the letters "Aa", black on white.

#include "base/kit.h"
#include "tools/tools.h"
#include "widgets/pixbuf/pixbuf-files.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <span>

template <> struct Deleter<FT_LibraryRec_> : FreedBy<FT_Done_FreeType> {};
template <> struct Deleter<FT_FaceRec> : FreedBy<FT_Done_Face> {};

namespace {

constexpr int default_size = 64;
constexpr int largest_size = G_MAXUINT16;
constexpr int margin = 8;
constexpr int channels = 3;
constexpr guchar white = 255;
// FreeType measures in 64ths of a pixel.
constexpr int fraction_bits = 6;

// The library is usually built without its error texts, but its header still lists them.
constexpr std::pair<FT_Error, const char*> freetype_messages[] = {
#undef FTERRORS_H_
#define FT_ERRORDEF(name, value, text) {value, text},
#include FT_ERRORS_H
};

const char* freetype_message(FT_Error code) {
  for (const auto& [value, text] : freetype_messages)
    if (value == code)
      return text;
  return "unknown";
}

bool fail(GError** error, const char* message) {
  g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_FAILED, message);
  return false;
}

bool check(FT_Error code, const char* message, GError** error) {
  return code == 0 || fail(error, format_text("%s: %s", message, freetype_message(code)).c_str());
}

FT_Error set_size(FT_Face face, int size) {
  const std::span strikes(face->available_sizes, face->num_fixed_sizes);
  if (FT_IS_SCALABLE(face) || strikes.empty())
    return FT_Set_Pixel_Sizes(face, 0, size);
  const auto nearest = std::ranges::min_element(strikes, {}, [&](const FT_Bitmap_Size& strike) {
    return std::abs((strike.y_ppem >> fraction_bits) - size);
  });
  return FT_Select_Size(face, static_cast<FT_Int>(nearest - strikes.begin()));
}

FT_Error select_latin_map(FT_Face face) {
  for (FT_CharMap map : std::span(face->charmaps, face->num_charmaps))
    if (map->encoding == FT_ENCODING_APPLE_ROMAN || map->encoding == FT_ENCODING_ADOBE_LATIN_1 ||
        map->encoding == FT_ENCODING_UNICODE)
      return FT_Set_Charmap(face, map);
  return 0;
}

// A font of symbols shows whatever it has in the letter's place.
FT_UInt glyph_for(FT_Face face, char letter) {
  const FT_UInt index = FT_Get_Char_Index(face, letter);
  return index ? index : std::min<FT_Long>(face->num_glyphs - 1, letter);
}

guchar shade_at(const FT_Bitmap& bitmap, int x, int y) {
  const guchar* row = bitmap.buffer + ptrdiff_t{y} * bitmap.pitch;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
    return (row[x / CHAR_BIT] >> (CHAR_BIT - 1 - x % CHAR_BIT) & 1) ? 0 : white;
  return bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ? white - row[x] : white;
}

class Canvas {
public:
  explicit Canvas(int size)
      : size_{3 * size, 3 * size / 2}, pen_(size / 2), baseline_(size),
        pixbuf_(
            adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, false, CHAR_BIT, size_.width, size_.height))) {
    if (pixbuf_)
      gdk_pixbuf_fill(pixbuf_, G_MAXUINT32);
  }

  bool allocated() const { return pixbuf_ != nullptr; }

  void draw(FT_GlyphSlot glyph) {
    const int left = pen_ + glyph->bitmap_left;
    const int top = baseline_ - glyph->bitmap_top;
    const int right = std::min(left + static_cast<int>(glyph->bitmap.width), size_.width);
    const int bottom = std::min(top + static_cast<int>(glyph->bitmap.rows), size_.height);
    for (int y = std::max(top, 0); y < bottom; ++y)
      for (int x = std::max(left, 0); x < right; ++x)
        std::fill_n(pixel(x, y), channels, shade_at(glyph->bitmap, x - left, y - top));
    pen_ += static_cast<int>(glyph->advance.x >> fraction_bits);
  }

  // The ink, with a margin around it.
  Ref<GdkPixbuf> cropped() const {
    Extent columns{size_.width};
    Extent rows{size_.height};
    for (int y = 0; y < size_.height; ++y)
      for (int x = 0; x < size_.width; ++x)
        if (*pixel(x, y) != white) {
          columns.include(x);
          rows.include(y);
        }
    return adopt(gdk_pixbuf_new_subpixbuf(pixbuf_, columns.start(), rows.start(), columns.length(),
                                          rows.length()));
  }

private:
  struct Extent {
    int limit;
    int first = limit;
    int last = 0;

    void include(int position) {
      first = std::min(first, position);
      last = std::max(last, position);
    }

    int start() const { return std::max(first - margin, 0); }
    int length() const {
      return std::max(std::min(std::max(last, start()) + margin, limit - 1) - start(), 1);
    }
  };

  guchar* pixel(ptrdiff_t x, ptrdiff_t y) const {
    return gdk_pixbuf_get_pixels(pixbuf_) + y * gdk_pixbuf_get_rowstride(pixbuf_) + x * channels;
  }

  PixelSize size_;
  int pen_;
  int baseline_;
  Ref<GdkPixbuf> pixbuf_;
};

bool draw_sample(const char* font_file, int size, Canvas& canvas, GError** error) {
  Owned<FT_LibraryRec_> library;
  if (!check(FT_Init_FreeType(out(library)), "Could not initialize freetype", error))
    return false;
  Owned<FT_FaceRec> font;
  if (!check(FT_New_Face(library.get(), font_file, 0, out(font)), "Could not open the input file",
             error))
    return false;

  FT_Face face = font.get();
  if (!check(set_size(face, size), "Could not set the pixel size", error) ||
      !check(select_latin_map(face), "Could not set the character map", error))
    return false;
  for (const char letter : {'A', 'a'}) {
    if (!check(FT_Load_Glyph(face, glyph_for(face, letter), FT_LOAD_DEFAULT),
               "Could not load glyph", error) ||
        !check(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), "Could not render glyph",
               error))
      return false;
    canvas.draw(face->glyph);
  }
  return true;
}

bool make_thumbnail(const char* input, const char* output, int size, GError** error) {
  if (!input)
    return fail(error, "No input file specified");
  if (!output)
    return fail(error, "No output file specified");
  Canvas canvas(std::clamp(size, 1, largest_size));
  if (size < 1 || size > largest_size || !canvas.allocated())
    return fail(error, "The specified size is invalid");
  if (!draw_sample(input, size, canvas, error))
    return false;

  Ref<GdkPixbuf> sample = canvas.cropped();
  if (const PixelSize box{size, size}; !box.holds(size_of(sample)))
    sample = scale_pixbuf(sample, fit_into(size_of(sample), box), GDK_INTERP_HYPER);
  Error failure;
  return save_png_thumbnail(sample, output, {}, failure.out()) ||
         failure.prefix("Could not save thumbnail").propagate(error);
}

} // namespace

int font_thumbnailer_main(int argc, char** argv) {
  char* input = nullptr;
  char* output = nullptr;
  int size = default_size;
  const GOptionEntry options[] = {
      {"input", 'i', 0, G_OPTION_ARG_FILENAME, &input,
       "Name of file for which to create a thumbnail", nullptr},
      {"output", 'o', 0, G_OPTION_ARG_FILENAME, &output, "Name of the file to put the thumbnail",
       nullptr},
      {"size", 's', 0, G_OPTION_ARG_INT, &size,
       "Size of thumbnail in pixels; the thumbnail will be at most N*N pixels large", "N"},
      {},
  };
  const auto context = own(g_option_context_new("- Create font thumbnails"));
  g_option_context_add_main_entries(context.get(), options, nullptr);

  Error error;
  if (g_option_context_parse(context.get(), &argc, &argv, error.out()) &&
      make_thumbnail(own(input).get(), own(output).get(), size, error.out()))
    return EXIT_SUCCESS;
  g_printerr("%s: %s\n", argv[0], error.message());
  return EXIT_FAILURE;
}
