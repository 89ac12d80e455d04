#include "model-and-views/model/icons/thumbnails.h"

#include "model-and-views/model/icons/pictures.h"
#include "model-and-views/model/icons/thumbnail-subject.h"

namespace {

constexpr struct {
  PixelSize box;
  PixelSize cache_size;
  // On a file: the name of its thumbnail, and a picture that the generator has left there.
  const char* path_key;
  const char* pixbuf_key;
  // Larger pictures are preferred to smaller ones.
  std::array<int, 3> search_order;
} levels[] = {
    {{160, 120}, {128, 128}, "korvan-file-thumb-path-0", "korvan-file-thumb-pixbuf-0", {0, 1, 2}},
    {{512, 512}, {512, 512}, "korvan-file-thumb-path-1", "korvan-file-thumb-pixbuf-1", {1, 2, 0}},
    {{1920, 1080}, {512, 512}, "korvan-file-thumb-path-2", "korvan-file-thumb-pixbuf-2", {2, 1, 0}},
};

// Up to this size, a photograph's own preview is quicker to read than a larger thumbnail.
constexpr PixelSize embedded_preview_size{180, 180};

const char* thumbnail_path(KorvanFile* file, int level) {
  return attached_data<char>(file, levels[level].path_key);
}

void set_thumbnail_path(KorvanFile* file, int level, const OptionalText& path) {
  g_object_set_data_full(file, levels[level].path_key, g_strdup(c_str(path)), g_free);
}

// Where the cache folder cannot be made, the picture still needs a name to be kept under.
PixbufCache::Key cache_key(KorvanFile* file, int level) {
  const char* path = thumbnail_path(file, level);
  return {path ? path : korvan_file_dup_uri(file), levels[level].cache_size};
}

bool is_jpeg(KorvanFile* file) {
  const KorvanVfsMimeInfo* type = korvan_file_get_mime_info(file);
  return type && g_str_equal(korvan_vfs_mime_info_get_name(type), "image/jpeg");
}

} // namespace

int Thumbnails::level_of(PixelSize size) {
  int level = 0;
  while (level < level_count - 1 && !levels[level].box.holds(size))
    ++level;
  return level;
}

KorvanVfsThumbFactory* Thumbnails::factory(int level) {
  if (!factories_[level])
    factories_[level] =
        korvan_vfs_thumb_factory_new_at_size(levels[level].box.width, levels[level].box.height);
  return factories_[level];
}

KorvanThumbnailGenerator* Thumbnails::generator(int level) {
  if (!generators_[level])
    generators_[level] = korvan_thumbnail_generator_new(factory(level));
  return generators_[level];
}

Ref<GdkPixbuf> Thumbnails::load(KorvanFile* file, PixelSize size, int queue_limit) {
  const int wanted = level_of(size);
  const std::optional<Found> found = search(file, wanted);
  const bool satisfied = found && found->level == wanted;
  if (!satisfied && korvan_file_get_thumb_state(file) != KORVAN_FILE_THUMB_STATE_NONE)
    request(file, size, found, queue_limit);
  return found ? found->picture : nullptr;
}

std::optional<Thumbnails::Found> Thumbnails::search(KorvanFile* file, int wanted) {
  const bool unknown = korvan_file_get_thumb_state(file) == KORVAN_FILE_THUMB_STATE_UNKNOWN;
  for (const int level : levels[wanted].search_order) {
    if (unknown && !thumbnail_path(file, level))
      set_thumbnail_path(file, level, place_of(file, level));
    if (level > wanted + 1) {
      if (thumbnail_path(file, level))
        return Found{level, nullptr};
    } else if (Ref<GdkPixbuf> picture = picture_at(file, level)) {
      return Found{level, std::move(picture)};
    }
  }
  return std::nullopt;
}

Ref<GdkPixbuf> Thumbnails::picture_at(KorvanFile* file, int level) {
  const KorvanVfsInfo* info = korvan_file_ensure_info(file);
  // The file may have changed since, out of sight.
  Ref<GdkPixbuf> generated =
      adopt(static_cast<GdkPixbuf*>(g_object_steal_data(file, levels[level].pixbuf_key)));
  if (generated && shows(generated, info))
    return keep(std::move(generated), file, level);

  const PixbufCache::Key key = cache_key(file, level);
  Ref<GdkPixbuf> picture = cache_.find(key);
  if (picture && shows(picture, info))
    return picture;
  cache_.remove(key);
  if (!thumbnail_path(file, level))
    return nullptr;

  // A miss forgets the path, which spares the disk the same question at the next painting.
  const OptionalText stored =
      korvan_vfs_thumb_factory_lookup_thumbnail_with_pixbuf(factory(level), info, &picture);
  set_thumbnail_path(file, level, stored);
  return stored ? keep(std::move(picture), file, level) : nullptr;
}

Ref<GdkPixbuf> Thumbnails::keep(Ref<GdkPixbuf> picture, KorvanFile* file, int level) {
  picture = framed_thumbnail(std::move(picture));
  note_subject(picture, korvan_file_ensure_info(file));
  cache_.insert(cache_key(file, level), picture);
  return picture;
}

OptionalText Thumbnails::place_of(KorvanFile* file, int level) {
  return korvan_vfs_thumb_factory_get_thumbnail_path(factory(level), korvan_file_ensure_info(file));
}

// The larger thumbnail's own file, if a smaller one can be made from it.
Ref<KorvanFile> Thumbnails::usable_source(KorvanFile* file, const Found& larger) {
  const OptionalText path = place_of(file, larger.level);
  Ref<KorvanFile> source = path ? korvan_file_get_for_uri(path->c_str()) : nullptr;
  if (!source || korvan_vfs_thumb_factory_has_failed_thumbnail(factory(larger.level),
                                                               korvan_file_ensure_info(source)))
    return nullptr;
  // A picture that was not loaded was not validated either, and must be younger than the file.
  const bool current = larger.picture || korvan_file_get_date(source, KORVAN_FILE_DATE_MODIFIED) >
                                             korvan_file_get_date(file, KORVAN_FILE_DATE_CHANGED);
  return current ? source : nullptr;
}

void Thumbnails::request(KorvanFile* file, PixelSize size, const std::optional<Found>& found,
                         int queue_limit) {
  int level = level_of(size);
  if (!korvan_vfs_thumb_factory_can_thumbnail(factory(level), korvan_file_ensure_info(file))) {
    korvan_file_set_thumb_state(file, KORVAN_FILE_THUMB_STATE_NONE);
    return;
  }

  Ref<KorvanFile> source;
  if (found && found->level > level && !(is_jpeg(file) && embedded_preview_size.holds(size)))
    source = usable_source(file, *found);
  // A photograph's small preview is there in no time, and stands in until the real one is made.
  if (!found && is_jpeg(file))
    level = 0;

  korvan_thumbnail_generator_enqueue_thumbnail(generator(level), source ? source.get() : file, file,
                                               g_quark_from_static_string(levels[level].pixbuf_key),
                                               queue_limit);
  korvan_file_set_thumb_state(file, KORVAN_FILE_THUMB_STATE_LOADING);
}
