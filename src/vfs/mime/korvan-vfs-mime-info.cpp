/*
 * Holds one MIME type as a counted record: a fixed name, plus a description and an icon name that
 * are looked up at the first request and then kept. The description comes from the type's XML
 * file, with plainer texts to fall back on. The icon is the first in a row of candidate names that
 * the theme has.
 */
#include "vfs/mime/korvan-vfs-mime-info.h"

#include "base/kit.h"
#include "vfs/mime/korvan-vfs-mime-parser.h"
#include "vfs/mime/mime-names.h"
#include "vfs/system/extra-resource.h"

#include <atomic>

struct KorvanVfsMimeInfo {
  explicit KorvanVfsMimeInfo(std::string_view type_name) : name(type_name) {}

  std::atomic<int> ref_count = 1;
  // Constant, so it can be read from any thread without a lock and stays a valid hash key.
  const std::string name;
  OptionalText comment;
  OptionalText icon_name;
};

namespace {

constexpr const char* last_resort_icon = "gnome-mime-application-octet-stream";

constexpr std::pair<std::string_view, const char*> inode_icons[] = {
    {"blockdevice", "gnome-fs-blockdev"}, {"chardevice", "gnome-fs-chardev"},
    {"directory", "gnome-fs-directory"},  {"fifo", "gnome-fs-fifo"},
    {"socket", "gnome-fs-socket"},
};

std::string load_comment(const std::string& name) {
  // A description that is missing or does not parse is no failure here: its error is dropped and
  // the text is made from the name.
  const std::string description = "mime/" + name + ".xml";
  if (const OptionalText path = extra_resource_lookup(ZELK_RESOURCE_DATA, description.c_str()))
    if (OptionalText comment = korvan_vfs_mime_parser_get_comment(path->c_str(), nullptr))
      return *comment;
  if (name.starts_with(extension_type_prefix))
    return format_text(_("%s document"), name.c_str() + extension_type_prefix.size());
  return name;
}

// From the most telling to the plainest.
Strings icon_candidates(const std::string& media, const std::string& subtype) {
  // For "text/html" the order is text-html, text-x-generic, gnome-mime-text-html, gnome-mime-text,
  // gnome-fs-regular.
  if (media != "inode")
    return {media + "-" + subtype, media + "-x-generic", "gnome-mime-" + media + "-" + subtype,
            "gnome-mime-" + media, "gnome-fs-regular"};
  for (const auto& [kind, icon] : inode_icons)
    if (kind == subtype)
      return {icon};
  // An inode type outside the table has no candidates, so choose_icon() goes straight to the last
  // resort.
  return {};
}

std::string choose_icon(const KorvanVfsMimeInfo* info, GtkIconTheme* icon_theme) {
  for (const std::string& candidate : icon_candidates(korvan_vfs_mime_info_get_media(info),
                                                      korvan_vfs_mime_info_get_subtype(info)))
    if (gtk_icon_theme_has_icon(icon_theme, candidate.c_str()))
      return candidate;
  return last_resort_icon;
}

} // namespace

GType korvan_vfs_mime_info_get_type() {
  static const GType type = register_counted_type<KorvanVfsMimeInfo>("KorvanVfsMimeInfo");
  return type;
}

Ref<KorvanVfsMimeInfo> korvan_vfs_mime_info_new(const char* name, gssize length) {
  // A negative length means a terminated name; otherwise the bytes need no terminator. The record
  // starts with a count of one, which adopt() takes over.
  return adopt(new KorvanVfsMimeInfo(length < 0 ? name : std::string_view(name, length)));
}

KorvanVfsMimeInfo* korvan_vfs_mime_info_ref(KorvanVfsMimeInfo* info) {
  // Relaxed order is enough, as the caller already holds a reference that keeps the record alive.
  info->ref_count.fetch_add(1, std::memory_order_relaxed);
  return info;
}

void korvan_vfs_mime_info_unref(KorvanVfsMimeInfo* info) {
  // The thread that takes the count from one to zero deletes the record. Acquire and release order
  // make the other threads' earlier use of it complete by then.
  if (info && info->ref_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete info;
}

void korvan_vfs_mime_info_list_free(GList* infos) {
  RefList<KorvanVfsMimeInfo>::adopt(infos);
}

const char* korvan_vfs_mime_info_get_name(const KorvanVfsMimeInfo* info) {
  return info->name.c_str();
}

std::string korvan_vfs_mime_info_get_media(const KorvanVfsMimeInfo* info) {
  // Without a slash, find() gives npos and the whole name counts as the media part, while the
  // subtype is empty.
  return info->name.substr(0, info->name.find('/'));
}

std::string korvan_vfs_mime_info_get_subtype(const KorvanVfsMimeInfo* info) {
  const size_t slash = info->name.find('/');
  return slash == std::string::npos ? "" : info->name.substr(slash + 1);
}

guint korvan_vfs_mime_info_hash(gconstpointer info) {
  constexpr guint multiplier = 31;
  guint hash = 0;
  // The cast through signed char gives bytes above 127 the same value whether plain char is signed
  // or not.
  for (const char byte : static_cast<const KorvanVfsMimeInfo*>(info)->name)
    hash = hash * multiplier + static_cast<guint>(static_cast<signed char>(byte));
  return hash;
}

gboolean korvan_vfs_mime_info_equal(gconstpointer a, gconstpointer b) {
  return a == b || static_cast<const KorvanVfsMimeInfo*>(a)->name ==
                       static_cast<const KorvanVfsMimeInfo*>(b)->name;
}

const char* korvan_vfs_mime_info_get_comment(KorvanVfsMimeInfo* info) {
  if (!info->comment)
    info->comment = load_comment(info->name);
  return info->comment->c_str();
}

const char* korvan_vfs_mime_info_lookup_icon_name(KorvanVfsMimeInfo* info,
                                                  GtkIconTheme* icon_theme) {
  g_return_val_if_fail(info != nullptr, nullptr);
  g_return_val_if_fail(GTK_IS_ICON_THEME(icon_theme), nullptr);
  // The theme matters only while nothing is cached: a later call with another theme gets the first
  // answer until the name is invalidated.
  if (!info->icon_name)
    info->icon_name = choose_icon(info, icon_theme);
  return info->icon_name->c_str();
}

void _korvan_vfs_mime_info_invalidate_icon_name(KorvanVfsMimeInfo* info) {
  info->icon_name.reset();
}
