// PathEntryIcon: the icon at the start of a path entry, by which the named file can be dragged.
#pragma once

#include "model-and-views/model/korvan-file.h"

class PathEntryIcon {
public:
  explicit PathEntryIcon(GtkEntry* entry) : entry_(entry) {}

  // Null stands for a text that names nothing.
  void show(KorvanFile* file) const;
  void make_room(GtkRequisition* size) const;
  bool has_window(GdkWindow* window) const;

  void press(const GdkEventButton* event);
  // Starts to drag the file, which may be null, once the pointer is far enough from the press.
  bool motion(GdkEventMotion* event, KorvanFile* file);
  void release() { button_ = 0; }

private:
  GtkWidget* widget() const { return GTK_WIDGET(entry_); }
  int size() const;

  GtkEntry* entry_;
  guint button_ = 0;
  GdkPoint pressed_at_{};
};
