// The inside of KorvanListModel.
#pragma once

#include "base/kit.h"
#include "model-and-views/model/file-set.h"
#include "model-and-views/model/korvan-file-monitor.h"
#include "model-and-views/model/korvan-list-model.h"
#include "model-and-views/model/list-model/size-total.h"
#include "model-and-views/model/list-model/type-refiner.h"

#include <span>

// Every file of the folder is either among the rows or among the hidden files.
struct KorvanListModel::State : StateOf<KorvanListModel> {
  explicit State(KorvanListModel* model);
  static void class_init(Class* klass);

  // tree-model.cpp
  static void tree_model_init(GtkTreeModelIface* iface);
  static void drag_dest_init(GtkTreeDragDestIface* iface);
  static void sortable_init(GtkTreeSortableIface* iface);
  static Row* row_of(const GtkTreeIter* iter) { return static_cast<Row*>(iter->user_data); }
  static bool point_at(GtkTreeIter* iter, Row* row);
  void announce_inserted(Row* row) const;
  void announce_changed(Row* row) const;
  void announce_reordered(Rows::Permutation permutation) const;

  // contents.cpp
  void set_folder(KorvanFolder* new_folder);
  void set_show_hidden(bool show);
  void set_sorting(int column, GtkSortType direction);
  void sort();
  void files_changed(ListView<KorvanFile> files);

  // texts.cpp
  std::string column_text(KorvanFile* file, KorvanColumn column) const;
  std::string statusbar_text(ListView<KorvanFile> selected);

  FileOrder order;
  Rows rows{order};
  FileSet hidden;
  SizeTotal total;
  Ref<KorvanFolder> folder;
  bool show_hidden = false;
  KorvanDateStyle date_style = KORVAN_DATE_STYLE_SIMPLE;
  Weak<GtkWidget> view;

private:
  bool hides(KorvanFile* file) const { return !show_hidden && korvan_file_is_hidden(file); }
  bool has_listeners(const char* signal) const;
  void follow_folder();
  void fill(bool announce);
  void empty(bool announce);
  void refill_in_natural_order();
  void add_row(Row* row);
  void remove_row(Row* row);
  void hide_row(Row* row);
  void files_added(ListView<KorvanFile> files);
  void files_removed(ListView<KorvanFile> files);
  void file_changed(KorvanFile* file);
  void keep_in_place(Row* row);
  void move_strays();
  // Has the rows' types read in full in the background, if sorting goes by types still unsure.
  void refine(Row* row) { refine(std::span(&row, 1)); }
  void refine(std::span<Row* const> unsure);
  void refine_all();
  void take_refined(const TypeRefiner::Finding& finding);
  std::string folder_summary();

  // Keys into the rows, of files that have changed so that they belong elsewhere.
  std::unordered_set<KorvanFile*> strays;
  Source moving_strays;

  Ref<KorvanFileMonitor> file_monitor = korvan_file_monitor_get_default();
  Connection on_files_changed;
  Connections on_folder;
  Source starting_refinement;
  // Last, so that its thread has stopped before the rows go.
  TypeRefiner refiner{[this](const TypeRefiner::Finding& finding) { take_refined(finding); }};
};
