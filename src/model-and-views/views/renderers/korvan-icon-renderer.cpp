#include "model-and-views/views/renderers/korvan-icon-renderer.h"

#include "base/kit.h"
#include "model-and-views/application/korvan-clipboard-manager.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "widgets/kit/cell-painting.h"
#include "widgets/vyo-compat.h"

namespace {

constexpr PixelSize largest_icon_box{160, 120};
constexpr PixelSize assumed_screen{1920, 1080};
constexpr int smallest_cell_area = 256;
constexpr int shortest_queue = 8;
constexpr int cut_opacity = 50;
constexpr int hidden_opacity = 75;
constexpr int largest_emblem = 36;

enum Corner { bottom_right, bottom_left, top_left, top_right };

// The large sizes are for pictures, most of which are wider than high.
PixelSize box_for(int size) {
  if (size == KORVAN_ICON_SIZE_LARGEST)
    return largest_icon_box;
  return {size, size < KORVAN_ICON_SIZE_LARGEST ? size : size * 3 / 4};
}

// As many as fit on the screen, so that requests for what has been scrolled away are dropped.
int thumbnail_queue_limit(GtkWidget* widget, const GdkRectangle& cell) {
  PixelSize screen = assumed_screen;
  if (GdkWindow* window = gtk_widget_get_parent_window(widget)) {
    GdkScreen* actual = vyo_compat_gdk_window_get_screen(window);
    screen = {gdk_screen_get_width(actual), gdk_screen_get_height(actual)};
  }
  return std::max(screen.width * screen.height /
                      std::max(cell.width * cell.height, smallest_cell_area),
                  shortest_queue);
}

// Centred on the icon's corner as far as the cell allows.
GdkRectangle at_corner(Corner corner, const GdkRectangle& icon, const GdkRectangle& cell,
                       PixelSize emblem) {
  const auto place = [](bool at_end, int icon_start, int icon_length, int cell_start,
                        int cell_length, int length) {
    return at_end
               ? std::min(icon_start + icon_length - length / 2, cell_start + cell_length - length)
               : std::max(icon_start - length / 2, cell_start);
  };
  return {place(corner == bottom_right || corner == top_right, icon.x, icon.width, cell.x,
                cell.width, emblem.width),
          place(corner == bottom_right || corner == bottom_left, icon.y, icon.height, cell.y,
                cell.height, emblem.height),
          emblem.width, emblem.height};
}

} // namespace

struct KorvanIconRenderer::State : StateOf<KorvanIconRenderer> {
  Ref<KorvanFile> drop_file;
  Ref<KorvanFile> file;
  bool emblems = true;
  bool follow_state = false;
  int size = KORVAN_ICON_SIZE_SMALL;

  // Held from one cell to the next, since they last only as long as somebody holds them.
  Ref<KorvanIconFactory> icon_factory;
  Ref<KorvanClipboardManager> clipboard;

  static void class_init(Class* klass) {
    klass->get_size = method<&State::get_size>;
    klass->render = method<&State::render>;
    install_properties<State>(
        klass,
        {
            {g_param_spec_object("drop-file", nullptr, nullptr, korvan_file_get_type(),
                                 param_readwrite),
             &State::drop_file},
            {g_param_spec_object("file", nullptr, nullptr, korvan_file_get_type(), param_readwrite),
             &State::file},
            {g_param_spec_boolean("emblems", nullptr, nullptr, true, param_construct),
             &State::emblems},
            {g_param_spec_boolean("follow-state", nullptr, nullptr, false, param_readwrite),
             &State::follow_state},
            {g_param_spec_enum("size", nullptr, nullptr, korvan_icon_size_get_type(),
                               KORVAN_ICON_SIZE_SMALL, param_construct),
             &State::size},
        });
  }

  explicit State(KorvanIconRenderer* renderer) : StateOf(renderer) {
    vyo_compat_cell_renderer_set_padding(self, 1, 1);
  }

