// DragSource: drags a view's selected files.
#pragma once

#include "model-and-views/views/korvan-standard-view.h"
#include "vfs/paths/korvan-vfs-path.h"

class DragSource {
public:
  explicit DragSource(KorvanStandardView* view) : view_(view) {}

  // Lets the first button start drags from the item widget.
  void attach(GtkWidget* items);
  void begin_with_menu_button(GdkEventMotion* motion) const;

private:
  void begin(GdkDragContext* context);
  void provide(GtkSelectionData* data) const;

  KorvanStandardView* view_;
  GtkWidget* items_ = nullptr;
  RefList<KorvanVfsPath> paths_;
  Connections handlers_;
};
