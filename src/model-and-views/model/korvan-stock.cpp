#include "model-and-views/model/korvan-stock.h"

#include "base/files.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "vfs/system/korvan-vfs-install-dirs.h"
#include "widgets/vyo-compat.h"

namespace {

constexpr struct {
  const char* id;
  const char* icon;
} stock_icons[] = {
    {KORVAN_STOCK_DOWNLOADS, "emblem-downloads"},
    {KORVAN_STOCK_DOCUMENTS, "emblem-documents"},
    {KORVAN_STOCK_PICTURES, "emblem-photos"},
    {KORVAN_STOCK_PUBLIC, "emblem-shared"},
    {KORVAN_STOCK_DESKTOP, "gnome-fs-desktop"},
    {KORVAN_STOCK_HOME, "gnome-fs-home"},
    {KORVAN_STOCK_SHORTCUTS, "stock_sorbanel-shortcuts"},
    {KORVAN_STOCK_TEMPLATES, "stock_sorbanel-templates"},
    {KORVAN_STOCK_TRASH_EMPTY, "gnome-fs-trash-empty"},
    {KORVAN_STOCK_TRASH_FULL, "gnome-fs-trash-full"},
    {KORVAN_STOCK_MUSIC, "audio-x-generic"},
    {KORVAN_STOCK_VIDEOS, "video-x-generic"},
};

} // namespace

void korvan_icon_theme_init() {
  g_object_set(gtk_settings_get_default(), "gtk-fallback-icon-theme", "gnome", nullptr);
  const std::string own_icons =
      join_path(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_DATADIR), "icons");
  gtk_icon_theme_append_search_path(gtk_icon_theme_get_default(), own_icons.c_str());
}

void korvan_stock_init() {
  const Ref<GtkIconFactory> factory = adopt(gtk_icon_factory_new());
  for (const auto& [id, icon] : stock_icons)
    if (vyo_compat_icon_exists(icon))
      korvan_gtk_icon_factory_insert_icon(factory, id, icon);
  gtk_icon_factory_add_default(factory);
}
