// Editor: the widget in which one cell of an icon view is edited in place.
#pragma once

#include "base/signal.h"
#include "widgets/icon-view/grid/item-list.h"
#include "widgets/icon-view/vyo-icon-view.h"

namespace icon_view {

class Editor {
public:
  explicit Editor(VyoIconView::State& view) : view_(view) {}

  // The view's only child, or null.
  GtkWidget* widget() const { return widget_; }

  void start(int edited_item, int cell, GdkEvent* event);
  void commit() { stop(false); }
  void cancel() { stop(true); }

  void allocate() const;
  // Lets go of the widget as it leaves the view.
  void release();

  int item = no_item;

private:
  void embed(GtkWidget* widget);
  void stop(bool cancelled);

  VyoIconView::State& view_;
  Ref<GtkWidget> widget_;
  Ref<GtkCellRenderer> renderer_;
  Connection on_remove_widget_;
  bool stopping_ = false;
};

} // namespace icon_view
