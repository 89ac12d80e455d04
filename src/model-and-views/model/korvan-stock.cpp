#include "model-and-views/model/korvan-stock.h"

#include "base/files.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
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

void korvan_stock_init() {
  const Ref<GtkIconFactory> factory = adopt(gtk_icon_factory_new());
  for (const auto& [id, icon] : stock_icons)
    if (vyo_compat_icon_exists(icon))
      korvan_gtk_icon_factory_insert_icon(factory, id, icon);
  gtk_icon_factory_add_default(factory);
}
