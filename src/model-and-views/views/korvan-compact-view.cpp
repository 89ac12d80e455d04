/*
 * Turns the abstract icon view into a list that fills columns, with the text to the side of each
 * icon. The constructor fixes the layout and the renderers once, and after that a change of the
 * zoom level alters the font size. The row spacing comes from a style parsed when the class is set
 * up.
 */
#include "model-and-views/views/korvan-compact-view.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-view.h"
#include "widgets/icon-view/vyo-icon-view.h"

namespace {

constexpr int margin = 3;
constexpr guint icon_padding = 2;
constexpr int name_wrap_width = 1280;
constexpr int meta_wrap_width = 256;

constexpr const char* style_definition = R"(
  style "korvan-compact-view-style" { KorvanCompactView::row-spacing = 0 }
  class "KorvanCompactView" style "korvan-compact-view-style"
)";

// Level 0 gives 10 points and each further level adds 2, up to KORVAN_ZOOM_LEVEL_LARGE. Beyond
// that the font stays as it is.
int font_points_for(KorvanZoomLevel level) {
  return 10 + 2 * std::min(level, KORVAN_ZOOM_LEVEL_LARGE);
}

// The alignments must be passed as doubles: g_object_set takes variable arguments, and an integer
// 0 in place of 0.0 would be misread.
void set_up_text(GtkCellRenderer* renderer, int wrap_width, double xalign) {
  g_object_set(renderer, "wrap-mode", PANGO_WRAP_WORD_CHAR, "wrap-width", wrap_width, "xalign",
               xalign, "yalign", 0.0, nullptr);
}

} // namespace

struct KorvanCompactView::State : StateOf<KorvanCompactView> {
  explicit State(KorvanCompactView* instance) : StateOf(instance) {
    VyoIconView* items = korvan_abstract_icon_view_get_items(self);
    vyo_icon_view_set_margin(items, margin);
    vyo_icon_view_set_layout_mode(items, VYO_ICON_VIEW_LAYOUT_COLS);
    vyo_icon_view_set_orientation(items, GTK_ORIENTATION_HORIZONTAL);

    g_object_set(self->icon_renderer, "ypad", icon_padding, nullptr);
    set_up_text(self->name_renderer, name_wrap_width, 0.0);
    set_up_text(self->meta_renderer, meta_wrap_width, 1.0);

    on_signal(self, "notify::zoom-level", [this] { follow_zoom_level(); });
    // The handler above hears later changes only, so the level already in force is applied here.
    follow_zoom_level();
  }

  static void class_init(Class* klass) {
    klass->zoom_level_property_name = "last-compact-view-zoom-level";
    GTK_WIDGET_CLASS(klass)->get_accessible = [](GtkWidget* widget) {
      return korvan_standard_view_describe(parent_class<GtkWidgetClass>()->get_accessible(widget),
                                           _("Compact view"), _("Compact directory listing"));
    };
    gtk_rc_parse_string(style_definition);
  }

  void follow_zoom_level() const {
    const KorvanZoomLevel level = korvan_view_get_zoom_level(KORVAN_VIEW(self));
    korvan_standard_view_set_font_size(self, font_points_for(level));
  }
};

GType korvan_compact_view_get_type() {
  static const GType type =
      register_type<KorvanCompactView>("KorvanCompactView", korvan_abstract_icon_view_get_type());
  return type;
}
