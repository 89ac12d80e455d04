// The inside of VyoIconView, for the files of this folder.
#pragma once

#include "base/kit.h"
#include "widgets/icon-view/cell-list.h"
#include "widgets/icon-view/drag-and-drop.h"
#include "widgets/icon-view/editor.h"
#include "widgets/icon-view/rubber-band.h"
#include "widgets/icon-view/scrollbar-hold.h"
#include "widgets/icon-view/search.h"
#include "widgets/vyo-compat.h"

#include <array>

namespace icon_view {

// The same -1 that the public functions use for "none", which is why the getters can return the
// fields unchanged.
constexpr int no_column = -1;
// The initial row spacing, column spacing and margin. The plain `spacing` starts at 0 instead.
constexpr int default_gap = 6;

// A place in the grid: an item and, where known, one of its cells. Also serves as the cursor,
// since the keyboard can stand on a single cell of an item.
struct Hit {
  int item = no_item;
  int cell = no_cell;

  // Only the item counts: a hit with an item but no_cell is still true. Being explicit, it can't
  // slip into arithmetic or comparisons as a number.
  explicit operator bool() const { return item != no_item; }
};

// Button 0 stands for no press, as GDK numbers its buttons from 1.
struct Press {
  guint button = 0;
  Point point;
};

// Has no initial values, so both parts must be given, row before column as in the public scroll
// function. PendingScroll says "no alignment" with an empty optional, not with a special number.
struct Alignment {
  float row;
  float column;
};

// A scroll that has to wait for the layout. With no_item nothing is waiting. Because the alignment
// is optional, a request aligned to 0, 0 differs from one without alignment.
struct PendingScroll {
  int item = no_item;
  std::optional<Alignment> alignment;
};

// One scroll direction. The connection is kept beside the object that it listens to, so the two
// have to be replaced together; a connection left on an old adjustment would report positions that
// no longer count.
struct Adjustment {
  Ref<GtkAdjustment> object;
  Connection on_value_changed;

  // Windows are placed at whole pixels, so the fraction is cut off: 37.9 gives 37, and realize
  // then puts the bin window at -37.
  int value() const { return int(vyo_compat_adjustment_get_value(object)); }
  double largest_value() const;
  // Both stay within the range.
  void scroll_to(double value) const;
  void scroll_by(double distance) const;
  void set_page(int page_size, int content_size) const;
  void set_content_size(int size) const;
};

inline GdkRectangle to_gdk(const Rect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

// Works for each event struct with x and y. GDK delivers them as doubles, and the explicit int()
// is needed because braces refuse a narrowing conversion; 12.8 becomes 12.
inline Point point_of(const auto* event) {
  return {int(event->x), int(event->y)};
}

// Keeps no_item away from row_path, which would otherwise be asked for the path of a row that
// doesn't exist.
inline TreePath path_or_null(int item) {
  return item == no_item ? nullptr : row_path(item);
}

// For out-parameters that the caller may leave out.
template <typename T> void answer(T* parameter, std::type_identity_t<T> value) {
  // T is deduced from the pointer alone, since type_identity_t keeps `value` out of the deduction;
  // the value only has to convert to it. The target is assigned to, not constructed, so it must
  // already be a live object. With a null pointer the value is dropped.
  if (parameter)
    *parameter = std::move(value);
}

} // namespace icon_view

// Everything the view remembers, behind the single pointer in the public struct. The methods are
// grouped by the file that defines them. Inside, rows go by item number; row_path and item_of
// translate to and from the tree paths of the public functions and signals.
struct VyoIconView::State : StateOf<VyoIconView> {
  using Hit = icon_view::Hit;
  using Point = icon_view::Point;
  using Rect = icon_view::Rect;

  // vyo-icon-view.cpp
  explicit State(VyoIconView* instance);
  static void class_init(Class* klass);
  void dispose();
  void realize();
  void unrealize();
  void style_set(GtkStyle* previous);
  void remove(GtkWidget* child);
  void forall(bool include_internals, GtkCallback callback, gpointer data) const;
  void emit_item_activated(int item) const;
  void emit_selection_changed() const;