  void get_size(GtkWidget* widget, GdkRectangle* cell, int* x, int* y, int* width,
                int* height) const {
    report_geometry(icon_geometry(self, widget, cell, box_for(size)), x, y, width, height);
  }

  KorvanFileIconState icon_state() const {
    if (file == drop_file)
      return KORVAN_FILE_ICON_STATE_DROP;
    return vyo_compat_cell_renderer_get_is_expanded(self) ? KORVAN_FILE_ICON_STATE_OPEN
                                                          : KORVAN_FILE_ICON_STATE_DEFAULT;
  }

  void render(GdkWindow* window, GtkWidget* widget, GdkRectangle*, GdkRectangle* cell,
              GdkRectangle* exposed, GtkCellRendererState flags) {
    if (!file || cell->width <= 0 || cell->height <= 0)
      return;
    icon_factory = korvan_icon_factory_get_for_icon_theme(
        gtk_icon_theme_get_for_screen(gtk_widget_get_screen(widget)));
    clipboard = korvan_clipboard_manager_get_for_display(gtk_widget_get_display(widget));

    const PixelSize box = box_for(size);
    Ref<GdkPixbuf> icon = korvan_icon_factory_load_file_icon_at_size(
        icon_factory, file, icon_state(), box.width, box.height,
        thumbnail_queue_limit(widget, *cell));
    if (!icon)
      return;
    icon = vyo_gdk_pixbuf_scale_down(icon, true, cell->width, cell->height);

    const GdkRectangle place = centred_in(*cell, size_of(icon));
    if (gdk_rectangle_intersect(exposed, &place, nullptr))
      draw_exposed_part(window, icon_in_state(faded(icon), self, widget, shown_flags(flags)).get(),
                        place, *exposed);
    if (emblems)
      draw_emblems(window, place, *cell, *exposed);
  }

  Ref<GdkPixbuf> faded(GdkPixbuf* icon) const {
    if (korvan_clipboard_manager_has_cutted_file(clipboard, file))
      return vyo_gdk_pixbuf_lucent(icon, cut_opacity);
    return korvan_file_is_hidden(file) ? vyo_gdk_pixbuf_lucent(icon, hidden_opacity) : share(icon);
  }

  GtkCellRendererState shown_flags(GtkCellRendererState flags) const {
    if (!follow_state)
      return {};
    return file == drop_file ? flags | GTK_CELL_RENDERER_PRELIT : flags;
  }

  Ref<GdkPixbuf> load_emblem(const std::string& name) const {
    const PixelSize box = box_for(size);
    const int limit = std::min(2 * size / 3, largest_emblem);
    const Ref<GdkPixbuf> emblem = korvan_icon_factory_load_icon_at_size(
        icon_factory, name.c_str(), box.width, box.height, false);
    return emblem ? vyo_gdk_pixbuf_scale_down(emblem, true, limit, limit) : nullptr;
  }

  void draw_emblems(GdkWindow* window, const GdkRectangle& icon, const GdkRectangle& cell,
                    const GdkRectangle& exposed) const {
    const Corner last = size >= KORVAN_ICON_SIZE_NORMAL ? top_right : bottom_left;
    int corner = bottom_right;
    for (const std::string& name : korvan_file_get_emblem_names(file)) {
      if (const Ref<GdkPixbuf> emblem = load_emblem(name))
        draw_exposed_part(window, emblem, at_corner(Corner(corner++), icon, cell, size_of(emblem)),
                          exposed);
      if (corner > last)
        break;
    }
  }
};

GType korvan_icon_renderer_get_type() {
  static const GType type =
      register_type<KorvanIconRenderer>("KorvanIconRenderer", GTK_TYPE_CELL_RENDERER);
  return type;
}

GtkCellRenderer* korvan_icon_renderer_new() {
  return new_object<GtkCellRenderer>(korvan_icon_renderer_get_type());
}
