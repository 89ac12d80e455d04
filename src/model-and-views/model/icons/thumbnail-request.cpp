/*
 * Carries one thumbnail job to a worker and back. The constructor takes a snapshot of the target
 * and, where the picture is made from another file, of that source too. perform() completes the
 * snapshots, makes the thumbnail and finds the image size, and keeps it all in the request.
 * deliver() then hands the results to the files, or abandon() puts the thumbnail state back to
 * unknown.
 */
#include "model-and-views/model/icons/thumbnail-request.h"

#include "model-and-views/model/file/state.h"
#include "model-and-views/model/icons/thumbnail-subject.h"
#include "widgets/pixbuf/pixbuf-files.h"

ThumbnailRequest::Snapshot::Snapshot(KorvanFile* of)
    : file(share(of)), original(share(korvan_file_get_info(of))), info(original),
      stale(korvan_file_info_is_stale(of)) {}

void ThumbnailRequest::Snapshot::complete() {
  if (stale)
    if (Ref<KorvanVfsInfo> full = korvan_vfs_info_new_for_path(info->path, nullptr))
      info = std::move(full);
}

bool ThumbnailRequest::Snapshot::install() const {
  // Both tests compare pointers: the first finds that complete() loaded nothing, the second that
  // the file has been given other info since.
  if (info == original || file->state->info != original)
    return false;
  file->state->improve_info(info);
  return true;
}

ThumbnailRequest::ThumbnailRequest(KorvanFile* source, KorvanFile* target,
                                   std::optional<GQuark> thumbnail_key)
    : target_(target), thumbnail_key_(thumbnail_key) {
  if (source != target)
    larger_thumbnail_.emplace(source);
}

// By anybody besides this request.
bool ThumbnailRequest::is_wanted() const {
  // The snapshot holds one reference itself, so a count of one means that nobody else has the
  // file.
  return g_atomic_int_get(&target_.file->ref_count) > 1;
}

void ThumbnailRequest::perform(KorvanVfsThumbFactory* factory) {
  if (!is_wanted())
    return;
  target_.complete();
  if (larger_thumbnail_)
    larger_thumbnail_->complete();

  const KorvanVfsInfo* info = source().info;
  if (info->type != KORVAN_VFS_FILE_TYPE_REGULAR && info->type != KORVAN_VFS_FILE_TYPE_DIRECTORY)
    return;
  if (thumbnail_key_ && factory) {
    // The size is asked for only when the target itself is read, as a larger thumbnail would
    // report its own.
    thumbnail_ = korvan_vfs_thumb_factory_generate_thumbnail_wmeta_at(
        factory, info, nullptr, larger_thumbnail_ ? nullptr : &image_);
    // Failing on a larger thumbnail proves nothing about the file, so it is not counted.
    failed_ = !thumbnail_ && !larger_thumbnail_;
  }
  read_image_size();
}

void ThumbnailRequest::read_image_size() {
  const auto has_size = [this] { return image_.width > 0 && image_.height > 0; };
  const KorvanVfsInfo* info = target_.info;
  if (!has_size() && info->mime_info &&
      g_str_has_prefix(korvan_vfs_mime_info_get_name(info->mime_info), "image/"))
    if (const OptionalText name =
            _korvan_vfs_path_translate_dup_string(info->path, KORVAN_VFS_PATH_SCHEME_FILE, nullptr))
      if (const std::optional<ImageInfo> image = read_image_info(name->c_str())) {
        image_.width = image->size.width;
        image_.height = image->size.height;
      }

  // A size with one side missing, such as 640 by 0, is cleared whole.
  if (has_size())
    image_.valid = true;
  else
    image_ = {};
}

// A file that is still being written would otherwise keep the picture of its first half.
bool ThumbnailRequest::is_outdated() const {
  const KorvanVfsInfo* now = korvan_file_get_info(target_.file);
  return !now->is_guess && (now->mtime != target_.info->mtime || now->size != target_.info->size);
}

void ThumbnailRequest::deliver() {
  KorvanFile* target = target_.file;
  target_.install();
  // install() has to come first: measured against the stale info that complete() replaced, a newer
  // mtime would make the file look outdated.
  const bool current = !is_outdated();
  if (current)
    attach_data(target, image_metadata_key, image_);
  // There is a thumbnail only if there was a key, so the key can be read here.
  if (current && thumbnail_ && *thumbnail_key_ != 0) {
    note_subject(thumbnail_, target_.info);
    g_object_set_qdata_full(target, *thumbnail_key_, thumbnail_.release(), g_object_unref);
  }

  korvan_file_changed(target);
  // The failure mark alone would not stop the next request where the cache cannot be written.
  if (current && failed_)
    korvan_file_set_thumb_state(target, KORVAN_FILE_THUMB_STATE_NONE);
  if (larger_thumbnail_ && larger_thumbnail_->install())
    korvan_file_changed(larger_thumbnail_->file);
}

void ThumbnailRequest::abandon() const {
  korvan_file_set_thumb_state(target_.file, KORVAN_FILE_THUMB_STATE_UNKNOWN);
}
