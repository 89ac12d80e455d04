/*
 * Looks up, makes and stores thumbnails for one box size. A lookup turns the file's info into a
 * cache path and, on request, loads what lies there to see whether it is still valid. Generation
 * translates the path to a local one, tries the JPEG code for files with a JPEG name, and
 * otherwise runs an external command, unless the factory forbids that. Nothing here calls
 * can_thumbnail() before generating; that check, which also honours the marks of earlier failures,
 * is left to the caller.
 */
#include "vfs/thumbnails/korvan-vfs-thumb.h"

#include "base/kit.h"
#include "vfs/thumbnails/korvan-vfs-thumb-jpeg.h"
#include "vfs/thumbnails/thumb-cache.h"
#include "vfs/thumbnails/thumbnailers.h"

#include <unistd.h>

#include <algorithm>

struct KorvanVfsThumbFactory::State : StateOf<KorvanVfsThumbFactory> {
  using StateOf::StateOf;
  static void class_init(Class* klass);

  // The size class is derived from the box on each call, so it follows when
  // korvan_vfs_thumb_factory_new_at_size() replaces the box.
  int size() const { return size_class_of(box); }
  void set_size(int size_class);

  // `failure` selects the path of the mark for a failed attempt instead of that of the thumbnail.
  OptionalText cache_path(const KorvanVfsInfo* info, bool failure = false) const {
    return korvan_vfs_get_thumb_path(box.width, box.height, failure, false, info, nullptr);
  }

  bool store(GdkPixbuf* picture, const KorvanVfsInfo* info, const char* output_path,
             GError** error = nullptr) const {
    return korvan_vfs_thumb_factory_store_thumbnail_at(box.width, box.height, picture, info,
                                                       output_path, error);
  }

  Ref<GdkPixbuf> generate(const KorvanVfsInfo* info, const std::string& input,
                          const char* output_path) const;
  Ref<GdkPixbuf> generate_by_command(const KorvanVfsInfo* info, const std::string& input,
                                     const char* output_path) const;
  bool adopt_into_cache(const std::string& output, const KorvanVfsInfo* info) const;
  Ref<GdkPixbuf> reduced(Ref<GdkPixbuf> picture) const;

  PixelSize box;
  Thumbnailers thumbnailers;
  bool no_external_thumbnailers = false;
};

namespace {

using State = KorvanVfsThumbFactory::State;

constexpr size_t longest_uri = 12288;

// Climbs from the file itself to the root and compares whole names, so a file at any depth below
// such a directory is found, while a name like ".thumbnails-old" does not count. This keeps
// thumbnails from getting thumbnails of their own.
bool is_in_thumbnail_cache(const KorvanVfsPath* path) {
  for (; path; path = korvan_vfs_path_get_parent(path)) {
    const std::string_view name = korvan_vfs_path_get_name(path);
    if (name == ".thumbnails" || name == ".thumblocal")
      return true;
  }
  return false;
}

} // namespace

// The property is construct-only, so GObject sets it while each factory is being built, with the
// normal size unless told otherwise.
void State::class_init(Class* klass) {
  install_properties<State>(klass,
                            {{g_param_spec_enum("size", _("Size"), _("The desired thumbnail size"),
                                                korvan_vfs_thumb_size_get_type(),
                                                KORVAN_VFS_THUMB_SIZE_NORMAL, param_construct_only),
                              &State::size, &State::set_size}});
}

// Only ever enlarges the box: 200x50 with a side of 128 becomes 200x128.
void State::set_size(int size_class) {
  const int side = side_of_size_class(size_class);
  box = {std::max(box.width, side), std::max(box.height, side)};
}

// Whether commands are allowed also decides how a JPEG is read. If they are, only an embedded
// preview is tried here, and null leads on to the command; if not, the whole picture is decoded in
// this process.
Ref<GdkPixbuf> State::generate(const KorvanVfsInfo* info, const std::string& input,
                               const char* output_path) const {
  Ref<GdkPixbuf> thumbnail;
  // The null path keeps the JPEG code from writing at the wanted size, which store() does below. A
  // copy at a standard size may still be cached, as that path is worked out separately.
  if (has_jpeg_name(info->path))
    thumbnail = _korvan_vfs_thumb_jpeg_thumbnail(input.c_str(), box, !no_external_thumbnailers,
                                                 {info, nullptr});
  // The command route does its own storing, so it returns directly and does not reach the store()
  // below.
  if (!thumbnail && !no_external_thumbnailers)
    return generate_by_command(info, input, output_path);
  store(thumbnail, info, output_path);
  return thumbnail;
}

