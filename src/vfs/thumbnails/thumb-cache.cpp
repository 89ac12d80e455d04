/*
 * Decides where the cached thumbnail of a file lies, writes it there, checks it when it is read
 * back, and deletes it once the file has gone. The file's path gives the thumbnail's name and the
 * box gives its folder, so saving, loading and removing meet at the same place without an index.
 * An identity saved with the picture ties it to one state of its file, as PNG text keys or as JPEG
 * tags. has_jpeg_name decides the extension, the writer and the check alike, so these have to
 * change together.
 */
#include "vfs/thumbnails/thumb-cache.h"

#include "base/kit.h"
#include "util/zelk-utils.h"
#include "vfs/thumbnails/korvan-vfs-thumb-jpeg.h"
#include "widgets/pixbuf/pixbuf-files.h"
#include "widgets/pixbuf/vyo-md5.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The index is the size class, so the order has to follow side_of_size_class: 128, 256 and 512
// pixels.
constexpr const char* class_folders[] = {"normal", "large", "larger"};
constexpr const char* failure_folder = "fail/korvan-vfs";

// A box too big for the classes gets a folder of its own, such as "1000x700".
std::string folder_name(PixelSize box) {
  const int size_class = size_class_of(box);
  return size_class == no_size_class ? format_text("%dx%d", box.width, box.height)
                                     : class_folders[size_class];
}

std::string file_name(const KorvanVfsPath* path) {
  return vyo_str_get_md5_str(korvan_vfs_path_dup_uri(path).c_str()) +
         (has_jpeg_name(path) ? ".jpeg" : ".png");
}

OptionalText create_temporary_beside(const std::string& path, GError** error) {
  std::string temporary = path + ".XXXXXX";
  // mkostemp writes the chosen name into the string in place. The new file stays on the disk, and
  // removing it is up to the caller.
  if (Descriptor(mkostemp(temporary.data(), O_CLOEXEC)))
    return temporary;
  // errno is used before the message is printed, since printing may change it.
  set_errno_error(error, errno);
  g_printerr("[failed to open tmp_fd %s]\n", temporary.c_str());
  return std::nullopt;
}

Ref<GdkPixbuf> failure_mark() {
  Ref<GdkPixbuf> mark = adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, CHAR_BIT, 1, 1));
  // gdk_pixbuf_new leaves the pixels unset, so they are made transparent here.
  gdk_pixbuf_fill(mark, 0);
  return mark;
}

bool save_png(GdkPixbuf* picture, const char* path, const KorvanVfsInfo* info, GError** error) {
  const ThumbIdentity identity = identity_of(info);
  const PixbufOptions keys{
      {thumb_uri_key, identity.uri},
      {"tEXt::Thumb::Size", identity.size},
      {thumb_mtime_key, identity.mtime},
      {"tEXt::Thumb::Mimetype", korvan_vfs_mime_info_get_name(info->mime_info)},
      {thumb_software_key, "Korvan-VFS Thumbnail Factory"},
  };
  return save_png_thumbnail(picture, path, keys, error);
}

// Other programs share the cache, and not all of them write the keys.
bool keys_agree(GdkPixbuf* thumbnail, const KorvanVfsInfo* info) {
  const char* uri = gdk_pixbuf_get_option(thumbnail, thumb_uri_key);
  const char* mtime = gdk_pixbuf_get_option(thumbnail, thumb_mtime_key);
  // An absent key counts as agreeing, but one that is there has to match. The time is read as
  // unsigned and cast back, so a time of -1, saved as 18446744073709551615, still compares equal.
  return (!uri || uri == korvan_vfs_path_dup_uri(info->path)) &&
         (!mtime || static_cast<gint64>(g_ascii_strtoull(mtime, nullptr, 0)) == info->mtime);
}

bool tags_agree(const std::string& thumbnail_path, KorvanVfsPath* path) {
  // The file is looked at afresh, so the tags are compared with its present state and not with the
  // caller's info. When no info can be had, the thumbnail passes.
  const Ref<KorvanVfsInfo> current = korvan_vfs_info_new_for_path(path, nullptr);
  return !current ||
         _korvan_vfs_thumb_jpeg_check_tags(thumbnail_path.c_str(), identity_of(current));
}

} // namespace

int side_of_size_class(int size_class) {
  constexpr int normal_side = 128;
  return normal_side << size_class;
}

