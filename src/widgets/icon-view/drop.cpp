// The side of drag-and-drop that takes drops.
#include "widgets/icon-view/state.h"
#include "widgets/kit/edge-scroller.h"

namespace icon_view {
namespace {

constexpr const char* destination_row_key = "vyo-icon-view-dest-row";
// The action to accept, should the model agree once it has seen the dragged row.
constexpr const char* status_pending_key = "vyo-icon-view-status-pending";

constexpr guint scroll_interval_ms = 50;
constexpr int scroll_edge = 30;

// The rows may change between a drop and the arrival of its data.
struct Destination {
  Owned<GtkTreeRowReference> row;
  bool after_row;

  TreePath path() const {
    TreePath path = own(gtk_tree_row_reference_get_path(row.get()));
    if (path && after_row)
      gtk_tree_path_next(path.get());
    return path;
  }
};

GdkDragAction pending_status(GdkDragContext* context) {
  return GdkDragAction(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(context), status_pending_key)));
}

void set_pending_status(GdkDragContext* context, GdkDragAction action) {
  g_object_set_data(G_OBJECT(context), status_pending_key, GINT_TO_POINTER(action));
}

VyoIconViewDropPosition position_within(const Rect& item, Point point) {
  if (point.x < item.x + item.width / 4)
    return VYO_ICON_VIEW_DROP_LEFT;
  if (point.x > item.x + 3 * item.width / 4)
    return VYO_ICON_VIEW_DROP_RIGHT;
  if (point.y < item.y + item.height / 4)
    return VYO_ICON_VIEW_DROP_ABOVE;
  if (point.y > item.y + 3 * item.height / 4)
    return VYO_ICON_VIEW_DROP_BELOW;
  return VYO_ICON_VIEW_DROP_INTO;
}

} // namespace

void DragAndDrop::mark_drop(GtkTreePath* path, VyoIconViewDropPosition position) {
  drop_position = position;
  view_.queue_draw_item(std::exchange(drop_item, view_.item_of(path)));
  view_.queue_draw_item(drop_item);
}

void DragAndDrop::leave() {
  clear_mark();
  scroll_timer_.stop();
}

// `point` is in widget coordinates. Outside the items, a drop goes after the last of them.
void DragAndDrop::mark_drop_at(Point point) {
  vyo_icon_view_widget_to_icon_coords(view_.self, point.x, point.y, &point.x, &point.y);
  const int count = view_.items().size();
  if (const int item = view_.grid.item_at(point); item != no_item)
    mark_drop(row_path(item).get(), position_within(view_.grid.area_of(item), point));
  else if (count > 0)
    mark_drop(row_path(count - 1).get(), VYO_ICON_VIEW_DROP_BELOW);
  else
    mark_drop(nullptr, VYO_ICON_VIEW_DROP_ABOVE);
}

bool DragAndDrop::drops_after_item() const {
  return drop_position == VYO_ICON_VIEW_DROP_RIGHT || drop_position == VYO_ICON_VIEW_DROP_BELOW;
}

std::optional<DragAndDrop::Offer> DragAndDrop::find_destination(GdkDragContext* context,
                                                                Point point) {
  if (!destination_targets_) {
    leave();
    return {};
  }
  GdkAtom target = gtk_drag_dest_find_target(view_.widget(), context, destination_targets_);
  if (target == GDK_NONE)
    return {};

  mark_drop_at(point);
  const bool moves = gtk_drag_get_source_widget(context) == view_.widget() &&
                     (vyo_compat_drag_context_get_actions(context) & GDK_ACTION_MOVE);
  return Offer{target,
               moves ? GDK_ACTION_MOVE : vyo_compat_drag_context_get_suggested_action(context)};
}

bool DragAndDrop::motion(GdkDragContext* context, Point point, guint time) {
  const std::optional<Offer> offer = find_destination(context, point);
  if (!offer)
    return false;
  if (drop_item == no_item) {
    gdk_drag_status(context, {}, time);
    return true;
  }

  if (!scroll_timer_.active())
    scroll_timer_.start_timeout(scroll_interval_ms, [this] {
      autoscroll();
      return G_SOURCE_CONTINUE;
    });

  const bool asks_model = offer->target == vyo_compat_atom_intern_static_string(model_row_target);
  set_pending_status(context, asks_model ? offer->action : GdkDragAction{});
  if (asks_model)
    gtk_drag_get_data(view_.widget(), context, offer->target, time);
  else
    gdk_drag_status(context, offer->action, time);
  return true;
}

