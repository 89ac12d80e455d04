/*
 * Draws a volume's icon in a tree view cell, or leaves the drawing to the parent renderer when the
 * "volume" property is unset. The volume's icon is looked up in the icon theme of the widget's
 * screen, fitted to the cell, dimmed if the volume is not mounted, and painted in the centre.
 */
#include "window-and-dialogs/side-panes/korvan-shortcuts-icon-renderer.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "vfs/system/korvan-vfs-volume.h"
#include "widgets/kit/cell-painting.h"
#include "widgets/vyo-compat.h"

struct KorvanShortcutsIconRenderer::State : StateOf<KorvanShortcutsIconRenderer> {
  static constexpr int unmounted_opacity = 50;

  Ref<KorvanVfsVolume> volume;

  static void class_init(Class* klass) {
    klass->render = method<&State::render>;
    install_properties<State>(klass,
                              {{g_param_spec_object("volume", nullptr, nullptr,
                                                    korvan_vfs_volume_get_type(), param_readwrite),
                                &State::volume}});
  }

  explicit State(KorvanShortcutsIconRenderer* renderer) : StateOf(renderer) {
    // render fits the icon to the cell rectangle without allowing for padding, so the padding is
    // set to zero.
    vyo_compat_cell_renderer_set_padding(self, 0, 0);
  }

  void render(GdkWindow* window, GtkWidget* widget, GdkRectangle* background, GdkRectangle* cell,
              GdkRectangle* exposed, GtkCellRendererState flags) const {
    if (!volume)
      return parent_class<Class>()->render(self, window, widget, background, cell, exposed, flags);

    GtkIconTheme* theme = gtk_icon_theme_get_for_screen(gtk_widget_get_screen(widget));
    Ref<GdkPixbuf> icon = korvan_icon_factory_load_icon(
        korvan_icon_factory_get_for_icon_theme(theme).get(),
        korvan_vfs_volume_lookup_icon_name(volume, theme), get_property<int>(self, "size"), false);
    // Without an icon the cell stays blank; the parent's render is not tried.
    if (!icon)
      return;

    // Scaling comes before dimming, so that fewer pixels have to be made translucent.
    icon = vyo_gdk_pixbuf_scale_down(icon, true, cell->width, cell->height);
    if (!korvan_vfs_volume_is_mounted(volume))
      icon = vyo_gdk_pixbuf_lucent(icon, unmounted_opacity);
    draw_exposed_part(window, icon, centred_in(*cell, size_of(icon)), *exposed);
  }
};

GType korvan_shortcuts_icon_renderer_get_type() {
  // The static is initialised at the first call, so the type is registered once.
  static const GType type = register_type<KorvanShortcutsIconRenderer>(
      "KorvanShortcutsIconRenderer", korvan_icon_renderer_get_type());
  return type;
}

GtkCellRenderer* korvan_shortcuts_icon_renderer_new() {
  return new_object<GtkCellRenderer>(korvan_shortcuts_icon_renderer_get_type());
}
