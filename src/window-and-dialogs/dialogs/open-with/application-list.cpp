/*
 * Shows the applications of a model in a tree view and reports what the user does with them
 * through the handlers given at construction. Giving it a type swaps in a new model, whose groups
 * are unfolded when its loading ends. Mouse and keyboard both lead to one context menu, which
 * works on the selected row, and from there to the question and the removal. The signal handlers
 * hold a plain pointer to the list, so it has to stay where it was built.
 */
#include "window-and-dialogs/dialogs/open-with/application-list.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-cell-renderer-icon.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

namespace {

constexpr int icon_size = 24;
constexpr int level_indentation = 24;
// The top-level rows of the model, numbered 0 and 1, which finish_loading unfolds.
constexpr int group_count = 2;

GtkTreeViewColumn* application_column() {
  auto* column = new_object<GtkTreeViewColumn>(GTK_TYPE_TREE_VIEW_COLUMN, "expand", TRUE);
  auto* icon = new_object<GtkCellRenderer>(vyo_cell_renderer_icon_get_type(), "follow-state", FALSE,
                                           "size", icon_size);
  gtk_tree_view_column_pack_start(column, icon, false);
  gtk_tree_view_column_set_attributes(column, icon, "icon", KORVAN_CHOOSER_MODEL_COLUMN_ICON,
                                      nullptr);

  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  gtk_tree_view_column_pack_start(column, text, true);
  // They are applied last to first, and setting a value turns its flag on.
  gtk_tree_view_column_set_attributes(column, text, "text", KORVAN_CHOOSER_MODEL_COLUMN_NAME,
                                      "style-set", KORVAN_CHOOSER_MODEL_COLUMN_STYLE_SET, "style",
                                      KORVAN_CHOOSER_MODEL_COLUMN_STYLE, "weight-set",
                                      KORVAN_CHOOSER_MODEL_COLUMN_WEIGHT_SET, "weight",
                                      KORVAN_CHOOSER_MODEL_COLUMN_WEIGHT, nullptr);
  gtk_tree_view_column_set_sort_column_id(column, KORVAN_CHOOSER_MODEL_COLUMN_NAME);
  return column;
}

bool confirm_removal(GtkWidget* parent, const char* name) {
  return korvan_dialogs_confirm(
      parent, format_text(_("Are you sure that you want to remove \"%s\"?"), name).c_str(),
      _("This will remove the application launcher that appears in the file context menu, but "
        "will not uninstall the application itself.\n\nYou can only remove application "
        "launchers that were created using the custom command box in the \"Open With\" dialog "
        "of the file manager."),
      GTK_STOCK_REMOVE);
}

} // namespace

ApplicationList::ApplicationList(Handlers handlers)
    : handlers_(std::move(handlers)),
      view_(sink(new_object<GtkTreeView>(GTK_TYPE_TREE_VIEW, "headers-visible", FALSE,
                                         "level-indentation", level_indentation, "show-expanders",
                                         FALSE, "visible", TRUE))) {
  gtk_tree_view_append_column(view_, application_column());
  // GTK asks this before it changes a row, with the row's present state in `selected`. A selected
  // row may always be let go, but only a row that holds an application can become selected, which
  // keeps the group rows out.
  const auto may_toggle = [](GtkTreeSelection*, GtkTreeModel*, GtkTreePath* path, gboolean selected,
                             gpointer list) -> gboolean {
    return selected || static_cast<ApplicationList*>(list)->has_application(path);
  };
  gtk_tree_selection_set_select_function(selection(), may_toggle, this, nullptr);

  on_signal(selection(), "changed", handlers_.selection_changed);
  on_signal(view_, "row-activated", [this](GtkTreePath* path) { activate(path); });
  on_signal(view_, "button-press-event", [this](GdkEventButton* event) { return press(event); });
  on_signal(view_, "popup-menu", [this] { return pop_up_menu(0, gtk_get_current_event_time()); });
}

