/*
 * Measures how long a folder row of the side pane's tree takes to expand, for 1,000 and for 10,000
 * subfolders.
 */
#include "bench/support/bench.h"
#include "model-and-views/model/korvan-navigator.h"
#include "support/display.h"
#include "support/model-test.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "window-and-dialogs/side-panes/korvan-tree-view.h"

static Seconds expand_row(int subfolders) {
  // Named after the count, so that the small and the large trial do not mix their subfolders.
  const std::string folder = std::to_string(subfolders);
  for (int i = 0; i < subfolders; ++i)
    make_folder(format_text("%s/folder %d", folder.c_str(), i));

  GtkWidget* view = shown(korvan_tree_view_new());
  const ScopedWidget window(
      containing(gtk_window_new(GTK_WINDOW_TOPLEVEL), scrolled(view, GTK_SHADOW_IN)));
  korvan_navigator_set_current_directory(KORVAN_NAVIGATOR(view), file_at(folder).get());
  show_window(window.get());

  TreePath row;
  gtk_tree_view_get_cursor(GTK_TREE_VIEW(view), out(row), nullptr);
  return timed([&] {
    gtk_tree_view_expand_row(GTK_TREE_VIEW(view), row.get(), false);
    // Part of the measured time, since rows may still be filled in after the expanding call has
    // returned.
    settle();
  });
}

MEASURE(folder_tree) {
  start_model();
  check_scaling("Expanding a tree row", expand_row, 10'000);
}
