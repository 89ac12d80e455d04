// ThumbnailRequest: one piece of work for a thumbnail generator, and its results.
#pragma once

#include "model-and-views/model/korvan-file.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"

class ThumbnailRequest {
public:
  // Without a key for the thumbnail, only the image size is wanted.
  ThumbnailRequest(KorvanFile* source, KorvanFile* target, std::optional<GQuark> thumbnail_key);

  KorvanFile* file() const { return source().file; }

  // In the worker thread, which touches no more of a file than its reference count.
  void perform(KorvanVfsThumbFactory* factory);

  // In the GUI thread, one or the other.
  void deliver();
  void abandon() const;

private:
  // A file as it was when the request was made.
  struct Snapshot {
    explicit Snapshot(KorvanFile* of);
    void complete();
    // Hands the file what complete() has loaded, unless it has moved on. True if it did.
    bool install() const;

    Ref<KorvanFile> file;
    Ref<KorvanVfsInfo> original;
    Ref<KorvanVfsInfo> info;
    bool stale;
  };

  const Snapshot& source() const { return larger_thumbnail_ ? *larger_thumbnail_ : target_; }
  bool is_wanted() const;
  bool is_outdated() const;
  void read_image_size();

  Snapshot target_;
  std::optional<Snapshot> larger_thumbnail_;
  std::optional<GQuark> thumbnail_key_;

  bool failed_ = false;
  Ref<GdkPixbuf> thumbnail_;
  KorvanVfsImageInfo image_;
};
