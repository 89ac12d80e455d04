#include "model-and-views/views/renderers/korvan-text-renderer.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/views/renderers/cell-entry.h"
#include "widgets/kit/cell-painting.h"
#include "widgets/vyo-compat.h"

#include <cmath>

namespace {

// An estimated width leaves room for letters that are wider than the average.
constexpr int spare_characters = 2;

guint edited_signal;

// Pango hyphenates the words that it breaks, and a hyphen would read as part of a file's name.
PangoAttrList* unhyphenated(bool underlined) {
  const auto make = [](std::initializer_list<PangoAttribute*> attributes) {
    PangoAttrList* list = pango_attr_list_new();
    for (PangoAttribute* attribute : attributes)
      pango_attr_list_insert(list, attribute);
    return list;
  };
  static PangoAttrList* const plain = make({pango_attr_insert_hyphens_new(false)});
  static PangoAttrList* const underline = make(
      {pango_attr_insert_hyphens_new(false), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE)});
  return underlined ? underline : plain;
}

} // namespace

struct KorvanTextRenderer::State : StateOf<KorvanTextRenderer> {
  using StateOf::StateOf;

  std::string text;
  PangoWrapMode wrap_mode = PANGO_WRAP_CHAR;
  int wrap_width = -1;
  bool follow_state = false;
  bool follow_prelit = false;

  // What is known about the widget that asked last, until its style changes.
  GtkWidget* widget = nullptr;
  Connections widget_handlers;
  Ref<PangoLayout> layout;
  PixelSize character;
  int focus_width = 0;

  static void class_init(Class* klass) {
    klass->get_size = method<&State::get_size>;
    klass->render = method<&State::render>;
    klass->start_editing = method<&State::start_editing>;
    edited_signal = new_signal(G_TYPE_FROM_CLASS(klass), "edited", G_TYPE_STRING, G_TYPE_STRING);
    install_properties<State>(
        klass,
        {
            {g_param_spec_boolean("follow-prelit", nullptr, nullptr, false, param_readwrite),
             &State::follow_prelit},
            {g_param_spec_boolean("follow-state", nullptr, nullptr, false, param_readwrite),
             &State::follow_state},
            {g_param_spec_string("text", nullptr, nullptr, nullptr, param_readwrite), &State::text},
            {g_param_spec_enum("wrap-mode", nullptr, nullptr, PANGO_TYPE_WRAP_MODE, PANGO_WRAP_CHAR,
                               param_readwrite),
             &State::wrap_mode},
            {g_param_spec_int("wrap-width", nullptr, nullptr, -1, G_MAXINT, -1, param_readwrite),
             &State::wrap_width, &State::wrap_width_changed},
        });
  }

  bool wraps() const { return wrap_width >= 0; }

  void wrap_width_changed() const {
    if (wraps())
      gtk_cell_renderer_set_fixed_size(self, -1, -1);
  }

  void forget_widget() {
    widget_handlers.clear();
    widget = nullptr;
    layout.reset();
  }

  void track(GtkWidget* asking) {
    if (asking == widget)
      return;
    forget_widget();
    widget = asking;
    for (const char* signal : {"destroy", "style-set"})
      widget_handlers += connect_signal(widget, signal, [this] { forget_widget(); });

    layout = adopt(pango_layout_new(gtk_widget_get_pango_context(widget)));
    pango_layout_set_auto_dir(layout, false);
    pango_layout_set_single_paragraph_mode(layout, true);
    read_style();
    if (!wraps())
      gtk_cell_renderer_set_fixed_size(self, -1, character.height);
  }

