// The road from a folder on disk to a sorted list model, and the model's upkeep.
#include "bench/support/bench.h"
#include "support/model-test.h"
#include "vfs/monitor/korvan-vfs-monitor.h"

#include <unistd.h>

namespace {

// A folder of this name left by an earlier trial is taken as it is, without counting its files, so
// a trial has to leave as many behind as it found.
std::string large_folder(int count) {
  const std::string name = format_text("large-%d", count);
  return exists(name) ? in_home(name) : make_large_folder(name, count);
}

void sort_by(KorvanListModel* model, KorvanColumn column, GtkSortType direction) {
  gtk_tree_sortable_set_sort_column_id(GTK_TREE_SORTABLE(model), column, direction);
}

// Returns a list of its own, so that callers can go on iterating while their work changes the
// folder's files.
RefList<KorvanFile> files_of(KorvanListModel* model) {
  RefList<KorvanFile> files;
  for (KorvanFile* file : korvan_folder_get_files(korvan_list_model_get_folder(model)))
    files.push_back(file);
  return files;
}

void check_upkeep(const std::string& what, const std::function<void(KorvanListModel*)>& work) {
  start_model();
  check_scaling(what, [&](int count) {
    // The model is built before the clock starts. run_pending is inside the measured time, so that
    // work left to the main loop is counted too.
    const Ref<KorvanListModel> model = list_model_of(large_folder(count));
    return timed([&] {
      work(model);
      run_pending();
    });
  });
}

} // namespace

MEASURE(opening) {
  start_model();
  const std::string folder = large_folder(100'000);
  compare(
      "From path to sorted list model, against ls -l", 0.6,
      [&] {
        // Declared outside the timed work, so that releasing the model falls after the clock has
        // stopped.
        Ref<KorvanListModel> model;
        return timed([&] { model = list_model_of(folder); });
      },
      [&] {
        return timed_command({"ls", "-l", folder});
      });
}

MEASURE(relisting) {
  check_upkeep("Relisting a folder", [](KorvanListModel* model) {
    korvan_folder_reload(korvan_list_model_get_folder(model));
  });
}

MEASURE(sorting) {
  check_upkeep("Re-sorting by name and by size", [](KorvanListModel* model) {
    sort_by(model, KORVAN_COLUMN_NAME, GTK_SORT_DESCENDING);
    sort_by(model, KORVAN_COLUMN_SIZE, GTK_SORT_ASCENDING);
  });
}

MEASURE(hidden_files) {
  start_model();
  check_scaling("Showing and hiding every other file", [](int count) {
    std::string index;
    // Odd numbers get a trailing tilde: a count of 4 gives file-000000, file-000001~, file-000002
    // and file-000003~.
    for (int number = 0; number < count; ++number)
      index += format_text("file-%06d%s\n", number, number % 2 ? "~" : "");
    make_file("indexed/this-directory-raw-index", index);
    const Ref<KorvanListModel> model = list_model_of("indexed");
    return timed([&] {
      korvan_list_model_set_show_hidden(model, true);
      korvan_list_model_set_show_hidden(model, false);
    });
  });
}

MEASURE(adding) {
  start_model();
  check_scaling("Adding all files one by one", [](int count) {
    const Ref<KorvanListModel> model = list_model_of(large_folder(count));
    // Taken before the files are destroyed, since the events below need the paths to announce the
    // same files again.
    const RefList<KorvanVfsPath> paths = korvan_file_list_to_path_list(files_of(model));
    for (KorvanFile* file : files_of(model))
      korvan_file_destroy(file);

    const Ref<KorvanVfsMonitor> monitor = korvan_vfs_monitor_get_default();
    return timed([&] {
      for (KorvanVfsPath* path : paths)
        korvan_vfs_monitor_feed(monitor, KORVAN_VFS_MONITOR_EVENT_CREATED, path);
      // The clock runs until the model holds exactly count files, so it covers the whole way from
      // event to row.
      g_assert_true(run_until([&] { return korvan_list_model_get_num_files(model) == count; }));
    });
  });
}

MEASURE(changing) {
  check_upkeep("Changing all files one by one, so that each moves", [](KorvanListModel* model) {
    // Counts the calls across trials, so that the sizes follow another pattern each time. A size
    // is number times round, modulo 100: round 1 gives 1, 2, 3 and so on, round 2 gives 4, 6, 8.
    static int round = 0;
    sort_by(model, KORVAN_COLUMN_SIZE, GTK_SORT_ASCENDING);
    int number = ++round;
    for (KorvanFile* file : files_of(model)) {
      const std::string name = korvan_vfs_path_dup_string(korvan_file_get_path(file));
      g_assert_true(truncate(name.c_str(), number++ * round % 100) == 0);
      korvan_file_reload(file);
    }
  });
}

MEASURE(removing) {
  check_upkeep("Removing all files one by one", [](KorvanListModel* model) {
    for (KorvanFile* file : files_of(model))
      korvan_file_destroy(file);
  });
}
