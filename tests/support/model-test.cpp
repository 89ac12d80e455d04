/*
 * Brings up the libraries below the file model once per process, then offers short ways to get
 * files, list models and their texts. start_model() has to run before the other functions, which
 * rely on what it initialises. Names come back in the order of the container or model they were
 * read from.
 */
#include "support/model-test.h"

#include "model-and-views/model/korvan-stock.h"
#include "model-and-views/model/korvan-util.h"
#include "support/vfs-library.h"
#include "vfs/system/korvan-vfs-install-dirs.h"
#include "widgets/vyo-utils.h"

namespace {

// Derives the prefix by dropping two levels from the executable: /p/bin/x gives /p. A
// SORBANEL_PREFIX that is already set stays, because of the FALSE.
void locate_installation() {
  const std::string executable = sorbanel_executable();
  const std::string bin = take_text(g_path_get_dirname(executable.c_str()));
  g_setenv("SORBANEL_PREFIX", take_text(g_path_get_dirname(bin.c_str())).c_str(), FALSE);
  korvan_vfs_set_self_exe(executable.c_str());
  korvan_vfs_install_dirs_init(executable.c_str(), KORVAN_VFS_INSTALL_DIR_BINDIR);
  // Asks for an install folder, so it can only follow the initialisation above.
  vyo_set_data_dir(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_DATADIR));
}

// A missing icon is one test's business, and should not fail all the others with its warning.
void register_stock_icons() {
  // A handler for the domain takes g_log() messages before they reach the log writer, where
  // ExpectedLog would fail the test.
  const guint handler = g_log_set_handler(
      "vyo", G_LOG_LEVEL_WARNING, [](const char*, GLogLevelFlags, const char*, gpointer) {},
      nullptr);
  korvan_stock_init();
  g_log_remove_handler("vyo", handler);
}

} // namespace

void start_model() {
  static bool started = false;
  // Sets the flag before the work is done, so a call from within the start-up would return too.
  if (std::exchange(started, true))
    return;
  locate_installation();
  register_tools();
  start_toolkit();
  korvan_icon_theme_init();
  korvan_g_initialize_transformations();
  korvan_vfs_init();
  register_stock_icons();
}

// Never returns null: g_error() aborts the process, which fails this test only.
Ref<KorvanFile> file_at(std::string_view name) {
  Error error;
  Ref<KorvanFile> file = korvan_file_get_for_path(path_of(std::string(name)).get(), error.out());
  if (!file)
    g_error("No file at \"%s\": %s", std::string(name).c_str(), error.message());
  return file;
}

Ref<KorvanListModel> list_model_of(std::string_view folder) {
  Ref<KorvanListModel> model = korvan_list_model_new();
  // Set while the model is still empty, so that the files are sorted from the start.
  gtk_tree_sortable_set_sort_column_id(GTK_TREE_SORTABLE(model.get()), KORVAN_COLUMN_NAME,
                                       GTK_SORT_ASCENDING);
  korvan_list_model_set_folder(model, korvan_folder_get_for_file(file_at(folder).get()).get());
  return model;
}

namespace {

template <typename Files> Strings names_of(const Files& files) {
  Strings names;
  for (KorvanFile* file : files)
    names.emplace_back(korvan_file_get_display_name(file));
  return names;
}

} // namespace

Strings display_names(ListView<KorvanFile> files) {
  return names_of(files);
}

Strings display_names(const FileSet& files) {
  return names_of(files);
}

Strings column_texts(gpointer model, int column) {
  Strings texts;
  GtkTreeIter iter;
  for (bool valid = gtk_tree_model_get_iter_first(GTK_TREE_MODEL(model), &iter); valid;
       valid = gtk_tree_model_iter_next(GTK_TREE_MODEL(model), &iter)) {
    // gtk_tree_model_get_value() wants an uninitialised value, hence a new one for each row.
    Value value;
    gtk_tree_model_get_value(GTK_TREE_MODEL(model), &iter, column, &value);
    texts.push_back(value_get<std::string>(&value));
  }
  return texts;
}