// The old connection goes first, so a model that is on its way out can no longer report its
// loading. The view keeps its own reference to the old model until the new one, or null, is set on
// it.
void ApplicationList::show_type(KorvanVfsMimeInfo* mime_info) {
  if (!mime_info && !model_)
    return;
  on_loaded_.disconnect();
  model_ = mime_info ? korvan_chooser_model_new(mime_info) : nullptr;
  gtk_tree_view_set_model(view_, GTK_TREE_MODEL(model_.get()));
  if (model_)
    on_loaded_ = connect_signal(model_, "notify::loading", [this] { finish_loading(); });
}

Ref<KorvanVfsMimeApplication> ApplicationList::selected() const {
  GtkTreeIter iter;
  if (!model_ || !gtk_tree_selection_get_selected(selection(), nullptr, &iter))
    return nullptr;
  return korvan_chooser_model_get_application(model_, &iter);
}

bool ApplicationList::has_application(GtkTreePath* path) const {
  GtkTreeIter iter;
  return gtk_tree_model_get_iter(GTK_TREE_MODEL(model_.get()), &iter, path) &&
         korvan_chooser_model_get_application(model_, &iter);
}

void ApplicationList::finish_loading() const {
  for (int group = 0; group < group_count; ++group)
    gtk_tree_view_expand_row(view_, row_path(group).get(), false);
  handlers_.loaded();
}

// Collapsing fails on a row that is already folded, and that failure is the cue to unfold it, so
// each activation flips a group. The view hides its expanders.
void ApplicationList::activate(GtkTreePath* path) const {
  if (has_application(path))
    handlers_.activated();
  else if (!gtk_tree_view_collapse_row(view_, path))
    gtk_tree_view_expand_row(view_, path, false);
}

bool ApplicationList::press(GdkEventButton* event) const {
  TreePath path;
  if (event->type != GDK_BUTTON_PRESS || event->button != 3 ||
      !gtk_tree_view_get_path_at_pos(view_, int(event->x), int(event->y), out(path), nullptr,
                                     nullptr, nullptr))
    return false;
  // A row without an application refuses selection. Clearing first leaves nothing selected then,
  // so that no menu opens for the row that was chosen before.
  unselect();
  gtk_tree_selection_select_path(selection(), path.get());
  return pop_up_menu(event->button, event->time);
}

bool ApplicationList::pop_up_menu(guint button, guint32 time) const {
  const Ref<KorvanVfsMimeApplication> application = selected();
  if (!application)
    return false;

  GtkWidget* item = shown(gtk_image_menu_item_new_with_mnemonic(_("_Remove Launcher")));
  gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(item),
                                stock_image(GTK_STOCK_REMOVE, GTK_ICON_SIZE_MENU));
  gtk_widget_set_sensitive(item, korvan_vfs_mime_application_is_usercreated(application));
  on_signal(item, "activate", [this] { remove_selected(); });

  // The list lives in the state of this dialog, and the removal runs while the menu does. The
  // reference keeps both valid until return, should the dialog be destroyed meanwhile.
  const Ref<GtkWidget> dialog = share(gtk_widget_get_toplevel(widget()));
  const ScopedWidget menu(gtk_menu_new());
  gtk_menu_shell_append(GTK_MENU_SHELL(menu.get()), item);
  korvan_gtk_menu_run(GTK_MENU(menu.get()), widget(), nullptr, nullptr, button, time);
  return true;
}

void ApplicationList::remove_selected() const {
  const Ref<KorvanVfsMimeApplication> application = selected();
  if (!application)
    return;
  // The name belongs to the application, whose reference above keeps it readable for the question
  // and for the error.
  const char* name = korvan_vfs_mime_handler_get_name(application);
  // The list may have been emptied while the question was open.
  if (!confirm_removal(widget(), name) || selected() != application)
    return;

  // Looked up only now, since a row position taken before the question could be out of date. The
  // check above has just found a selected row, so the result needs no test.
  GtkTreeIter iter;
  gtk_tree_selection_get_selected(selection(), nullptr, &iter);
  Error error;
  if (korvan_chooser_model_remove(model_, &iter, error.out()))
    handlers_.removed();
  else
    korvan_dialogs_show_error(widget(), error.get(), _("Failed to remove \"%s\""), name);
}
