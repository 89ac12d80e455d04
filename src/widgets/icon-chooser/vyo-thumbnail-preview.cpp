#include "widgets/icon-chooser/vyo-thumbnail-preview.h"

#include "base/kit.h"
#include "widgets/kit/forms.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"
#include "widgets/pixbuf/vyo-thumbnail.h"
#include "widgets/vyo-compat.h"
#include "widgets/vyo-string.h"
#include "widgets/vyo-utils.h"

#include <sys/stat.h>

namespace {

constexpr int image_box_size = 152;
constexpr int icon_size = 64;
constexpr int frame_edge = 3;
constexpr int frame_shadow_edge = 6;

struct SpecialFile {
  mode_t type;
  const char* icon;
  const char* description;
};

constexpr SpecialFile special_files[] = {
    {S_IFBLK, "gnome-fs-blockdev", N_("Block Device")},
    {S_IFCHR, "gnome-fs-chardev", N_("Character Device")},
    {S_IFDIR, "gnome-fs-directory", N_("Folder")},
    {S_IFIFO, "gnome-fs-fifo", N_("FIFO")},
    {S_IFSOCK, "gnome-fs-socket", N_("Socket")},
};

std::string last_component(const char* uri) {
  const char* slash = strrchr(uri, '/');
  return take_text(g_filename_display_name(slash && slash[1] ? slash + 1 : uri));
}

Ref<GdkPixbuf> framed(Ref<GdkPixbuf> thumbnail) {
  const auto [width, height] = size_of(thumbnail);
  if (std::max(width, height) < VYO_THUMBNAIL_SIZE_NORMAL || !has_opaque_border(thumbnail))
    return thumbnail;

  const std::string path =
      join_path(vyo_get_data_dir(), "pixmaps/sorbanel/vyo-thumbnail-frame.png");
  const Ref<GdkPixbuf> frame = adopt(gdk_pixbuf_new_from_file(path.c_str(), nullptr));
  if (!frame)
    return thumbnail;
  return vyo_gdk_pixbuf_frame(thumbnail, frame, frame_edge, frame_edge, frame_shadow_edge,
                              frame_shadow_edge);
}

// A button for the looks of a column header, which ignores the pointer.
GtkWidget* header() {
  GtkWidget* button = containing(gtk_button_new(), aligned_label(_("Preview")));
  for (const char* signal :
       {"button-press-event", "button-release-event", "enter-notify-event", "leave-notify-event"})
    on_signal(button, signal, [] { return true; });
  return button;
}

} // namespace

struct VyoThumbnailPreview::State : StateOf<VyoThumbnailPreview> {
  GtkWidget* background = gtk_event_box_new();
  GtkWidget* image = shown(gtk_image_new());
  GtkWidget* name_label = shown(gtk_label_new(nullptr));
  GtkWidget* size_label = shown(gtk_label_new(nullptr));
  Connection on_style_set;

  explicit State(VyoThumbnailPreview* preview) : StateOf(preview) {
    vyo_i18n_init_once();
    gtk_frame_set_shadow_type(self, GTK_SHADOW_IN);
    gtk_widget_set_size_request(image, image_box_size, image_box_size);
    gtk_image_set_pixel_size(GTK_IMAGE(image), icon_size);
    gtk_label_set_justify(GTK_LABEL(name_label), GTK_JUSTIFY_CENTER);
    gtk_label_set_ellipsize(GTK_LABEL(name_label), PANGO_ELLIPSIZE_MIDDLE);

    GtkWidget* facts = with_border(vbox(2, {image, name_label, size_label}), 2);
    gtk_container_add(as<GtkContainer>(), containing(background, vbox(0, {header(), facts})));

    whiten_background();
    on_style_set = connect_signal(
        background, "style-set",
        [this] {
          if (vyo_compat_widget_get_realized(background))
            whiten_background();
        },
        RunOrder::after_class_handler);
    show(nullptr);
  }

  void whiten_background() const {
    const auto quiet = on_style_set.blocked();
    gtk_widget_modify_bg(background, GTK_STATE_NORMAL,
                         &vyo_compat_widget_get_style(background)->base[GTK_STATE_NORMAL]);
  }

  void set_texts(const std::string& name, const std::string& size = {}) const {
    gtk_label_set_text(GTK_LABEL(name_label), name.c_str());
    gtk_label_set_text(GTK_LABEL(size_label), size.c_str());
  }

  void set_thumbnail(Ref<GdkPixbuf> thumbnail) const {
    if (thumbnail)
      gtk_image_set_from_pixbuf(GTK_IMAGE(image), framed(std::move(thumbnail)).get());
    else
      gtk_image_set_from_stock(GTK_IMAGE(image), GTK_STOCK_MISSING_IMAGE, GTK_ICON_SIZE_DIALOG);
  }

  void show(const char* uri) const {
    gtk_widget_set_sensitive(as<GtkWidget>(), uri != nullptr);
    if (!uri) {
      set_thumbnail(nullptr);
      set_texts(_("No file selected"));
    } else if (const Owned<char> filename{g_filename_from_uri(uri, nullptr, nullptr)}) {
      show_local(uri, filename.get());
    } else {
      set_thumbnail(vyo_thumbnail_get_for_uri(uri, VYO_THUMBNAIL_SIZE_NORMAL, nullptr));
      set_texts(last_component(uri));
    }
  }

  void show_local(const char* uri, const char* filename) const {
    const std::string name = take_text(g_filename_display_basename(filename));
    struct stat status {};
    const mode_t type = stat(filename, &status) == 0 ? status.st_mode & S_IFMT : 0;
    for (const SpecialFile& special : special_files) {
      if (special.type == type) {
        gtk_image_set_from_icon_name(GTK_IMAGE(image), special.icon, GTK_ICON_SIZE_DIALOG);
        return set_texts(name, _(special.description));
      }
    }

    Ref<GdkPixbuf> thumbnail = vyo_thumbnail_get_for_uri(uri, VYO_THUMBNAIL_SIZE_NORMAL, nullptr);
    if (!thumbnail)
      thumbnail = vyo_thumbnail_get_for_file(filename, VYO_THUMBNAIL_SIZE_NORMAL, nullptr);
    set_thumbnail(thumbnail);
    set_texts(name, type == S_IFREG ? size_as_text(status.st_size) : "");
  }
};

GType vyo_thumbnail_preview_get_type() {
  static const GType type =
      register_type<VyoThumbnailPreview>("VyoThumbnailPreview", GTK_TYPE_FRAME);
  return type;
}

GtkWidget* vyo_thumbnail_preview_new() {
  return new_object<GtkWidget>(vyo_thumbnail_preview_get_type());
}

void vyo_thumbnail_preview_set_uri(VyoThumbnailPreview* preview, const char* uri) {
  g_return_if_fail(VYO_IS_THUMBNAIL_PREVIEW(preview));
  preview->state->show(uri);
}
