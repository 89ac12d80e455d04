// What widgets have in common in dealing with the pointer.
#pragma once

#include "widgets/kit/toolkit.h"

constexpr guint middle_button = 2;
constexpr guint menu_button = 3;

// In the event that is being handled.
bool shift_is_held();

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

// Ends a tree view's rubber band before a row of its model goes and when the view leaves the
// screen, since the toolkit's band keeps bare pointers to rows that either may free. For as long as
// the view lives; called before anything else hears the view's selection, which a band that ends
// under a deletion announces only once the row is gone.
void end_rubber_band_before_rows_go(GtkTreeView* view);
