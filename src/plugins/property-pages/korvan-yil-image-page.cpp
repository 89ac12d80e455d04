#include "plugins/property-pages/korvan-yil-image-page.h"

#include "base/kit.h"
#include "widgets/kit/forms.h"
#include "widgets/pixbuf/pixbuf-files.h"

namespace {

constexpr int cell_padding = 3;

GType type;

std::string describe(GdkPixbufFormat* format) {
  return format_text("%s (%s)", take_text(gdk_pixbuf_format_get_name(format)).c_str(),
                     take_text(gdk_pixbuf_format_get_description(format)).c_str());
}

} // namespace

struct KorvanYilImagePage::State : StateOf<KorvanYilImagePage> {
  explicit State(KorvanYilImagePage* page) : StateOf(page) {
    korvanx_property_page_set_label(self, _("Image"));
    FormTable table(0, cell_padding);
    table.add_fact(_("Image Type:"), type_label);
    table.add_fact(_("Image Size:"), size_label);
    gtk_container_add(as<GtkContainer>(), table.widget());
  }

  static void class_init(Class* klass) { klass->file_changed = method<&State::update>; }

  void update(KorvanxFileInfo*) const {
    const std::optional<ImageInfo> image =
        read_image_info(korvan_yil_abstract_page_get_filename(self).c_str());
    if (!image) {
      gtk_label_set_text(GTK_LABEL(type_label), _("Unknown"));
      gtk_label_set_text(GTK_LABEL(size_label), _("Unknown"));
      return;
    }
    const auto [width, height] = image->size;
    gtk_label_set_text(GTK_LABEL(type_label), describe(image->format).c_str());
    gtk_label_set_text(
        GTK_LABEL(size_label),
        format_text(plural("%dx%d pixel", "%dx%d pixels", gulong(width) + height), width, height)
            .c_str());
  }

  GtkWidget* const type_label = selectable_label(PANGO_ELLIPSIZE_END);
  GtkWidget* const size_label = selectable_label(PANGO_ELLIPSIZE_END);
};

GType korvan_yil_image_page_get_type() {
  return type;
}

void korvan_yil_image_page_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanYilImagePage>(plugin, "KorvanYilImagePage",
                                                  korvan_yil_abstract_page_get_type());
}
