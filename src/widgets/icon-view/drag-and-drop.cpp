// Setting drag-and-drop up, and the side that drags. The side that takes drops is in drop.cpp.
#include "widgets/icon-view/state.h"

namespace icon_view {
namespace {

constexpr const char* source_row_key = "vyo-icon-view-source-row";
constexpr GtkTargetEntry reordering_targets[] = {
    target_entry(model_row_target, 0, GTK_TARGET_SAME_WIDGET)};

DragAndDrop& of(GtkWidget* widget) {
  return VYO_ICON_VIEW(widget)->state->drag_and_drop;
}

TreePath source_row(GdkDragContext* context) {
  const auto* row = attached_data<Owned<GtkTreeRowReference>>(context, source_row_key);
  return own(row ? gtk_tree_row_reference_get_path(row->get()) : nullptr);
}

} // namespace

void DragAndDrop::class_init(GtkWidgetClass* widget_class) {
  using Context = GdkDragContext;
  // Also for the drags that the toolkit starts for a view that is its drag source.
  widget_class->drag_begin = [](GtkWidget* widget, Context* context) {
    VYO_ICON_VIEW(widget)->state->drag_begun();
    of(widget).begin(context);
  };
  widget_class->drag_data_get = [](GtkWidget* widget, Context* context, GtkSelectionData* data,
                                   guint, guint) { of(widget).give_data(context, data); };
  widget_class->drag_data_delete = [](GtkWidget* widget, Context* context) {
    of(widget).delete_row(context);
  };
  widget_class->drag_leave = [](GtkWidget* widget, Context*, guint) { of(widget).leave(); };
  widget_class->drag_motion = [](GtkWidget* widget, Context* context, int x, int y, guint time) {
    return gboolean(of(widget).motion(context, {x, y}, time));
  };
  widget_class->drag_drop = [](GtkWidget* widget, Context* context, int x, int y, guint time) {
    return gboolean(of(widget).drop(context, {x, y}, time));
  };
  widget_class->drag_data_received = [](GtkWidget* widget, Context* context, int, int,
                                        GtkSelectionData* data, guint, guint time) {
    of(widget).receive_data(context, data, time);
  };
}

// The toolkit is given no buttons and no targets, because the view begins its drags itself.
void DragAndDrop::enable_source(std::span<const GtkTargetEntry> targets, GdkDragAction actions) {
  gtk_drag_source_set(view_.widget(), {}, nullptr, 0, actions);
  source_targets_ = adopt(gtk_target_list_new(targets.data(), targets.size()));
  source_actions_ = actions;
  note_reorderable(false);
}

void DragAndDrop::enable_destination(std::span<const GtkTargetEntry> targets,
                                     GdkDragAction actions) {
  gtk_drag_dest_set(view_.widget(), {}, nullptr, 0, actions);
  destination_targets_ = adopt(gtk_target_list_new(targets.data(), targets.size()));
  note_reorderable(false);
}

void DragAndDrop::unset_source() {
  if (std::exchange(source_targets_, nullptr))
    gtk_drag_source_unset(view_.widget());
  note_reorderable(false);
}

void DragAndDrop::unset_destination() {
  if (std::exchange(destination_targets_, nullptr))
    gtk_drag_dest_unset(view_.widget());
  note_reorderable(false);
}

void DragAndDrop::set_reorderable(bool reorderable) {
  if (reorderable == reorderable_)
    return;
  if (reorderable) {
    enable_source(reordering_targets, GDK_ACTION_MOVE);
    enable_destination(reordering_targets, GDK_ACTION_MOVE);
  } else {
    unset_source();
    unset_destination();
  }
  note_reorderable(reorderable);
}

void DragAndDrop::note_reorderable(bool reorderable) {
  if (std::exchange(reorderable_, reorderable) != reorderable)
    view_.notify("reorderable");
}

bool DragAndDrop::model_implements(GType interface, const char* handler) const {
  if (G_TYPE_CHECK_INSTANCE_TYPE(view_.model.get(), interface))
    return true;
  g_warning("You must override the default '%s' handler on VyoIconView when using models that "
            "don't support the %s interface and enabling drag-and-drop. The simplest way to do "
            "this is to connect to '%s' and call g_signal_stop_emission_by_name() in your signal "
            "handler to prevent the default handler from running. Look at the source code for the "
            "default handler in gtkiconview.c to get an idea what your handler should do. "
            "(gtkiconview.c is in the GTK+ source code.) If you're using GTK+ from a language "
            "other than C, there may be a more natural way to override default handlers, e.g. via "
            "derivation.",
            handler, g_type_name(interface), handler);
  return false;
}

void DragAndDrop::follow_motion(GdkEventMotion* event) {
  const Point from = view_.press.point;
  const Point to = point_of(event);
  if (!source_targets_ || view_.press.button == 0 ||
      !gtk_drag_check_threshold(view_.widget(), from.x, from.y, to.x, to.y))
    return;

  const guint button = std::exchange(view_.press.button, 0);
  const TreePath path = path_or_null(view_.get_item_at_coords(from).item);
  GtkTreeModel* model = view_.model;
  if (!path || !GTK_IS_TREE_DRAG_SOURCE(model) ||
      !gtk_tree_drag_source_row_draggable(GTK_TREE_DRAG_SOURCE(model), path.get()))
    return;

  if (GdkDragContext* context = gtk_drag_begin(view_.widget(), source_targets_, source_actions_,
                                               int(button), reinterpret_cast<GdkEvent*>(event)))
    attach_data(context, source_row_key, own(gtk_tree_row_reference_new(model, path.get())));
}

void DragAndDrop::begin(GdkDragContext* context) const {
  const Point press = view_.press.point;
  const Hit hit = view_.get_item_at_coords(press);
  if ((!source_targets_ && !destination_targets_) || !hit)
    return;

  const Ref<GdkPixmap> icon = view_.create_drag_icon(hit.item);
  const Rect area = view_.grid.area_of(hit.item);
  gtk_drag_set_icon_pixmap(context, gdk_drawable_get_colormap(icon), icon, nullptr,
                           press.x - area.x + 1, press.y - area.y + 1);
}

void DragAndDrop::give_data(GdkDragContext* context, GtkSelectionData* data) const {
  GtkTreeModel* model = view_.model;
  const TreePath path = source_row(context);
  if (!model || !source_targets_ || !path)
    return;
  if (!GTK_IS_TREE_DRAG_SOURCE(model) ||
      !gtk_tree_drag_source_drag_data_get(GTK_TREE_DRAG_SOURCE(model), path.get(), data))
    gtk_tree_set_row_drag_data(data, model, path.get());
}

void DragAndDrop::delete_row(GdkDragContext* context) const {
  if (!source_targets_ || !model_implements(GTK_TYPE_TREE_DRAG_SOURCE, "drag_data_delete"))
    return;
  if (const TreePath path = source_row(context))
    gtk_tree_drag_source_drag_data_delete(GTK_TREE_DRAG_SOURCE(view_.model.get()), path.get());
  g_object_set_data(G_OBJECT(context), source_row_key, nullptr);
}

} // namespace icon_view

void vyo_icon_view_enable_model_drag_source(VyoIconView* icon_view, GdkModifierType,
                                            const GtkTargetEntry* targets, int n_targets,
                                            GdkDragAction actions) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  icon_view->state->drag_and_drop.enable_source({targets, size_t(n_targets)}, actions);
}

void vyo_icon_view_enable_model_drag_dest(VyoIconView* icon_view, const GtkTargetEntry* targets,
                                          int n_targets, GdkDragAction actions) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  icon_view->state->drag_and_drop.enable_destination({targets, size_t(n_targets)}, actions);
}

void vyo_icon_view_unset_model_drag_source(VyoIconView* icon_view) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  icon_view->state->drag_and_drop.unset_source();
}

void vyo_icon_view_unset_model_drag_dest(VyoIconView* icon_view) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  icon_view->state->drag_and_drop.unset_destination();
}

bool vyo_icon_view_get_reorderable(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), false);
  return icon_view->state->drag_and_drop.reorderable();
}

void vyo_icon_view_set_reorderable(VyoIconView* icon_view, bool reorderable) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  icon_view->state->drag_and_drop.set_reorderable(reorderable);
}