  // properties.cpp
  static void install_class_properties(Class* klass);

  // cell-layout.cpp
  static void cell_layout_init(GtkCellLayoutIface* slots);
  // The column setters pass this to change_layout as a member pointer, so it has to stay void,
  // non-const and free of parameters. The same holds for invalidate_sizes and queue_layout.
  void update_own_cells();

  // model.cpp
  void set_model(GtkTreeModel* new_model);
  void drop_model();
  void take_model(GtkTreeModel* new_model);
  void row_inserted(int row);
  void row_changed(int row);
  void row_deleted(int row);
  void rows_reordered(const int* old_rows);
  std::array<int*, 8> item_references();
  int item_of(GtkTreePath* path) const;
  void set_cell_data(int item) const;

  // layout.cpp
  void invalidate_sizes();
  void queue_layout();
  void flush_layout();
  void layout();
  void lay_out_keeping(const std::optional<icon_view::Anchor>& anchor, bool stay_at_end);
  icon_view::GridSettings grid_settings() const;
  // Ask this for the extent of the content, not grid.size(), or what scrollbar_hold applies to the
  // size is lost.
  icon_view::Size content_size() const { return scrollbar_hold.applied_to(grid.size()); }
  icon_view::Size bin_window_size() const;
  void size_request(GtkRequisition* requisition) const;
  void size_allocate(GtkAllocation* allocation);

  // measuring.cpp
  bool measures_lazily() const;
  bool calculate_item_size(int item);
  bool measure(icon_view::ItemRange range);
  bool measure_visible_items();
  void measure_around(int item);
  void remeasure(int item);
  void measure_rest_when_idle();
  bool measure_slice();

  // scrolling.cpp
  void set_scroll_adjustments(GtkAdjustment* new_horizontal, GtkAdjustment* new_vertical);
  bool replace_adjustment(icon_view::Adjustment& adjustment, GtkAdjustment* replacement);
  void scrolled();
  bool scroll_wheel(GdkEventScroll* event) const;
  void scroll_to_item(int item, int reference = icon_view::no_item, bool only_when_hidden = false);
  void scroll_aligned(int item, icon_view::Alignment alignment);
  void request_scroll(icon_view::PendingScroll request);
  bool start_pending_scroll();
  void announce_scroll() const;
  // The one along which the grid grows.
  const icon_view::Adjustment& main_adjustment() const;

  // painting.cpp
  bool expose(GdkEventExpose* event);
  void paint_items(const GdkEventExpose* event);
  void paint_item(int item, const Rect& clip, GdkDrawable* drawable, Point corner);
  void paint_selection(const Rect& area, const Rect& clip, GdkDrawable* drawable) const;
  void paint_drop_indicator() const;
  Ref<GdkPixmap> create_drag_icon(int item);
  void queue_draw_item(int item) const;

  // selection.cpp. Those that return whether the selection changed leave it to the caller to say
  // so.
  bool set_selected(int item, bool selected);
  bool unselect_all_internal();
  bool select_range(int a, int b);
  bool select_by_pointer(Hit hit, guint modifiers);
  bool select_only(int item);
  void select_item(int item);
  void unselect_item(int item);
  void select_all();
  void unselect_all();
  void select_cursor_item();
  void toggle_cursor_item();

  // cursor.cpp
  static void add_key_bindings(Class* klass);
  bool key_press(GdkEventKey* event);
  bool focus_out(GdkEventFocus* event);
  void set_cursor_item(Hit place);
  void set_cursor(int item, GtkCellRenderer* renderer, bool start_editing);
  bool move_cursor(GtkMovementStep step, int count);
  void move_cursor_to(Hit target);
  Hit cursor_target(GtkMovementStep step, int count);
  Hit step_cursor(GtkOrientation axis, int count);
  int find_cell(Hit from, int direction, int& count);
  bool activate_cursor_item();
  GtkCellRendererMode mode_of(Hit place);
  bool use_cell(Hit place, GdkEvent* event);

