// Thumbnails: finds the thumbnail of a file at one of three sizes, or has it made.
#pragma once

#include "model-and-views/model/icons/pixbuf-cache.h"
#include "model-and-views/model/korvan-thumbnail-generator.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"

class Thumbnails {
public:
  explicit Thumbnails(PixbufCache& cache) : cache_(cache) {}

  // The best picture at hand, or null. Unless it is of the right level, a better one is requested,
  // which the file's thumbnail state then shows.
  Ref<GdkPixbuf> load(KorvanFile* file, PixelSize size, int queue_limit);

  KorvanVfsThumbFactory* factory_for(PixelSize size) { return factory(level_of(size)); }

private:
  static constexpr int level_count = 3;

  // Where a search has stopped. Far above the wanted level, the picture is not loaded.
  struct Found {
    int level;
    Ref<GdkPixbuf> picture;
  };

  static int level_of(PixelSize size);
  KorvanVfsThumbFactory* factory(int level);
  KorvanThumbnailGenerator* generator(int level);

  std::optional<Found> search(KorvanFile* file, int wanted);
  Ref<GdkPixbuf> picture_at(KorvanFile* file, int level);
  Ref<GdkPixbuf> keep(Ref<GdkPixbuf> picture, KorvanFile* file, int level);
  OptionalText place_of(KorvanFile* file, int level);
  Ref<KorvanFile> usable_source(KorvanFile* file, const Found& larger);
  void request(KorvanFile* file, PixelSize size, const std::optional<Found>& found,
               int queue_limit);

  PixbufCache& cache_;
  // Made on first use, since most windows never show a thumbnail.
  std::array<Ref<KorvanVfsThumbFactory>, level_count> factories_;
  std::array<Ref<KorvanThumbnailGenerator>, level_count> generators_;
};
