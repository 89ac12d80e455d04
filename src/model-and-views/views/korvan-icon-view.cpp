/*
 * Lays out the abstract icon view in one of two ways, with the text below the icons or beside
 * them. The zoom level and the text placement together decide the font size, the wrap width and
 * the gaps, so a change of either one leads to follow_zoom_level. A change of style touches the
 * gaps alone and goes straight to apply_gaps. The placement follows a preference through a binding
 * to the write-only property.
 */
#include "model-and-views/views/korvan-icon-view.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-view.h"
#include "widgets/icon-view/vyo-icon-view.h"
#include "widgets/vyo-binding.h"

namespace {

constexpr guint icon_padding = 3;

struct TextLook {
  int font_points;
  int wrap_width;
};

// Indexed by zoom level, so the entries must stay in the order of the levels. Level 7, for
// example, gives 14 points and wraps at 256 pixels. An entry left out would leave zeros at the
// end.
constexpr TextLook text_below_icon[korvan_zoom_level_count] = {
    {8, 48},   {8, 64},   {8, 72},   {10, 112}, {10, 112},  {10, 112},
    {10, 128}, {14, 256}, {16, 384}, {18, 512}, {20, 1024},
};

// Grows evenly with the level: level 4 gives 10 + 8 = 18 points and wraps at 130 + 104 = 234
// pixels.
TextLook text_beside_icon(KorvanZoomLevel level) {
  return {10 + 2 * level, 130 + 26 * level};
}

struct Gaps {
  int margin;
  int column_spacing;
  int row_spacing;
};

// Below the normal level the margin and column gap are 1 and the row gap is 0; from there on they
// are 2, 2 and 1.
Gaps gaps_below_icon(KorvanZoomLevel level) {
  const int gap = level < KORVAN_ZOOM_LEVEL_NORMAL ? 1 : 2;
  return {gap, gap, gap - 1};
}

// Asks the property's declaration and not the widget, whose present margin may be one that
// gaps_below_icon gave it.
int default_margin(VyoIconView* items) {
  GParamSpec* margin = g_object_class_find_property(G_OBJECT_GET_CLASS(items), "margin");
  return value_get<int>(g_param_spec_get_default_value(margin));
}

} // namespace

struct KorvanIconView::State : StateOf<KorvanIconView> {
  explicit State(KorvanIconView* instance) : StateOf(instance) {
    g_object_set(self->icon_renderer, "ypad", icon_padding, nullptr);
    set_on_texts("wrap-mode", PANGO_WRAP_WORD_CHAR);
    on_signal(self, "notify::zoom-level", [this] { follow_zoom_level(); });
    vyo_binding_new(self->preferences, "misc-text-beside-icons", self, "text-beside-icons");
  }

  static void class_init(Class* klass) {
    klass->zoom_level_property_name = "last-icon-view-zoom-level";
    GTK_WIDGET_CLASS(klass)->get_accessible = [](GtkWidget* widget) {
      return korvan_standard_view_describe(parent_class<GtkWidgetClass>()->get_accessible(widget),
                                           _("Icon view"), _("Icon based directory listing"));
    };
    install_properties<State>(
        klass, {{g_param_spec_boolean("text-beside-icons", nullptr, nullptr, false, param_writable),
                 nullptr, &State::set_text_beside_icons}});
    // The base class hands the theme's spacing to the items on every change of style. The gaps of
    // this view's layout go over it, or a window opened afresh would be laid out otherwise than
    // one whose zoom or text placement went there and back.
    GTK_WIDGET_CLASS(klass)->style_set = [](GtkWidget* widget, GtkStyle* previous) {
      parent_class<GtkWidgetClass>()->style_set(widget, previous);
      KORVAN_ICON_VIEW(widget)->state->apply_gaps();
    };
  }

  void set_text_beside_icons(bool beside) {
    text_beside_icons = beside;
    vyo_icon_view_set_orientation(items(),
                                  beside ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL);
    set_on_texts("yalign", beside ? 0.5 : 0.0);
    // Comes last because the look and the gaps are chosen by the flag stored above.
    follow_zoom_level();
  }

  void follow_zoom_level() const {
    const KorvanZoomLevel level = korvan_view_get_zoom_level(KORVAN_VIEW(self));
    const TextLook look = text_beside_icons ? text_beside_icon(level) : text_below_icon[level];
    korvan_standard_view_set_font_size(self, look.font_points);
    set_on_texts("wrap-width", look.wrap_width);
    apply_gaps();
  }

  // Text beside the icons keeps the theme's spacing and the items' own margin, whatever the text
  // below them had before.
  void apply_gaps() const {
    const Gaps gaps = text_beside_icons
                          ? Gaps{default_margin(items()), theme_spacing("column-spacing"),
                                 theme_spacing("row-spacing")}
                          : gaps_below_icon(korvan_view_get_zoom_level(KORVAN_VIEW(self)));
    vyo_icon_view_set_margin(items(), gaps.margin);
    vyo_icon_view_set_column_spacing(items(), gaps.column_spacing);
    vyo_icon_view_set_row_spacing(items(), gaps.row_spacing);
  }

  int theme_spacing(const char* name) const {
    // Stays 0 if the widget has no style property of that name.
    int spacing = 0;
    gtk_widget_style_get(as<GtkWidget>(), name, &spacing, nullptr);
    return spacing;
  }

  // The value goes through variable arguments unconverted, so its type must suit the property: a
  // double for "yalign", an int for "wrap-width".
  void set_on_texts(const char* property, auto value) const {
    g_object_set(self->name_renderer, property, value, nullptr);
    g_object_set(self->meta_renderer, property, value, nullptr);
  }

  VyoIconView* items() const { return korvan_abstract_icon_view_get_items(self); }

  bool text_beside_icons = false;
};

GType korvan_icon_view_get_type() {
  static const GType type =
      register_type<KorvanIconView>("KorvanIconView", korvan_abstract_icon_view_get_type());
  return type;
}
