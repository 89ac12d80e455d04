/*
 * Draws an icon given by theme name or absolute path, centred in a cell. Paths and SVG files of
 * the theme go through the thumbnail cache, while other theme icons are loaded by GTK. The picture
 * is fetched anew at each rendering, then shrunk to the cell and adapted to its state. Measuring
 * uses the "size" property alone and loads nothing.
 */
#include "widgets/vyo-cell-renderer-icon.h"

#include "base/kit.h"
#include "widgets/kit/cell-painting.h"
#include "widgets/pixbuf/vyo-thumbnail.h"

namespace {

constexpr int default_size = 48;
constexpr int scalable = -1;

// A picture that the theme has at a smaller size looks better than one that is scaled.
int best_size(GtkIconTheme* theme, const char* name, int wanted) {
  const std::unique_ptr<int, FreedBy<g_free>> sizes(gtk_icon_theme_get_icon_sizes(theme, name));
  int best = 0;
  // The list ends with 0. For 48 wanted, sizes 16, 32 and 64 give 32; a scalable icon, or a list
  // with nothing small enough, gives 48 itself.
  for (const int* size = sizes.get(); *size != 0; ++size) {
    if (*size == scalable)
      return wanted;
    if (*size <= wanted)
      best = std::max(best, *size);
  }
  return best > 0 ? best : wanted;
}

// The cache has two sizes, so 48 yields a thumbnail of up to 128 pixels, and anything above 128
// one of up to 256. The caller has to shrink the result.
Ref<GdkPixbuf> load_file(const char* filename, int size, GError** error) {
  return vyo_thumbnail_get_for_file(filename,
                                    size <= VYO_THUMBNAIL_SIZE_NORMAL ? VYO_THUMBNAIL_SIZE_NORMAL
                                                                      : VYO_THUMBNAIL_SIZE_LARGE,
                                    error);
}

// A name that the theme does not know gives nothing, and no error.
Ref<GdkPixbuf> load_icon(GtkWidget* widget, const char* icon, int size, GError** error) {
  if (g_path_is_absolute(icon))
    return load_file(icon, size, error);

  GtkIconTheme* theme = gtk_icon_theme_get_for_screen(gtk_widget_get_screen(widget));
  const Owned<GtkIconInfo> info(
      gtk_icon_theme_lookup_icon(theme, icon, best_size(theme, icon, size), {}));
  if (!info)
    return nullptr;
  // GTK returns null for a built-in icon, which has no file.
  const char* filename = or_empty(gtk_icon_info_get_filename(info.get()));
  return g_str_has_suffix(filename, ".svg") ? load_file(filename, size, error)
                                            : adopt(gtk_icon_info_load_icon(info.get(), error));
}

} // namespace

struct VyoCellRendererIcon::State : StateOf<VyoCellRendererIcon> {
  using StateOf::StateOf;

  bool follow_state = true;
  std::string icon;
  int size = default_size;

  static void class_init(Class* klass) {
    klass->get_size = method<&State::get_size>;
    klass->render = method<&State::render>;
    install_properties<State>(
        klass,
        {
            {g_param_spec_boolean("follow-state", _("Follow state"),
                                  _("Render differently based on the selection state."), true,
                                  param_construct),
             &State::follow_state},
            {g_param_spec_string("icon", _("Icon"), _("The icon to render."), nullptr,
                                 param_readwrite),
             &State::icon},
            {g_param_spec_int("size", _("size"), _("The size of the icon to render in pixels."), 1,
                              G_MAXINT, default_size, param_construct),
             &State::size},
        });
  }

  void get_size(GtkWidget* widget, GdkRectangle* cell, int* x, int* y, int* width,
                int* height) const {
    // The requested square is reported whatever the picture's proportions, so the layout does not
    // depend on loading it.
    report_geometry(icon_geometry(self, widget, cell, {size, size}), x, y, width, height);
  }

  void render(GdkWindow* window, GtkWidget* widget, GdkRectangle*, GdkRectangle* cell,
              GdkRectangle* exposed, GtkCellRendererState flags) const {
    // An empty cell must stop here, since vyo_gdk_pixbuf_scale_down refuses sides that are not
    // above 0 and would return null.
    if (icon.empty() || cell->width <= 0 || cell->height <= 0)
      return;

    Error error;
    Ref<GdkPixbuf> picture = load_icon(widget, icon.c_str(), size, error.out());
    if (error)
      g_warning("Failed to load \"%s\": %s",
                take_text(g_filename_display_name(icon.c_str())).c_str(), error.message());
    // Also covers a name unknown to the theme, which leaves the cell blank without a warning.
    if (!picture)
      return;

    // The limit is the cell, not "size": a thumbnail of 128 by 64 in a cell of 48 by 48 becomes 48
    // by 24. A picture that fits is used as it is.
    picture = vyo_gdk_pixbuf_scale_down(picture, true, cell->width, cell->height);
    // With "follow-state" off, no flags are passed on, so selection does not alter the icon.
    picture = icon_in_state(picture, self, widget, follow_state ? flags : GtkCellRendererState{});
    // Centred by the size after shrinking, which may be less than the cell in either direction.
    draw_exposed_part(window, picture, centred_in(*cell, size_of(picture)), *exposed);
  }
};

GType vyo_cell_renderer_icon_get_type() {
  static const GType type =
      register_type<VyoCellRendererIcon>("VyoCellRendererIcon", GTK_TYPE_CELL_RENDERER);
  return type;
}

GtkCellRenderer* vyo_cell_renderer_icon_new() {
  return new_object<GtkCellRenderer>(vyo_cell_renderer_icon_get_type());
}