int size_class_of(PixelSize box) {
  for (int size_class = 0; size_class < std::ssize(class_folders); ++size_class) {
    // The limits are 192, 384 and 768. A 200x150 box is too wide for 192 and gets class 1,
    // "large".
    const int limit = side_of_size_class(size_class) * 3 / 2;
    if (PixelSize{limit, limit}.holds(box))
      return size_class;
  }
  return no_size_class;
}

bool has_jpeg_name(const KorvanVfsPath* path) {
  const char* suffix = strrchr(korvan_vfs_path_get_name(path), '.');
  return suffix &&
         (g_ascii_strcasecmp(suffix, ".jpg") == 0 || g_ascii_strcasecmp(suffix, ".jpeg") == 0);
}

ThumbIdentity identity_of(const KorvanVfsInfo* info) {
  return {korvan_vfs_path_dup_uri(info->path), std::to_string(info->size),
          std::to_string(static_cast<guint64>(info->mtime))};
}

Ref<GdkPixbuf> load_valid_thumbnail(const std::string& thumbnail_path, const KorvanVfsInfo* info) {
  Ref<GdkPixbuf> thumbnail = adopt(gdk_pixbuf_new_from_file(thumbnail_path.c_str(), nullptr));
  const bool valid = thumbnail && keys_agree(thumbnail, info) &&
                     (!has_jpeg_name(info->path) || tags_agree(thumbnail_path, info->path));
  return valid ? thumbnail : nullptr;
}

OptionalText korvan_vfs_get_thumb_path(int width, int height, bool failure, bool temporary,
                                       const KorvanVfsInfo* info, GError** error) {
  g_return_val_if_fail(info != nullptr, std::nullopt);
  // Failure marks share one folder whatever the box, so a file has the same mark at every size.
  const std::string folder =
      thumbnail_folder(failure ? failure_folder : folder_name({width, height}));
  if (!g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR) &&
      !zelk_mkdirhier(folder.c_str(), thumb_folder_mode, error))
    return std::nullopt;
  const std::string path = join_path(folder, file_name(info->path));
  return temporary ? create_temporary_beside(path, error) : path;
}

bool korvan_vfs_thumb_factory_store_thumbnail_at(int width, int height, GdkPixbuf* pixbuf,
                                                 const KorvanVfsInfo* info, const char* output_path,
                                                 GError** error) {
  g_return_val_if_fail(pixbuf == nullptr || GDK_IS_PIXBUF(pixbuf), false);
  g_return_val_if_fail(info != nullptr, false);

  // A null pixbuf also turns the path to the failure folder. The box picks the folder and does not
  // scale the picture.
  const OptionalText path =
      output_path ? output_path
                  : korvan_vfs_get_thumb_path(width, height, !pixbuf, false, info, error);
  if (!path)
    return false;
  const Ref<GdkPixbuf> picture = pixbuf ? share(pixbuf) : failure_mark();
  if (has_jpeg_name(info->path))
    return _korvan_vfs_thumb_jpeg_save(picture, path->c_str(), error, identity_of(info));
  return save_png(picture, path->c_str(), info, error);
}

void _korvan_vfs_thumbnail_remove_for_path(const KorvanVfsPath* path) {
  const std::string name = file_name(path);
  // The folders of the size classes are tried in turn. A failing unlink is ignored, as the file
  // need not have a thumbnail in each.
  for (const char* folder : class_folders)
    unlink(join_path(thumbnail_folder(folder), name).c_str());
}

ThumbnailSweep::ThumbnailSweep() {
  for (const char* name : class_folders) {
    Folder folder{thumbnail_folder(name), {}, true};
    const Owned<DIR> listing = own(opendir(folder.name.c_str()));
    // A folder that does not exist has nothing to remove. Other errors keep it on the list as
    // incomplete.
    if (!listing && errno == ENOENT)
      continue;
    while (const dirent* entry = listing ? next_entry(listing.get()) : nullptr)
      folder.thumbnails.emplace(entry->d_name);
    // errno tells the end of the folder from a read error, so nothing may run between the loop and
    // this test.
    folder.complete = listing && errno == 0;
    if (!folder.complete || !folder.thumbnails.empty())
      folders_.push_back(std::move(folder));
  }
}

void ThumbnailSweep::remove_for(const KorvanVfsPath* path) {
  // Saves working out the MD5 name when there is nothing to sweep.
  if (folders_.empty())
    return;
  const std::string name = file_name(path);
  // In an incomplete folder a missing name proves nothing, so unlink is tried anyway.
  for (const Folder& folder : folders_)
    if (!folder.complete || folder.thumbnails.contains(name))
      unlink(join_path(folder.name, name).c_str());
}
