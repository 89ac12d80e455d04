// What dialogs look up in the background must leave the main loop free, also when they are closed.
#include "bench/support/bench.h"
#include "model-and-views/model/korvan-file.h"
#include "support/controls.h"
#include "support/model-test.h"
#include "widgets/kit/scoped-widget.h"
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-dialog.h"
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-model.h"
#include "window-and-dialogs/dialogs/properties/korvan-properties-dialog.h"
#include "window-and-dialogs/dialogs/properties/korvan-size-label.h"

namespace {

// Enough desktop entries that reading them in the main loop would show up as a stall.
constexpr int application_count = 1000;

// One dialog is left to finish its work, and a second is closed in the middle of it.
void check_background_work(const char* what, GtkWidget* (*new_dialog)(), KorvanFile* file,
                           const std::function<bool(GtkWidget* dialog)>& is_done) {
  Seconds longest = 0;
  for (const bool closed_early : {false, true}) {
    // Optional, so that the dialog can be destroyed in the middle of its work while the meter goes
    // on.
    std::optional<ScopedWidget> dialog(new_dialog());
    show_window(dialog->get());
    // Started after the dialog is shown, so that building it does not count. Setting the file is
    // what sets off the lookup.
    StallMeter stalls;
    g_object_set(dialog->get(), "file", file, nullptr);
    if (!closed_early)
      g_assert_true(run_until([&] { return is_done(dialog->get()); }));
    else
      dialog.reset();
    // Runs on after the dialog is finished or gone, so that late results and the cost of
    // cancelling fall within the measurement.
    settle();
    longest = std::max(longest, stalls.longest());
  }
  report_stall(what, longest);
}

} // namespace

MEASURE(counting) {
  start_model();
  const Ref<KorvanFile> folder = file_at(make_large_folder("large", 100'000));
  check_background_work(
      "Properties of a folder of 100,000 files", korvan_properties_dialog_new, folder,
      [](GtkWidget* dialog) {
        // The text is matched with the full count, so a partial one such as "40000 items" does not
        // end the wait.
        return shown_text(find_widget(dialog, korvan_size_label_get_type())).find("100000 items") !=
               std::string::npos;
      });
}

MEASURE(applications) {
  start_model();
  // Each entry claims a type of its own, text/x-kind-0 to text/x-kind-999, so that the lookup has
  // as many types as applications to go through. The doubled percent sign leaves "%f" in the file.
  for (int i = 0; i < application_count; ++i)
    make_file(format_text("%s/applications/editor-%d.desktop", g_get_user_data_dir(), i),
              format_text("[Desktop Entry]\nType=Application\nName=Editor %d\nExec=true %%f\n"
                          "Icon=gtk-edit\nMimeType=text/x-kind-%d;\n",
                          i, i));
  const Ref<KorvanFile> file = file_at(make_file("letter.txt", "Dear all"));
  check_background_work(
      "Open With, 1,000 applications", korvan_chooser_dialog_new, file, [](GtkWidget* dialog) {
        // The list and its model are looked up on each check rather than kept, so a model that is
        // replaced meanwhile does no harm.
        GtkTreeView* list = GTK_TREE_VIEW(find_widget(dialog, GTK_TYPE_TREE_VIEW));
        return !korvan_chooser_model_get_loading(
            KORVAN_CHOOSER_MODEL(gtk_tree_view_get_model(list)));
      });
}
