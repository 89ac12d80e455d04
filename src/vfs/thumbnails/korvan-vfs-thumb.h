// KorvanVfsThumbFactory: finds, makes and stores the thumbnails of one size. Any thread may use it.
#pragma once

#include "base/object.h"
#include "vfs/info/korvan-vfs-info.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>
#include <unordered_set>
#include <vector>

// Property, set at construction: "size".
struct KorvanVfsThumbFactory : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsThumbFactory, korvan_vfs_thumb_factory, KORVAN_VFS, THUMB_FACTORY)

enum KorvanVfsThumbFactoryFlags {
  KORVAN_VFS_THUMB_FACTORY_DEFAULT = 0,
  KORVAN_VFS_THUMB_FACTORY_NO_EXTERNAL_THUMBNAILERS = 1,
};

// What a picture's header tells. The JPEG reader leaves `valid` for its caller to set.
struct KorvanVfsImageInfo {
  int width = 0;
  int height = 0;
  int components = 0;
  int bits_per_sample = 0;
  int valid = 0;
};

Ref<KorvanVfsThumbFactory> korvan_vfs_thumb_factory_new_at_size(
    int width, int height, KorvanVfsThumbFactoryFlags flags = KORVAN_VFS_THUMB_FACTORY_DEFAULT);

// Where a thumbnail or a failure mark belongs, or a new empty file beside it. Makes the folder.
OptionalText korvan_vfs_get_thumb_path(int width, int height, bool failure, bool temporary,
                                       const KorvanVfsInfo* info, GError** error);

// The file name of a cached thumbnail that is up to date. `pixbuf` may be null.
OptionalText korvan_vfs_thumb_factory_lookup_thumbnail_any(KorvanVfsThumbFactory* factory,
                                                           const KorvanVfsInfo* info, bool validate,
                                                           Ref<GdkPixbuf>* pixbuf);
OptionalText korvan_vfs_thumb_factory_lookup_thumbnail_with_pixbuf(KorvanVfsThumbFactory* factory,
                                                                   const KorvanVfsInfo* info,
                                                                   Ref<GdkPixbuf>* pixbuf);
OptionalText korvan_vfs_thumb_factory_lookup_thumbnail(KorvanVfsThumbFactory* factory,
                                                       const KorvanVfsInfo* info);
// Whether or not the file exists.
OptionalText korvan_vfs_thumb_factory_get_thumbnail_path(KorvanVfsThumbFactory* factory,
                                                         const KorvanVfsInfo* info);

// These block until the picture is made, and store it, or a failure mark, at `output_path` or
// else in the cache. `image_info` may be null, and is filled for JPEG files only.
Ref<GdkPixbuf> korvan_vfs_thumb_factory_generate_thumbnail_wmeta_at(KorvanVfsThumbFactory* factory,
                                                                    const KorvanVfsInfo* info,
                                                                    const char* output_path,
                                                                    KorvanVfsImageInfo* image_info);
Ref<GdkPixbuf> korvan_vfs_thumb_factory_generate_thumbnail_at(KorvanVfsThumbFactory* factory,
                                                              const KorvanVfsInfo* info,
                                                              const char* output_path);
Ref<GdkPixbuf> korvan_vfs_thumb_factory_generate_thumbnail(KorvanVfsThumbFactory* factory,
                                                           const KorvanVfsInfo* info);

// A null pixbuf stores a failure mark, and a null path stands for the cache.
bool korvan_vfs_thumb_factory_store_thumbnail_at(int width, int height, GdkPixbuf* pixbuf,
                                                 const KorvanVfsInfo* info, const char* output_path,
                                                 GError** error);
bool korvan_vfs_thumb_factory_store_thumbnail(KorvanVfsThumbFactory* factory, GdkPixbuf* pixbuf,
                                              const KorvanVfsInfo* info, GError** error);

bool korvan_vfs_thumb_factory_has_failed_thumbnail(KorvanVfsThumbFactory* factory,
                                                   const KorvanVfsInfo* info);
bool korvan_vfs_thumb_factory_can_thumbnail(KorvanVfsThumbFactory* factory,
                                            const KorvanVfsInfo* info);

// Fits the picture into the box, enlarging a small one.
Ref<GdkPixbuf> korvan_vfs_gdk_pixbuf_scale_ratio(GdkPixbuf* source, int width, int height);

// Drops the cached thumbnails of a file that has been moved or removed.
void _korvan_vfs_thumbnail_remove_for_path(const KorvanVfsPath* path);

// The same for many files at once. The thumbnail folders are read when it is made, so a file
// without a thumbnail, which most are, costs no look-up on the disk.
class ThumbnailSweep {
public:
  ThumbnailSweep();
  void remove_for(const KorvanVfsPath* path);

private:
  struct Folder {
    std::string name;
    std::unordered_set<std::string> thumbnails;
    // A folder that could not be read is swept the slow way.
    bool complete;
  };
  std::vector<Folder> folders_;
};
