/*
 * Extends GTK's text cell so that selection and focus can be drawn around the text instead of the
 * whole cell. Measuring and drawing both start from the parent class: the size grows by room for a
 * focus frame, and rendering passes the parent a smaller area inside that frame. With
 * "follow-state" off the frame width is 0 and the parent gets the full cell.
 */
#include "widgets/vyo-cell-renderer-ellipsized-text.h"

#include "base/kit.h"
#include "widgets/kit/cell-painting.h"

struct VyoCellRendererEllipsizedText::State : StateOf<VyoCellRendererEllipsizedText> {
  using StateOf::StateOf;

  bool follow_state = false;

  static void class_init(Class* klass) {
    GTK_CELL_RENDERER_CLASS(klass)->get_size = method<&State::get_size>;
    GTK_CELL_RENDERER_CLASS(klass)->render = method<&State::render>;
    install_properties<State>(
        klass, {{g_param_spec_boolean("follow-state", _("Follow state"),
                                      _("Render differently based on the selection state."), false,
                                      param_readwrite),
                 &State::follow_state}});
  }

  GtkCellRenderer* renderer() const { return as<GtkCellRenderer>(); }
  int frame_width(GtkWidget* widget) const { return follow_state ? focus_frame_width(widget) : 0; }

  // Relative to the cell, which may be null.
  GdkRectangle text_box(GtkWidget* widget, GdkRectangle* cell) const {
    GdkRectangle box{};
    // Calls the parent's function directly; asking the renderer itself would lead back to
    // get_size() below and never end.
    parent_class<GtkCellRendererClass>()->get_size(renderer(), widget, cell, &box.x, &box.y,
                                                   &box.width, &box.height);
    return box;
  }

  void get_size(GtkWidget* widget, GdkRectangle* cell, int* x, int* y, int* width,
                int* height) const {
    const GdkRectangle text = text_box(widget, nullptr);
    const int frame = frame_width(widget);
    const PixelSize size = grown({text.width, text.height}, {frame, frame});
    const CellOffset offset = cell ? aligned_offset(renderer(), widget, *cell, size) : CellOffset();
    // Offsets below 0 are raised to 0, so the reported area does not begin before the cell.
    report_geometry(
        {std::max(int(offset.x), 0), std::max(int(offset.y), 0), size.width, size.height}, x, y,
        width, height);
  }

  void render(GdkWindow* window, GtkWidget* widget, GdkRectangle* background, GdkRectangle* cell,
              GdkRectangle* exposed, GtkCellRendererState flags) const {
    const int frame = frame_width(widget);
    // With a frame of 3, a cell 100 wide at x = 10 leaves the text 94 at x = 13.
    GdkRectangle inner{cell->x + frame, cell->y + frame, cell->width - 2 * frame,
                       cell->height - 2 * frame};

    if (follow_state && (flags & (GTK_CELL_RENDERER_SELECTED | GTK_CELL_RENDERER_FOCUSED))) {
      // The box is relative to the inner area, so its origin is added before drawing: 13 and an
      // offset of 5 give 18.
      const GdkRectangle box = text_box(widget, &inner);
      draw_text_box(window, widget, {inner.x + box.x, inner.y + box.y, box.width, box.height},
                    flags);
      // Focus has been dealt with here, so the parent is not told of it. The selected flag stays
      // for the parent's own drawing of the text.
      flags = without(flags, GTK_CELL_RENDERER_FOCUSED);
    }
    parent_class<GtkCellRendererClass>()->render(renderer(), window, widget, background, &inner,
                                                 exposed, flags);
  }
};

GType vyo_cell_renderer_ellipsized_text_get_type() {
  static const GType type = register_type<VyoCellRendererEllipsizedText>(
      "VyoCellRendererEllipsizedText", GTK_TYPE_CELL_RENDERER_TEXT);
  return type;
}

GtkCellRenderer* vyo_cell_renderer_ellipsized_text_new() {
  return new_object<GtkCellRenderer>(vyo_cell_renderer_ellipsized_text_get_type());
}