Ref<GdkPixbuf> State::generate_by_command(const KorvanVfsInfo* info, const std::string& input,
                                          const char* output_path) const {
  // With no path from the caller, the command writes to a separate path (the `true` argument) and
  // not to the one that cache_path() gives. A half-written or undecodable result thus does not
  // appear under the name that lookups use.
  const OptionalText output =
      output_path ? output_path
                  : korvan_vfs_get_thumb_path(box.width, box.height, false, true, info, nullptr);
  if (!output)
    return nullptr;

  const bool succeeded = thumbnailers.run(info->mime_info, input, *output, box);
  const auto picture =
      adopt(succeeded ? gdk_pixbuf_new_from_file(output->c_str(), nullptr) : nullptr);
  Ref<GdkPixbuf> thumbnail = reduced(picture);
  // Requiring a decoded picture keeps a file that cannot be read out of the cache, even if its
  // tags match. After a successful adoption the output has been renamed, so there is nothing left
  // to remove.
  if (picture && !output_path && adopt_into_cache(*output, info))
    return thumbnail;

  // What a command writes does not say which file it shows, so it would never go out of date.
  unlink(output->c_str());
  // This has to come after the unlink, because `output` may be `output_path` itself, and a later
  // unlink would delete what was just stored. The caller's own path gets the reduced thumbnail;
  // otherwise the picture is handed over at full size.
  store(output_path ? thumbnail : picture, info, output_path);
  return thumbnail;
}

// Our own thumbnailer tags its JPEG files, which spares them a second lossy encoding.
bool State::adopt_into_cache(const std::string& output, const KorvanVfsInfo* info) const {
  JpegFile file = JpegFile::open(output.c_str());
  // All three tags have to match; an output without tags is not adopted either. On false the file
  // stays where it is, and generate_by_command() removes it.
  if (!has_jpeg_name(info->path) ||
      compare_jpeg_tags(file, identity_of(info)) != TagVerdict::matching)
    return false;
  const OptionalText path = cache_path(info);
  // The rename replaces an older thumbnail in one step. If it fails, the caller falls back to
  // storing the decoded picture.
  return path && rename(output.c_str(), path->c_str()) == 0;
}

// A small excess is left alone to spare the scaling: at a ratio of 1.4 the picture is returned
// unchanged, at 1.5 it is scaled into the box. Null passes through, which
// korvan_vfs_gdk_pixbuf_scale_ratio() would refuse with a warning.
Ref<GdkPixbuf> State::reduced(Ref<GdkPixbuf> picture) const {
  constexpr double tolerance = 1.5;
  if (!picture || overflow_ratio(size_of(picture), box) < tolerance)
    return picture;
  return korvan_vfs_gdk_pixbuf_scale_ratio(picture, box.width, box.height);
}

