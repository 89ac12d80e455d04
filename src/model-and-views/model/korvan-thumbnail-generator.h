// KorvanThumbnailGenerator: a worker thread for full information, thumbnails and image sizes.
#pragma once

#include "model-and-views/model/korvan-file.h"

struct KorvanVfsThumbFactory;

// The newest request is served first. Its results are attached to the file, which emits "changed".
struct KorvanThumbnailGenerator : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanThumbnailGenerator, korvan_thumbnail_generator, KORVAN, THUMBNAIL_GENERATOR)

// Without a factory it reads image sizes only.
Ref<KorvanThumbnailGenerator> korvan_thumbnail_generator_new(KorvanVfsThumbFactory* factory);

// Asks for the image size. A positive `queue_limit` drops the oldest requests beyond it.
void korvan_thumbnail_generator_enqueue(KorvanThumbnailGenerator* generator, KorvanFile* file,
                                        int queue_limit);

// Also asks for a thumbnail of `file`, to be attached under `quark` to `target` (null: the file).
void korvan_thumbnail_generator_enqueue_thumbnail(KorvanThumbnailGenerator* generator,
                                                  KorvanFile* file, KorvanFile* target,
                                                  GQuark quark, int queue_limit);
