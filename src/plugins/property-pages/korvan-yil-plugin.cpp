#include "plugins/property-pages/korvan-yil-plugin.h"

#include "extensions/korvanx-providers.h"
#include "plugins/property-pages/korvan-yil-desktop-page.h"
#include "plugins/property-pages/korvan-yil-image-page.h"

namespace {

struct KorvanYilProvider : GObject {
  using Class = GObjectClass;
  struct State : StateOf<KorvanYilProvider> {
    using StateOf::StateOf;
  };
  State* state;
};

GType provider_type;

bool is_loadable_image(KorvanxFileInfo* file) {
  const std::unique_ptr<GSList, FreedBy<g_slist_free>> formats(gdk_pixbuf_get_formats());
  for (const GSList* link = formats.get(); link; link = link->next)
    for (const std::string& mime_type :
         take_strings(gdk_pixbuf_format_get_mime_types(static_cast<GdkPixbufFormat*>(link->data))))
      if (korvanx_file_info_has_mime_type(file, mime_type.c_str()))
        return true;
  return false;
}

GType page_type_for(KorvanxFileInfo* file) {
  if (korvanx_file_info_get_uri_scheme(file) != "file")
    return G_TYPE_INVALID;
  if (korvanx_file_info_has_mime_type(file, "application/x-desktop"))
    return korvan_yil_desktop_page_get_type();
  return is_loadable_image(file) ? korvan_yil_image_page_get_type() : G_TYPE_INVALID;
}

GList* korvan_yil_provider_get_pages(KorvanxPropertyPageProvider*, GList* list) {
  const ListView<KorvanxFileInfo> files(list);
  const GType page_type = files.has_one() ? page_type_for(files.front()) : G_TYPE_INVALID;
  return page_type ? g_list_append(nullptr, new_object<GtkWidget>(page_type, "file", files.front()))
                   : nullptr;
}

void fill_page_provider(KorvanxPropertyPageProviderIface* slots) {
  slots->get_pages = korvan_yil_provider_get_pages;
}

} // namespace

void korvan_yil_extension_initialize(KorvanxProviderPlugin* plugin) {
  korvan_yil_abstract_page_register_type(plugin);
  korvan_yil_desktop_page_register_type(plugin);
  korvan_yil_image_page_register_type(plugin);
  provider_type = register_plugin_type<KorvanYilProvider>(
      plugin, "KorvanYilProvider", G_TYPE_OBJECT,
      {{korvanx_property_page_provider_get_type(), fill_page_provider}});
}

void korvan_yil_extension_shutdown() {}

void korvan_yil_extension_list_types(const GType** types, int* n_types) {
  *types = &provider_type;
  *n_types = 1;
}