  void read_style() {
    PangoContext* context = gtk_widget_get_pango_context(widget);
    const Owned<PangoFontMetrics> metrics =
        own(pango_context_get_metrics(context, vyo_compat_widget_get_style(widget)->font_desc,
                                      pango_context_get_language(context)));
    character = {PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(metrics.get())),
                 PANGO_PIXELS(pango_font_metrics_get_ascent(metrics.get()) +
                              pango_font_metrics_get_descent(metrics.get()))};
    focus_width = focus_frame_width(widget);
  }

  PixelSize lay_out(bool underlined) const {
    pango_layout_set_attributes(layout, unhyphenated(underlined));
    pango_layout_set_width(
        layout, wraps() ? std::min(wrap_width, G_MAXINT / PANGO_SCALE) * PANGO_SCALE : -1);
    pango_layout_set_wrap(layout, wraps() ? wrap_mode : PANGO_WRAP_CHAR);
    pango_layout_set_text(layout, text.c_str(), -1);
    PixelSize size;
    pango_layout_get_pixel_size(layout, &size.width, &size.height);
    return size;
  }

  // Counting characters is what lets a list size its columns for a huge folder.
  PixelSize estimate() const {
    return {int(g_utf8_strlen(text.c_str(), -1) + spare_characters) * character.width,
            character.height};
  }

  int frame_width() const { return follow_state ? focus_width : 0; }
  PixelSize framed(PixelSize size) const { return grown(size, {frame_width(), frame_width()}); }

  GdkPoint offset_in(const GdkRectangle& cell, PixelSize box) const {
    const CellOffset offset = aligned_offset(self, widget, cell, grown(box, cell_padding(self)));
    return {int(std::lround(offset.x)), int(std::lround(offset.y))};
  }

  void get_size(GtkWidget* asking, GdkRectangle* cell, int* x, int* y, int* width, int* height) {
    track(asking);
    const PixelSize box = framed(wraps() ? lay_out(false) : estimate());
    const PixelSize size = grown(box, cell_padding(self));
    const GdkPoint offset = cell ? offset_in(*cell, box) : GdkPoint{};
    report_geometry({offset.x, offset.y, size.width, size.height}, x, y, width, height);
  }

  void render(GdkWindow* window, GtkWidget* asking, GdkRectangle*, GdkRectangle* cell,
              GdkRectangle* exposed, GtkCellRendererState flags) {
    track(asking);
    const bool underlined = follow_prelit && (flags & GTK_CELL_RENDERER_PRELIT);
    const PixelSize size = framed(lay_out(underlined));
    const GdkPoint offset = offset_in(*cell, size);
    const GdkRectangle box{cell->x + offset.x, cell->y + offset.y, size.width, size.height};

    GtkStyle* style = vyo_compat_widget_get_style(widget);
    const GtkStateType state = cell_text_state(widget, flags);
    if (follow_state)
      draw_text_box(window, widget, box, flags);

    const PixelSize padding = cell_padding(self);
    gtk_paint_layout(style, window, state, true, exposed, widget, "cellrenderertext",
                     box.x + frame_width() + padding.width, box.y + frame_width() + padding.height,
                     layout);
  }

  GtkCellEditable* start_editing(GdkEvent*, GtkWidget*, const char* path, GdkRectangle*,
                                 GdkRectangle*, GtkCellRendererState) const {
    if (vyo_compat_cell_renderer_get_mode(self) != GTK_CELL_RENDERER_MODE_EDITABLE)
      return nullptr;
    return cell_entry_new(self, path, text.c_str(), [this](const char* row, const char* new_text) {
      emit(self, edited_signal, row, new_text);
    });
  }
};

GType korvan_text_renderer_get_type() {
  static const GType type =
      register_type<KorvanTextRenderer>("KorvanTextRenderer", GTK_TYPE_CELL_RENDERER);
  return type;
}

GtkCellRenderer* korvan_text_renderer_new() {
  return new_object<GtkCellRenderer>(korvan_text_renderer_get_type());
}

void korvan_text_renderer_set_text(KorvanTextRenderer* renderer, const char* text) {
  g_return_if_fail(KORVAN_IS_TEXT_RENDERER(renderer));
  renderer->state->text = or_empty(text);
}
