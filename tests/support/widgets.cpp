/*
 * Walks widget trees to find widgets by type, gathers label texts, and answers dialogs from a
 * timer that fires inside the dialogs' own main loops. One recursive walk serves both the searches
 * and the texts, and the file chooser helper uses them to see when the chooser has settled. The
 * two dialog classes poll the toplevel windows for a visible dialog that holds the grab; one stops
 * after its first answer, the other polls for as long as it lives.
 */
#include "support/widgets.h"

#include "support/main-loop.h"

#include <gtest/gtest.h>

namespace {

struct Search {
  GType type;
  std::vector<GtkWidget*> found = {};
};

// Notes a widget before going into its children, so a matching root comes first in the result.
void visit(GtkWidget* widget, gpointer data) {
  Search& search = *static_cast<Search*>(data);
  if (G_TYPE_CHECK_INSTANCE_TYPE(widget, search.type))
    search.found.push_back(widget);
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(GTK_CONTAINER(widget), visit, data);
}

} // namespace

std::vector<GtkWidget*> find_widgets(gpointer root, GType type) {
  Search search{type};
  visit(GTK_WIDGET(root), &search);
  return search.found;
}

GtkWidget* find_widget(gpointer root, GType type) {
  const std::vector<GtkWidget*> found = find_widgets(root, type);
  return found.empty() ? nullptr : found.front();
}

GtkWindow* find_toplevel(std::string_view title) {
  for (GtkWindow* window : ShallowList<GtkWindow>(gtk_window_list_toplevels()))
    if (gtk_widget_get_visible(GTK_WIDGET(window)) &&
        title == or_empty(gtk_window_get_title(window)))
      return window;
  return nullptr;
}

std::string texts_in(gpointer root) {
  Strings texts;
  for (GtkWidget* label : find_widgets(root, GTK_TYPE_LABEL))
    texts.emplace_back(gtk_label_get_text(GTK_LABEL(label)));
  return join(texts, "\n");
}

void choose_file(GtkDialog* chooser, const std::string& file) {
  gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(chooser), file.c_str());
  // A name that is not UTF-8 shows as far as it is.
  const std::string folder =
      take_text(g_path_get_basename(take_text(g_path_get_dirname(file.c_str())).c_str()));
  const char* shown_end = nullptr;
  // Leaves shown_end at the first invalid byte, or at the terminating null when the whole name is
  // valid.
  g_utf8_validate(folder.c_str(), -1, &shown_end);
  const std::string shown(folder.c_str(), shown_end);
  const auto looked_up = [&] {
    GtkWidget* path_bar = find_widget(chooser, g_type_from_name("GtkPathBar"));
    const std::string filename =
        take_text(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser)));
    // The newline in front ties the match to the start of a label: for "docs", a button "my docs"
    // does not count. The end stays open, since the name may have been cut short.
    return filename == file && path_bar &&
           ("\n" + texts_in(path_bar)).find("\n" + shown) != std::string::npos;
  };
  EXPECT_TRUE(run_until(looked_up)) << file;
  gtk_dialog_response(chooser, GTK_RESPONSE_ACCEPT);
}

DialogAnswer::DialogAnswer(int response)
    : DialogAnswer([response](GtkDialog* dialog) { gtk_dialog_response(dialog, response); }) {}

DialogAnswer::DialogAnswer(std::function<void(GtkDialog*)> answer) {
  poll_.start_timeout(10, [this, answer = std::move(answer)] {
    for (GtkWidget* window : ShallowList<GtkWidget>(gtk_window_list_toplevels()))
      if (GTK_IS_DIALOG(window) && gtk_widget_get_visible(window) && gtk_widget_has_grab(window)) {
        // Read before the answer, which may close the dialog and destroy its labels.
        texts_ = texts_in(window);
        answer(GTK_DIALOG(window));
        // Ends the poll, which is how the destructor knows that a dialog came.
        return false;
      }
    return true;
  });
}

DialogAnswer::~DialogAnswer() {
  EXPECT_FALSE(poll_.active()) << "No dialog came";
}

DialogAnswers::DialogAnswers(std::function<void(GtkDialog*)> answer) {
  poll_.start_timeout(10, [this, answer = std::move(answer)] {
    for (GtkWidget* window : ShallowList<GtkWidget>(gtk_window_list_toplevels()))
      if (GTK_IS_DIALOG(window) && gtk_widget_get_visible(window) && gtk_widget_has_grab(window)) {
        texts_ += texts_in(window) + "\n";
        answer(GTK_DIALOG(window));
      }
    return true;
  });
}
