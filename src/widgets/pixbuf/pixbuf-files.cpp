#include "widgets/pixbuf/pixbuf-files.h"

#include "base/kit.h"
#include "util/zelk-utils.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <span>

namespace {

constexpr size_t load_chunk = size_t{64} * 1024;
// As much as gdk-pixbuf looks at to tell a format.
constexpr size_t header_chunk = 4096;
// A decoder goes on past the size to the end of what it was given, so the first read, which holds
// the size of most pictures, is given to it little at a time.
constexpr size_t header_slice = 512;

PixelSize limited_size(PixelSize size, PixelSize box, bool scalable, bool preserve_aspect_ratio) {
  if (!scalable && box.holds(size))
    return size;
  if (preserve_aspect_ratio)
    return fit_into(size, box);
  return scalable ? box
                  : PixelSize{std::min(size.width, box.width), std::min(size.height, box.height)};
}

void limit_size(GdkPixbufLoader* loader, PixelSize box, bool preserve_aspect_ratio) {
  on_signal(loader, "size-prepared", [=](int width, int height) {
    if (width <= 0 || height <= 0)
      return;
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    const bool scalable = format && gdk_pixbuf_format_is_scalable(format);
    const PixelSize size = limited_size({width, height}, box, scalable, preserve_aspect_ratio);
    gdk_pixbuf_loader_set_size(loader, size.width, size.height);
  });
}

// The file is read rather than mapped: a mapped file that somebody truncates kills the process.
bool feed(GdkPixbufLoader* loader, const Descriptor& file, const std::string& name,
          GError** error) {
  std::vector<guchar> buffer(load_chunk);
  while (true) {
    const ssize_t count = TEMP_FAILURE_RETRY(read(file.get(), buffer.data(), buffer.size()));
    if (count == 0)
      return gdk_pixbuf_loader_close(loader, error);
    if (count < 0)
      g_set_error(error, G_FILE_ERROR, g_file_error_from_errno(errno),
                  _("Failed to read file \"%s\": %s"), name.c_str(), g_strerror(errno));
    if (count < 0 || !gdk_pixbuf_loader_write(loader, buffer.data(), count, error)) {
      gdk_pixbuf_loader_close(loader, nullptr);
      return false;
    }
  }
}

// The formats by the content types of their MIME types, in gdk-pixbuf's order of preference.
const std::vector<std::pair<std::string, GdkPixbufFormat*>>& formats_by_type() {
  static const auto formats = [] {
    std::vector<std::pair<std::string, GdkPixbufFormat*>> table;
    GSList* list = gdk_pixbuf_get_formats();
    for (GSList* link = list; link; link = link->next) {
      auto* format = static_cast<GdkPixbufFormat*>(link->data);
      for (const std::string& mime_type : take_strings(gdk_pixbuf_format_get_mime_types(format)))
        table.emplace_back(take_text(g_content_type_from_mime_type(mime_type.c_str())), format);
    }
    g_slist_free(list);
    return table;
  }();
  return formats;
}

// As gdk-pixbuf chooses when it reads a file: by the content, and by the name where the content
// leaves it open, as it does for the text of an X bitmap.
GdkPixbufFormat* format_of(const char* filename, std::span<const guchar> header) {
  gboolean uncertain = false;
  std::string type =
      take_text(g_content_type_guess(nullptr, header.data(), header.size(), &uncertain));
  if (uncertain || type == "text/plain" || type == "application/gzip")
    type = take_text(g_content_type_guess(filename, header.data(), header.size(), nullptr));
  for (const auto& [candidate, format] : formats_by_type())
    if (!gdk_pixbuf_format_is_disabled(format) &&
        g_content_type_equals(candidate.c_str(), type.c_str()))
      return format;
  return nullptr;
}

// Stops after the slice in which the size came.
bool write_slices(GdkPixbufLoader* loader, std::span<const guchar> bytes, size_t slice,
                  const std::optional<PixelSize>& size) {
  for (size_t start = 0; start < bytes.size() && !size; start += slice)
    if (!gdk_pixbuf_loader_write(loader, bytes.data() + start,
                                 std::min(slice, bytes.size() - start), nullptr))
      return false;
  return true;
}

} // namespace

