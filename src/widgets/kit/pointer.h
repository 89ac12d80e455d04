// What the item widgets have in common in dealing with the pointer.
#pragma once

#include "widgets/kit/toolkit.h"

// The hand over what a single click activates, or else the ordinary shape.
void show_hand_cursor(GdkWindow* window, bool hand);

// Keeps a widget that is a drag source from starting drags, as during a rubber band.
class DragSourceBlock {
public:
  explicit DragSourceBlock(GtkWidget* widget);
  DragSourceBlock(const DragSourceBlock&) = delete;
  DragSourceBlock& operator=(const DragSourceBlock&) = delete;
  ~DragSourceBlock();

private:
  GtkWidget* widget_;
  gpointer site_;
};
