// DropTarget: takes files, documents to be saved and web addresses that are dropped on a view.
#pragma once

#include "model-and-views/application/file-drop.h"
#include "model-and-views/views/korvan-standard-view.h"
#include "widgets/kit/edge-scroller.h"

class DropTarget {
public:
  // `new_files` makes the handler for an operation that a drop starts.
  DropTarget(KorvanStandardView* view, std::function<NewFilesHandler()> new_files)
      : view_(view), new_files_(std::move(new_files)) {}

  void attach(GtkWidget* items);
  void detach();

  // Frames the whole view while a drop would go into its folder.
  void draw_highlight() const;

private:
  // The folder or program under the pointer with its row, or else the view's folder.
  struct Spot {
    Ref<KorvanFile> file;
    TreePath row;
  };

  Spot spot_at(int x, int y) const;
  Ref<KorvanFile> local_folder_at(int x, int y) const;
  GdkAtom target_of(GdkDragContext* context) const;

  bool move(GdkDragContext* context, int x, int y, guint time);
  void highlight(const Spot& spot);
  void leave();
  bool drop(GdkDragContext* context, int x, int y, guint time);
  void receive(GdkDragContext* context, int x, int y, GtkSelectionData* data, guint info,
               guint time);
  bool store(GdkDragContext* context, KorvanFile* folder, GtkSelectionData* data, guint info) const;

  KorvanStandardView* view_;
  std::function<NewFilesHandler()> new_files_;
  GtkWidget* items_ = nullptr;
  FileDrop files_;
  EdgeScroller scroller_;
  bool whole_view_ = false;
  Connections handlers_;
};
