// Selection: the files of a view's selected rows.
//
// Reading them takes a pass over the rows, so it is done once for a whole batch of changes: at the
// end of every operation here, and right after the event that has deleted rows from the model.
#pragma once

#include "base/source.h"
#include "model-and-views/model/korvan-list-model.h"
#include "model-and-views/views/korvan-standard-view.h"

class Selection {
public:
  // `read` is called after every reading, and told whether other files are selected than before.
  Selection(KorvanStandardView* view, std::function<void(bool differs)> read)
      : view_(view), read_(std::move(read)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  // Must come before the item widget gets the model, to hear of its rows ahead of it.
  void follow_rows();
  // The item widget is about to go, and is not asked again.
  void close();

  // In the order of the item widget's paths.
  ListView<KorvanFile> files();
  // The item widget's selection may have changed.
  void changed();

  // Also puts the cursor on the first of them, and scrolls to the last.
  void select_files(ListView<KorvanFile> files);
  void select_only(ListView<GtkTreePath> paths);
  // Announces an empty selection first, so that a file that was selected already is looked at anew:
  // its type or its default application may have changed since.
  void select_only(GtkTreePath* path);
  void invert();
  // Shows another folder, or none, without the item widget following row by row.
  void replace_rows(KorvanFolder* folder);

private:
  KorvanStandardViewClass& items() const { return *class_of(view_); }
  void in_batch(const std::function<void()>& change);
  void read();
  void begin_deletion(GtkTreePath* path);
  void end_deletion();
  void end_row_change();

  KorvanStandardView* view_;
  std::function<void(bool)> read_;
  RefList<KorvanFile> files_;
  // Unlike the list, it keeps up with deletions.
  size_t count_ = 0;
  bool stale_ = false;
  bool closed_ = false;
  int batch_depth_ = 0;
  Source late_reading_;
  // The row that takes over from the last selected one when that is deleted.
  TreePath heir_;
  Connection before_deletion_;
  Connection after_deletion_;
  Connections on_row_change_;
  Source refreshing_;
};
