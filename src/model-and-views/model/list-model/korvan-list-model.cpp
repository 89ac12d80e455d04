#include "model-and-views/model/list-model/state.h"

using State = KorvanListModel::State;

namespace {

void set_order_switch(State& state, bool FileOrder::*field, bool value, const char* property) {
  if (std::exchange(state.order.*field, value) == value)
    return;
  state.notify(property);
  state.sort();
}

} // namespace

State::State(KorvanListModel* model)
    : StateOf(model), total(rows, [this] { notify("num-files"); }),
      on_files_changed(connect_signal(file_monitor, "files-changed",
                                      [this](GList* files) { files_changed(files); })) {}

void State::class_init(Class* klass) {
  install_properties<State>(
      klass, {
                 {g_param_spec_boolean("case-sensitive", nullptr, nullptr, true, param_readwrite),
                  korvan_list_model_get_case_sensitive, korvan_list_model_set_case_sensitive},
                 {g_param_spec_enum("date-style", nullptr, nullptr, korvan_date_style_get_type(),
                                    KORVAN_DATE_STYLE_SIMPLE, param_readwrite),
                  &State::date_style, korvan_list_model_set_date_style},
                 {g_param_spec_object("folder", nullptr, nullptr, korvan_folder_get_type(),
                                      param_readwrite),
                  &State::folder, &State::set_folder},
                 {g_param_spec_boolean("folders-first", nullptr, nullptr, true, param_readwrite),
                  korvan_list_model_get_folders_first, korvan_list_model_set_folders_first},
                 {g_param_spec_uint("num-files", nullptr, nullptr, 0, G_MAXUINT, 0, param_readable),
                  korvan_list_model_get_num_files, nullptr},
                 {g_param_spec_boolean("show-hidden", nullptr, nullptr, false, param_readwrite),
                  &State::show_hidden, &State::set_show_hidden},
             });
  new_signal(G_TYPE_FROM_CLASS(klass), "error", G_TYPE_POINTER);
}

GType korvan_list_model_get_type() {
  static const GType type =
      register_type<KorvanListModel>("KorvanListModel", G_TYPE_OBJECT,
                                     {{GTK_TYPE_TREE_MODEL, State::tree_model_init},
                                      {GTK_TYPE_TREE_DRAG_DEST, State::drag_dest_init},
                                      {GTK_TYPE_TREE_SORTABLE, State::sortable_init}});
  return type;
}

Ref<KorvanListModel> korvan_list_model_new() {
  return adopt(new_object<KorvanListModel>(korvan_list_model_get_type()));
}

KorvanFolder* korvan_list_model_get_folder(KorvanListModel* model) {
  g_return_val_if_fail(KORVAN_IS_LIST_MODEL(model), nullptr);
  return model->state->folder;
}

void korvan_list_model_set_folder(KorvanListModel* model, KorvanFolder* folder) {
  g_return_if_fail(KORVAN_IS_LIST_MODEL(model));
  g_return_if_fail(folder == nullptr || KORVAN_IS_FOLDER(folder));
  model->state->set_folder(folder);
}

bool korvan_list_model_get_case_sensitive(KorvanListModel* model) {
  g_return_val_if_fail(KORVAN_IS_LIST_MODEL(model), false);
  return model->state->order.case_sensitive;
}

void korvan_list_model_set_case_sensitive(KorvanListModel* model, bool case_sensitive) {
  g_return_if_fail(KORVAN_IS_LIST_MODEL(model));
  set_order_switch(*model->state, &FileOrder::case_sensitive, case_sensitive, "case-sensitive");
}

KorvanDateStyle korvan_list_model_get_date_style(KorvanListModel* model) {
  g_return_val_if_fail(KORVAN_IS_LIST_MODEL(model), KORVAN_DATE_STYLE_SIMPLE);
  return model->state->date_style;
}

void korvan_list_model_set_date_style(KorvanListModel* model, KorvanDateStyle date_style) {
  g_return_if_fail(KORVAN_IS_LIST_MODEL(model));
  State& state = *model->state;
  if (std::exchange(state.date_style, date_style) == date_style)
    return;
  state.notify("date-style");
  for (Row* row = state.rows.at(0); row; row = Rows::next(row))
    state.announce_changed(row);
}

bool korvan_list_model_get_folders_first(KorvanListModel* model) {
  g_return_val_if_fail(KORVAN_IS_LIST_MODEL(model), false);
  return model->state->order.folders_first;
}

void korvan_list_model_set_folders_first(KorvanListModel* model, bool folders_first) {
  g_return_if_fail(KORVAN_IS_LIST_MODEL(model));
  set_order_switch(*model->state, &FileOrder::folders_first, folders_first, "folders-first");
}

bool korvan_list_model_get_show_hidden(KorvanListModel* model) {
  g_return_val_if_fail(KORVAN_IS_LIST_MODEL(model), false);
  return model->state->show_hidden;
}

void korvan_list_model_set_show_hidden(KorvanListModel* model, bool show_hidden) {
  g_return_if_fail(KORVAN_IS_LIST_MODEL(model));
  model->state->set_show_hidden(show_hidden);
}

void korvan_list_model_set_view(KorvanListModel* model, GtkWidget* view) {
  g_return_if_fail(KORVAN_IS_LIST_MODEL(model));
  g_return_if_fail(view == nullptr || GTK_IS_BIN(view));
  model->state->view = view;
}

Ref<KorvanFile> korvan_list_model_get_file(KorvanListModel* model, GtkTreeIter* iter) {
  g_return_val_if_fail(KORVAN_IS_LIST_MODEL(model), nullptr);
  return State::row_of(iter)->file;
}

int korvan_list_model_get_num_files(KorvanListModel* model) {
  g_return_val_if_fail(KORVAN_IS_LIST_MODEL(model), 0);
  return model->state->rows.size();
}

OwnedList<GtkTreePath> korvan_list_model_get_paths_for_files(KorvanListModel* model,
                                                             ListView<KorvanFile> files) {
  g_return_val_if_fail(KORVAN_IS_LIST_MODEL(model), OwnedList<GtkTreePath>());
  std::vector<int> positions;
  for (KorvanFile* file : files)
    if (const Row* row = model->state->rows.find(file))
      positions.push_back(Rows::position_of(row));
  std::ranges::sort(positions);
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());

  OwnedList<GtkTreePath> paths;
  for (const int position : positions)
    paths.adopt_front(row_path(position).release());
  return paths;
}

OwnedList<GtkTreePath> korvan_list_model_get_paths_for_pattern(KorvanListModel* model,
                                                               const char* pattern) {
  g_return_val_if_fail(KORVAN_IS_LIST_MODEL(model), OwnedList<GtkTreePath>());
  const Owned<GPatternSpec> glob = own(g_pattern_spec_new(pattern));
  OwnedList<GtkTreePath> paths;
  int position = 0;
  for (const Row* row = model->state->rows.at(0); row; row = Rows::next(row), ++position)
    if (g_pattern_spec_match_string(glob.get(), korvan_file_get_display_name(row->file)))
      paths.adopt_front(row_path(position).release());
  return paths;
}

std::string korvan_list_model_get_statusbar_text(KorvanListModel* model,
                                                 ListView<KorvanFile> selected) {
  g_return_val_if_fail(KORVAN_IS_LIST_MODEL(model), "");
  return model->state->statusbar_text(selected);
}