std::optional<ImageInfo> read_image_info(const char* filename) {
  const Descriptor file = open_regular_file(filename);
  if (!file)
    return std::nullopt;
  std::array<guchar, header_chunk> buffer{};
  ssize_t count = TEMP_FAILURE_RETRY(read(file.get(), buffer.data(), buffer.size()));
  GdkPixbufFormat* format =
      count > 0 ? format_of(filename, {buffer.data(), size_t(count)}) : nullptr;
  const Ref<GdkPixbufLoader> loader =
      format ? adopt(gdk_pixbuf_loader_new_with_type(
                   take_text(gdk_pixbuf_format_get_name(format)).c_str(), nullptr))
             : nullptr;
  if (!loader)
    return std::nullopt;

  // The loaders announce the size before they read any pixel, and give up on a size of 0.
  std::optional<PixelSize> size;
  on_signal(loader, "size-prepared", [&size, loader = loader.get()](int width, int height) {
    size = PixelSize{width, height};
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  });
  for (size_t slice = header_slice;
       !size && count > 0 && write_slices(loader, {buffer.data(), size_t(count)}, slice, size);
       slice = header_chunk)
    count = TEMP_FAILURE_RETRY(read(file.get(), buffer.data(), buffer.size()));
  gdk_pixbuf_loader_close(loader, nullptr);

  if (!size || size->width <= 0 || size->height <= 0)
    return std::nullopt;
  return ImageInfo{format, *size};
}

Ref<GdkPixbuf> vyo_gdk_pixbuf_new_from_file_at_max_size(const char* filename, int max_width,
                                                        int max_height, bool preserve_aspect_ratio,
                                                        GError** error) {
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  g_return_val_if_fail(filename != nullptr, nullptr);
  g_return_val_if_fail(max_width > 0, nullptr);
  g_return_val_if_fail(max_height > 0, nullptr);

  const std::string name = display_file_name(filename);
  const Descriptor file = open_regular_file(filename);
  if (!file) {
    const int code = errno == EISDIR ? EINVAL : errno;
    g_set_error(error, G_FILE_ERROR, g_file_error_from_errno(code),
                _("Failed to open file \"%s\": %s"), name.c_str(), g_strerror(code));
    return nullptr;
  }

  const Ref<GdkPixbufLoader> loader = adopt(gdk_pixbuf_loader_new());
  limit_size(loader, {max_width, max_height}, preserve_aspect_ratio);
  if (!feed(loader, file, name, error))
    return nullptr;
  GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader);
  if (!picture)
    g_set_error(error, GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_FAILED,
                _("Failed to load image \"%s\": Unknown reason, probably a corrupt image file"),
                name.c_str());
  return share(picture);
}

OptionalText encode_pixbuf(GdkPixbuf* pixbuf, const char* format, const PixbufOptions& options,
                           GError** error) {
  Strings keys;
  Strings values;
  for (const auto& [key, value] : options) {
    keys.emplace_back(key);
    values.push_back(value);
  }
  Owned<char> bytes;
  gsize size = 0;
  if (!gdk_pixbuf_save_to_bufferv(pixbuf, out(bytes), &size, format, to_strv(keys).get(),
                                  to_strv(values).get(), error))
    return std::nullopt;
  return std::string(bytes.get(), size);
}

std::string thumbnail_folder(std::string_view name) {
  return join_path(join_path(zelk_get_homedir(), ".thumbnails"), name);
}

bool write_thumbnail_file(const char* path, std::string_view content, GError** error) {
  return replace_file(path, content, error, {.mode = S_IRUSR | S_IWUSR, .sync = false});
}

bool save_png_thumbnail(GdkPixbuf* pixbuf, const char* path, const PixbufOptions& keys,
                        GError** error) {
  const OptionalText png = encode_pixbuf(pixbuf, "png", keys, error);
  return png && write_thumbnail_file(path, *png, error);
}