GType korvan_vfs_thumb_factory_get_type() {
  // A static local is initialized once even when threads race for it, so the type is registered a
  // single time.
  static const GType type =
      register_type<KorvanVfsThumbFactory>("KorvanVfsThumbFactory", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanVfsThumbFactory> korvan_vfs_thumb_factory_new_at_size(int width, int height,
                                                                KorvanVfsThumbFactoryFlags flags) {
  auto factory = adopt(new_object<KorvanVfsThumbFactory>(korvan_vfs_thumb_factory_get_type()));
  // Set after construction, because the size property has filled in a box of its own by then. The
  // assignment replaces it, so a box smaller than the normal size is possible.
  factory->state->box = {width, height};
  factory->state->no_external_thumbnailers =
      (flags & KORVAN_VFS_THUMB_FACTORY_NO_EXTERNAL_THUMBNAILERS) != 0;
  return factory;
}

OptionalText korvan_vfs_thumb_factory_lookup_thumbnail_any(KorvanVfsThumbFactory* factory,
                                                           const KorvanVfsInfo* info, bool validate,
                                                           Ref<GdkPixbuf>* pixbuf) {
  g_return_val_if_fail(KORVAN_VFS_IS_THUMB_FACTORY(factory), std::nullopt);
  g_return_val_if_fail(info != nullptr, std::nullopt);
  // Tested before any path is worked out. A URI of exactly 12288 bytes is still looked up.
  if (korvan_vfs_path_dup_uri(info->path).size() > longest_uri)
    return std::nullopt;

  OptionalText path = factory->state->cache_path(info);
  // With neither validation nor a picture asked for, the path is returned without a look at the
  // disk, so there may be no file there. Asking for a picture implies validation, whatever
  // `validate` says.
  if (!path || (!validate && !pixbuf))
    return path;
  const Ref<GdkPixbuf> thumbnail = load_valid_thumbnail(*path, info);
  // `*pixbuf` is left untouched on this and the earlier failures, so the caller has to go by the
  // returned path.
  if (!thumbnail)
    return std::nullopt;
  if (pixbuf) {
    // A stored picture may exceed the box, since reduced() and reduced_for() tolerate some excess.
    // It is fitted here, and shared unscaled if it has the right size already.
    const PixelSize size = fit_into(size_of(thumbnail), factory->state->box);
    *pixbuf = size == size_of(thumbnail) ? thumbnail : scale_pixbuf(thumbnail, size);
  }
  return path;
}

OptionalText korvan_vfs_thumb_factory_lookup_thumbnail_with_pixbuf(KorvanVfsThumbFactory* factory,
                                                                   const KorvanVfsInfo* info,
                                                                   Ref<GdkPixbuf>* pixbuf) {
  return korvan_vfs_thumb_factory_lookup_thumbnail_any(factory, info, true, pixbuf);
}

OptionalText korvan_vfs_thumb_factory_lookup_thumbnail(KorvanVfsThumbFactory* factory,
                                                       const KorvanVfsInfo* info) {
  return korvan_vfs_thumb_factory_lookup_thumbnail_any(factory, info, true, nullptr);
}

OptionalText korvan_vfs_thumb_factory_get_thumbnail_path(KorvanVfsThumbFactory* factory,
                                                         const KorvanVfsInfo* info) {
  return korvan_vfs_thumb_factory_lookup_thumbnail_any(factory, info, false, nullptr);
}

Ref<GdkPixbuf> korvan_vfs_thumb_factory_generate_thumbnail_wmeta_at(
    KorvanVfsThumbFactory* factory, const KorvanVfsInfo* info, const char* output_path,
    KorvanVfsImageInfo* image_info) {
  g_return_val_if_fail(KORVAN_VFS_IS_THUMB_FACTORY(factory), nullptr);
  g_return_val_if_fail(info != nullptr, nullptr);
  if (image_info)
    *image_info = {};

  // A file that has no local path cannot be read by the JPEG code or a command, so it gets no
  // thumbnail. `image_info` has been cleared before this, so it holds no old values on that
  // return.
  const OptionalText input =
      _korvan_vfs_path_translate_dup_string(info->path, KORVAN_VFS_PATH_SCHEME_FILE, nullptr);
  if (!input)
    return nullptr;
  // The result is ignored on purpose of the flow: a picture without a known size may still get a
  // thumbnail.
  if (image_info && has_jpeg_name(info->path))
    _korvan_vfs_thumb_jpeg_read_image_info(input->c_str(), image_info);
  return factory->state->generate(info, *input, output_path);
}

Ref<GdkPixbuf> korvan_vfs_thumb_factory_generate_thumbnail_at(KorvanVfsThumbFactory* factory,
                                                              const KorvanVfsInfo* info,
                                                              const char* output_path) {
  return korvan_vfs_thumb_factory_generate_thumbnail_wmeta_at(factory, info, output_path, nullptr);
}

Ref<GdkPixbuf> korvan_vfs_thumb_factory_generate_thumbnail(KorvanVfsThumbFactory* factory,
                                                           const KorvanVfsInfo* info) {
  return korvan_vfs_thumb_factory_generate_thumbnail_wmeta_at(factory, info, nullptr, nullptr);
}

bool korvan_vfs_thumb_factory_store_thumbnail(KorvanVfsThumbFactory* factory, GdkPixbuf* pixbuf,
                                              const KorvanVfsInfo* info, GError** error) {
  g_return_val_if_fail(KORVAN_VFS_IS_THUMB_FACTORY(factory), false);
  return factory->state->store(pixbuf, info, nullptr, error);
}

bool korvan_vfs_thumb_factory_has_failed_thumbnail(KorvanVfsThumbFactory* factory,
                                                   const KorvanVfsInfo* info) {
  g_return_val_if_fail(KORVAN_VFS_IS_THUMB_FACTORY(factory), false);
  g_return_val_if_fail(info != nullptr, false);
  const OptionalText mark = factory->state->cache_path(info, true);
  // The mark is read like a thumbnail and has to be valid for `info`, so its mere existence is not
  // enough.
  return mark && load_valid_thumbnail(*mark, info);
}

bool korvan_vfs_thumb_factory_can_thumbnail(KorvanVfsThumbFactory* factory,
                                            const KorvanVfsInfo* info) {
  g_return_val_if_fail(KORVAN_VFS_IS_THUMB_FACTORY(factory), false);
  g_return_val_if_fail(info != nullptr, false);
  // The failure mark comes last because checking it means loading a file, and the tests before it
  // often settle the matter. A JPEG name is enough without a registered command, since such files
  // can be decoded in this process.
  return info->type == KORVAN_VFS_FILE_TYPE_REGULAR && !is_in_thumbnail_cache(info->path) &&
         (has_jpeg_name(info->path) || factory->state->thumbnailers.knows(info->mime_info)) &&
         !korvan_vfs_thumb_factory_has_failed_thumbnail(factory, info);
}

// Null and empty boxes are refused with a warning, so callers have to test a picture that may be
// missing first.
Ref<GdkPixbuf> korvan_vfs_gdk_pixbuf_scale_ratio(GdkPixbuf* source, int width, int height) {
  g_return_val_if_fail(GDK_IS_PIXBUF(source), nullptr);
  g_return_val_if_fail(width > 0 && height > 0, nullptr);
  return scale_pixbuf(source, fit_into(size_of(source), {width, height}));
}
