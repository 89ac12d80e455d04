// DragAndDrop: dragging the rows of an icon view's model, and dropping rows into it.
#pragma once

#include "base/source.h"
#include "widgets/icon-view/grid/item-list.h"
#include "widgets/icon-view/vyo-icon-view.h"

#include <optional>

namespace icon_view {

constexpr const char* model_row_target = "GTK_TREE_MODEL_ROW";

class DragAndDrop {
public:
  explicit DragAndDrop(VyoIconView::State& view) : view_(view) {}

  // Fills the slots of the drag signals.
  static void class_init(GtkWidgetClass* widget_class);

  void enable_source(std::span<const GtkTargetEntry> targets, GdkDragAction actions);
  void enable_destination(std::span<const GtkTargetEntry> targets, GdkDragAction actions);
  void unset_source();
  void unset_destination();
  bool reorderable() const { return reorderable_; }
  void set_reorderable(bool reorderable);

  // Begins a drag if the pointer has gone far enough with a button held on an item.
  void follow_motion(GdkEventMotion* event);

  void mark_drop(GtkTreePath* path, VyoIconViewDropPosition position);
  // Takes the mark away and stops scrolling.
  void leave();

  int drop_item = no_item;
  VyoIconViewDropPosition drop_position = VYO_ICON_VIEW_NO_DROP;

private:
  struct Offer {
    GdkAtom target;
    GdkDragAction action;
  };

  void note_reorderable(bool reorderable);
  bool model_implements(GType interface, const char* handler) const;

  void begin(GdkDragContext* context) const;
  void give_data(GdkDragContext* context, GtkSelectionData* data) const;
  void delete_row(GdkDragContext* context) const;

  bool motion(GdkDragContext* context, Point point, guint time);
  bool drop(GdkDragContext* context, Point point, guint time);
  void receive_data(GdkDragContext* context, GtkSelectionData* data, guint time);
  void answer_status(GdkDragContext* context, GtkSelectionData* data, guint time);
  std::optional<Offer> find_destination(GdkDragContext* context, Point point);
  void mark_drop_at(Point point);
  bool drops_after_item() const;
  void clear_mark() { mark_drop(nullptr, VYO_ICON_VIEW_DROP_LEFT); }
  void autoscroll() const;

  VyoIconView::State& view_;
  // Each is there while its side is enabled.
  Ref<GtkTargetList> source_targets_;
  Ref<GtkTargetList> destination_targets_;
  GdkDragAction source_actions_{};
  bool reorderable_ = false;
  Source scroll_timer_;
};

} // namespace icon_view
