// TreeDrop: drops of files on the folder tree, which scrolls and expands under a hovering drag.
#pragma once

#include "model-and-views/application/file-drop.h"
#include "widgets/kit/edge-scroller.h"
#include "window-and-dialogs/side-panes/place-rows.h"

class TreeDrop {
public:
  explicit TreeDrop(const PlaceRows& rows);

  bool motion(GdkDragContext* context, int x, int y, guint time);
  bool drop(GdkDragContext* context, guint time);
  void data_received(GdkDragContext* context, int x, int y, GtkSelectionData* data, guint time);
  void leave();

private:
  GtkTreeView* view() const { return GTK_TREE_VIEW(rows_.widget()); }
  TreePath destination() const;
  GdkDragAction mark_destination(GdkDragContext* context, int x, int y);
  void expand_later();
  void scrolled();

  const PlaceRows& rows_;
  FileDrop files_;
  EdgeScroller scroller_;
  Source expanding_;
};