  // pointer.cpp
  Hit get_item_at_coords(Point point) const;
  bool button_press(GdkEventButton* event);
  bool press_on_item(Hit hit, GdkEventButton* event);
  bool press_on_background(GdkEventButton* event);
  void double_press(Point point);
  bool button_release(GdkEventButton* event);
  void drag_begun();
  bool motion_notify(GdkEventMotion* event);
  bool leave_notify(GdkEventCrossing* event);
  void hover_over(int item, guint modifiers);
  void hover_timeout(guint modifiers);
  void end_hover();

  GtkWidget* widget() const { return as<GtkWidget>(); }
  // Fetched on each call and not kept, because the toolkit replaces a widget's style when the
  // theme changes.
  GtkStyle* style() const { return vyo_compat_widget_get_style(widget()); }
  bool has_focus() const { return vyo_compat_widget_has_focus(widget()); }
  // The list belongs to the grid, and callers get a reference to it, not a copy.
  icon_view::ItemList& items() { return grid.items(); }
  const icon_view::ItemList& items() const { return grid.items(); }
  int style_number(const char* property) const;
  Rect visible_area() const;

  VyoIconViewLayoutMode layout_mode = VYO_ICON_VIEW_LAYOUT_ROWS;
  GtkOrientation orientation = GTK_ORIENTATION_VERTICAL;
  GtkSelectionMode selection_mode = GTK_SELECTION_SINGLE;
  int columns = -1;
  int item_width = -1;
  int spacing = 0;
  int row_spacing = icon_view::default_gap;
  int column_spacing = icon_view::default_gap;
  int margin = icon_view::default_gap;
  bool single_click = false;
  guint single_click_timeout = 0;

  // Null while there is no model, which the column setters take as leave to accept a column
  // without checking its type.
  Ref<GtkTreeModel> model;
  Connections on_model;
  icon_view::CellList cells;
  int pixbuf_column = icon_view::no_column;
  int text_column = icon_view::no_column;
  int markup_column = icon_view::no_column;
  // The renderers that the view makes for the column settings, held by name so that they can be
  // told from those an application packs through GtkCellLayout.
  Ref<GtkCellRenderer> own_pixbuf_cell;
  Ref<GtkCellRenderer> own_text_cell;

  icon_view::Grid grid;
  Source layout_timer;
  icon_view::ScrollbarHold scrollbar_hold;
  bool laying_out = false;
  Source measuring_idle;
  int next_to_measure = 0;

  // As large as the grid, and moved within the widget's window to scroll. Null while unrealized.
  GdkWindow* bin_window = nullptr;
  // The bin window lies at minus these two values within the widget's window. Both need an object
  // before realize, which reads them.
  icon_view::Adjustment horizontal;
  icon_view::Adjustment vertical;
  icon_view::PendingScroll pending_scroll;
  Source scroll_idle;

  // This and the item fields below hold row numbers, not references to rows. A row inserted at 2
  // turns the old row 5 into row 6, so a stored 5 has to follow or it names another row.
  Hit cursor;
  bool draws_focus = true;
  int anchor_item = icon_view::no_item;
  int prelit_item = icon_view::no_item;
  int single_clicked_item = icon_view::no_item;
  // Pressed while selected, so the others stayed for a drag. Unless one comes, the release leaves
  // it selected alone.
  int kept_others_for = icon_view::no_item;
  icon_view::Press press;
  Source hover_timer;

  // These four receive the State while it is still being constructed. Declared last, they are
  // built after the fields above and destroyed before them, so keep new plain fields above this
  // point.
  icon_view::RubberBand rubber_band{*this};
  icon_view::Editor editor{*this};
  icon_view::Search search{*this};
  icon_view::DragAndDrop drag_and_drop{*this};
};
