// KorvanListModel: the sorted tree model of one folder's files, with a KorvanColumn per column.
#pragma once

#include "model-and-views/model/korvan-folder.h"

// Implements GtkTreeModel (a list whose iterators persist), GtkTreeDragDest and GtkTreeSortable.
// Properties: "case-sensitive", "date-style", "folder", "folders-first", "num-files" (read only)
// and "show-hidden". Signal: "error" (GError*).
struct KorvanListModel : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanListModel, korvan_list_model, KORVAN, LIST_MODEL)

Ref<KorvanListModel> korvan_list_model_new();

KorvanFolder* korvan_list_model_get_folder(KorvanListModel* model);
// Far quicker while nobody listens to "row-inserted" and "row-deleted".
void korvan_list_model_set_folder(KorvanListModel* model, KorvanFolder* folder);

bool korvan_list_model_get_case_sensitive(KorvanListModel* model);
void korvan_list_model_set_case_sensitive(KorvanListModel* model, bool case_sensitive);
KorvanDateStyle korvan_list_model_get_date_style(KorvanListModel* model);
void korvan_list_model_set_date_style(KorvanListModel* model, KorvanDateStyle date_style);
bool korvan_list_model_get_folders_first(KorvanListModel* model);
void korvan_list_model_set_folders_first(KorvanListModel* model, bool folders_first);
bool korvan_list_model_get_show_hidden(KorvanListModel* model);
void korvan_list_model_set_show_hidden(KorvanListModel* model, bool show_hidden);

// The GtkBin whose child shows the model. Choosing the natural order takes the model away from
// that child while the rows are refilled, just before "sort-column-changed".
void korvan_list_model_set_view(KorvanListModel* model, GtkWidget* view);

Ref<KorvanFile> korvan_list_model_get_file(KorvanListModel* model, GtkTreeIter* iter);
// The number of rows, which leaves out what is hidden.
int korvan_list_model_get_num_files(KorvanListModel* model);

// Both in reverse row order. A pattern is a glob with * and ? over the whole display name.
OwnedList<GtkTreePath> korvan_list_model_get_paths_for_files(KorvanListModel* model,
                                                             ListView<KorvanFile> files);
OwnedList<GtkTreePath> korvan_list_model_get_paths_for_pattern(KorvanListModel* model,
                                                               const char* pattern);

// The total size of a large folder is added up in idle time. The text goes without it until then,
// and "num-files" is notified when it is worth asking again.
std::string korvan_list_model_get_statusbar_text(KorvanListModel* model,
                                                 ListView<KorvanFile> selected);