bool DragAndDrop::drop(GdkDragContext* context, Point point, guint time) {
  scroll_timer_.stop();
  if (!destination_targets_ || !model_implements(GTK_TYPE_TREE_DRAG_DEST, "drag_drop"))
    return false;
  const std::optional<Offer> offer = find_destination(context, point);
  if (!offer || drop_item == no_item)
    return false;

  GtkTreeRowReference* row = gtk_tree_row_reference_new(view_.model, row_path(drop_item).get());
  attach_data(context, destination_row_key, Destination{own(row), drops_after_item()});
  set_pending_status(context, {});
  clear_mark();
  gtk_drag_get_data(view_.widget(), context, offer->target, time);
  return true;
}

void DragAndDrop::receive_data(GdkDragContext* context, GtkSelectionData* data, guint time) {
  if (!destination_targets_ || !model_implements(GTK_TYPE_TREE_DRAG_DEST, "drag_data_received"))
    return;
  if (pending_status(context))
    return answer_status(context, data, time);

  const auto* destination = attached_data<Destination>(context, destination_row_key);
  if (!destination)
    return;
  const TreePath path = destination->path();
  g_object_set_data(G_OBJECT(context), destination_row_key, nullptr);

  const bool accepted = path && vyo_compat_selection_data_get_length(data) >= 0 &&
                        gtk_tree_drag_dest_drag_data_received(GTK_TREE_DRAG_DEST(view_.model.get()),
                                                              path.get(), data);
  gtk_drag_finish(context, accepted,
                  vyo_compat_drag_context_get_actions(context) == GDK_ACTION_MOVE, time);
}

void DragAndDrop::answer_status(GdkDragContext* context, GtkSelectionData* data, guint time) {
  const int row = std::min(drop_item + drops_after_item(), view_.items().size() - 1);
  const bool possible = drop_item != no_item &&
                        gtk_tree_drag_dest_row_drop_possible(GTK_TREE_DRAG_DEST(view_.model.get()),
                                                             row_path(row).get(), data);
  gdk_drag_status(context, possible ? pending_status(context) : GdkDragAction{}, time);
  if (!possible)
    clear_mark();
}

void DragAndDrop::autoscroll() const {
  Point pointer;
  gdk_window_get_pointer(vyo_compat_widget_get_window(view_.widget()), &pointer.x, &pointer.y,
                         nullptr);
  const Rect visible = view_.visible_area();
  view_.vertical.scroll_by(depth_in_edge(pointer.y, visible.height, scroll_edge));
  view_.horizontal.scroll_by(depth_in_edge(pointer.x, visible.width, scroll_edge));
}

} // namespace icon_view

using namespace icon_view;

void vyo_icon_view_set_drag_dest_item(VyoIconView* icon_view, GtkTreePath* path,
                                      VyoIconViewDropPosition position) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  icon_view->state->drag_and_drop.mark_drop(path, position);
}

void vyo_icon_view_get_drag_dest_item(VyoIconView* icon_view, TreePath* path,
                                      VyoIconViewDropPosition* position) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  answer(path, path_or_null(icon_view->state->drag_and_drop.drop_item));
  answer(position, icon_view->state->drag_and_drop.drop_position);
}

bool vyo_icon_view_get_dest_item_at_pos(VyoIconView* icon_view, int drag_x, int drag_y,
                                        TreePath* path, VyoIconViewDropPosition* position) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), false);
  g_return_val_if_fail(drag_x >= 0, false);
  g_return_val_if_fail(drag_y >= 0, false);
  g_return_val_if_fail(icon_view->state->bin_window != nullptr, false);

  const Grid& grid = icon_view->state->grid;
  const int item = grid.item_at({drag_x, drag_y});
  answer(path, path_or_null(item));
  if (item != no_item)
    answer(position, position_within(grid.area_of(item), {drag_x, drag_y}));
  return item != no_item;
}
