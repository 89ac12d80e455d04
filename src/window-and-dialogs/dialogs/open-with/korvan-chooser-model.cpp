/*
 * Fills a tree store with the applications for one MIME type once a scan for installed ones has
 * ended. Construction starts the scan and a timer; until the timer finds the scan done, the store
 * has no rows and "loading" is true. Then fill() takes the scan's result, splits it against the
 * database's recommendations into two groups, and announces the end of loading. The functions at
 * the end work on single rows, and a removal goes through the MIME database before it touches the
 * store.
 */
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-model.h"

#include "base/kit.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/dialogs/open-with/application-scan.h"

#include <algorithm>
#include <array>

namespace {

constexpr guint poll_interval_ms = 200;

} // namespace

struct KorvanChooserModel::State : StateOf<KorvanChooserModel> {
  Ref<KorvanVfsMimeInfo> mime_info;
  // Holds a value from construction until fill() resets it, and loading() looks at nothing else.
  std::optional<ApplicationScan> scan{std::in_place};
  Source poll;

  static void class_init(Class* klass) {
    install_properties<State>(
        klass, {
                   {g_param_spec_boolean("loading", nullptr, nullptr, false, param_readable),
                    &State::loading, nullptr},
                   {g_param_spec_boxed("mime-info", nullptr, nullptr,
                                       korvan_vfs_mime_info_get_type(), param_construct_only),
                    &State::mime_info},
               });
  }

  explicit State(KorvanChooserModel* model) : StateOf(model) {
    // The types stand in the order of KorvanChooserModelColumn, whose values index them, so a new
    // column needs its place in both.
    std::array types{G_TYPE_STRING,    G_TYPE_STRING,  korvan_vfs_mime_application_get_type(),
                     PANGO_TYPE_STYLE, G_TYPE_BOOLEAN, PANGO_TYPE_WEIGHT,
                     G_TYPE_BOOLEAN};
    gtk_tree_store_set_column_types(self, types.size(), types.data());
    poll.start_timeout(
        poll_interval_ms, [this] { return keep_waiting(); }, G_PRIORITY_LOW);
  }

  bool loading() const { return scan.has_value(); }

  // Called by the timer: true asks for another round, and false ends the timer after the one call
  // of fill().
  bool keep_waiting() {
    if (!scan->done())
      return true;
    fill();
    return false;
  }

  void fill() {
    // The result has to be taken out before the reset, which destroys the scan.
    std::vector<Ref<KorvanVfsMimeApplication>> others = scan->take_applications();
    scan.reset();

    const RefList<KorvanVfsMimeApplication> recommended = korvan_vfs_mime_database_get_applications(
        korvan_vfs_mime_database_get_default().get(), mime_info);
    // A recommended application must not be listed twice. With A and B recommended and A, B and C
    // scanned, only C stays in the second group. The comparison is by content and not by pointer,
    // since the two lists come from different sources.
    for (KorvanVfsMimeApplication* application : recommended)
      std::erase_if(others, [application](const Ref<KorvanVfsMimeApplication>& other) {
        return korvan_vfs_mime_application_equal(other.get(), application);
      });

    append_group(_("Recommended Applications"), "preferences-desktop-default-applications",
                 recommended);
    append_group(_("Other Applications"), "gnome-applications", others);
    // Comes last, so that a listener finds loading() false and both groups in place.
    notify("loading");
  }

  // Adds a top-level row and its children. The group row and the "None available" row leave the
  // application column unset, which is why korvan_chooser_model_get_application() gives null for
  // them.
  void append_group(const char* title, const char* icon, const auto& applications) const {
    GtkTreeIter group;
    gtk_tree_store_insert_with_values(self, &group, nullptr, -1, KORVAN_CHOOSER_MODEL_COLUMN_NAME,
                                      title, KORVAN_CHOOSER_MODEL_COLUMN_ICON, icon,
                                      KORVAN_CHOOSER_MODEL_COLUMN_WEIGHT, PANGO_WEIGHT_SEMIBOLD,
                                      KORVAN_CHOOSER_MODEL_COLUMN_WEIGHT_SET, TRUE, -1);
    for (KorvanVfsMimeApplication* application : applications)
      append_application(&group, application);
    if (applications.empty())
      gtk_tree_store_insert_with_values(self, nullptr, &group, -1, KORVAN_CHOOSER_MODEL_COLUMN_NAME,
                                        _("None available"), KORVAN_CHOOSER_MODEL_COLUMN_STYLE,
                                        PANGO_STYLE_ITALIC, KORVAN_CHOOSER_MODEL_COLUMN_STYLE_SET,
                                        TRUE, -1);
  }

  void append_application(GtkTreeIter* group, KorvanVfsMimeApplication* application) const {
    const char* icon =
        korvan_vfs_mime_handler_lookup_icon_name(application, gtk_icon_theme_get_default());
    // The style and weight flags stay unset, and so false, which leaves an application's row in
    // the plain font.
    gtk_tree_store_insert_with_values(self, nullptr, group, -1, KORVAN_CHOOSER_MODEL_COLUMN_NAME,
                                      korvan_vfs_mime_handler_get_name(application),
                                      KORVAN_CHOOSER_MODEL_COLUMN_ICON, icon,
                                      KORVAN_CHOOSER_MODEL_COLUMN_APPLICATION, application, -1);
  }
};

GType korvan_chooser_model_get_type() {
  static const GType type =
      register_type<KorvanChooserModel>("KorvanChooserModel", GTK_TYPE_TREE_STORE);
  return type;
}

Ref<KorvanChooserModel> korvan_chooser_model_new(KorvanVfsMimeInfo* mime_info) {
  g_return_val_if_fail(mime_info != nullptr, nullptr);
  return adopt(
      new_object<KorvanChooserModel>(korvan_chooser_model_get_type(), "mime-info", mime_info));
}

bool korvan_chooser_model_get_loading(KorvanChooserModel* model) {
  g_return_val_if_fail(KORVAN_IS_CHOOSER_MODEL(model), false);
  return model->state->loading();
}

// The model keeps the reference, so a caller that needs the result for longer than the model lives
// must take its own.
KorvanVfsMimeInfo* korvan_chooser_model_get_mime_info(KorvanChooserModel* model) {
  g_return_val_if_fail(KORVAN_IS_CHOOSER_MODEL(model), nullptr);
  return model->state->mime_info;
}

Ref<KorvanVfsMimeApplication> korvan_chooser_model_get_application(KorvanChooserModel* model,
                                                                   GtkTreeIter* iter) {
  g_return_val_if_fail(KORVAN_IS_CHOOSER_MODEL(model), nullptr);
  return cell_value<Ref<KorvanVfsMimeApplication>>(GTK_TREE_MODEL(model), iter,
                                                   KORVAN_CHOOSER_MODEL_COLUMN_APPLICATION);
}

// A row without an application counts as a success and stays. Otherwise the database goes first:
// if it refuses, the result is false and the row is still there, so the list keeps showing what
// exists.
bool korvan_chooser_model_remove(KorvanChooserModel* model, GtkTreeIter* iter, GError** error) {
  g_return_val_if_fail(KORVAN_IS_CHOOSER_MODEL(model), false);
  const Ref<KorvanVfsMimeApplication> application =
      korvan_chooser_model_get_application(model, iter);
  if (!application)
    return true;
  if (!korvan_vfs_mime_database_remove_application(korvan_vfs_mime_database_get_default().get(),
                                                   application, error))
    return false;
  gtk_tree_store_remove(model, iter);
  return true;
}
