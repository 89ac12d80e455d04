#include "plugins/custom-actions/korvan-wox-chooser.h"

#include "base/kit.h"
#include "plugins/custom-actions/korvan-wox-editor.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/messages.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-compat.h"

namespace {

constexpr int default_width = 500;
constexpr int default_height = 350;
constexpr int spacing = 3;
constexpr int border = 6;

GType type;

GtkTreeViewColumn* actions_column() {
  GtkTreeViewColumn* column = gtk_tree_view_column_new();
  gtk_tree_view_column_set_expand(column, true);

  auto* icon = new_object<GtkCellRenderer>(GTK_TYPE_CELL_RENDERER_PIXBUF, "stock-size",
                                           GTK_ICON_SIZE_DND, "xpad", 2, "ypad", 2);
  gtk_tree_view_column_pack_start(column, icon, false);
  gtk_tree_view_column_add_attribute(column, icon, "stock-id", KORVAN_WOX_MODEL_COLUMN_STOCK_ID);

  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  gtk_tree_view_column_pack_start(column, text, true);
  gtk_tree_view_column_add_attribute(column, text, "markup", KORVAN_WOX_MODEL_COLUMN_STOCK_LABEL);
  return column;
}

GtkWidget* introduction() {
  GtkWidget* label =
      aligned_label(_("You can configure custom actions that will appear in the\nfile managers "
                      "context menus for certain kinds of files."));
  return with_border(
      hbox(spacing, {stock_image(GTK_STOCK_DIALOG_INFO, GTK_ICON_SIZE_DND), expanding(label)}),
      border);
}

} // namespace

struct KorvanWoxChooser::State : StateOf<KorvanWoxChooser> {
  explicit State(KorvanWoxChooser* chooser) : StateOf(chooser) {
    g_object_set(self, "title", _("Custom Actions"), "default-width", default_width,
                 "default-height", default_height, "destroy-with-parent", true, nullptr);
    gtk_dialog_add_buttons(self, GTK_STOCK_HELP, GTK_RESPONSE_HELP, GTK_STOCK_CLOSE,
                           GTK_RESPONSE_CLOSE, nullptr);
    gtk_dialog_set_default_response(self, GTK_RESPONSE_CLOSE);

    g_object_set(view, "headers-visible", false, "rules-hint", true, nullptr);
    gtk_tree_view_append_column(view, actions_column());
    GtkWidget* list = hbox(spacing, {expanding(scrolled(shown(view), GTK_SHADOW_IN)), buttons()});
    pack(vyo_compat_dialog_get_content_area(self),
         {introduction(), expanding(with_border(list, border))});

    on_view += connect_signal(view, "row-activated", [this] { edit_selected(); });
    on_view +=
        connect_signal(gtk_tree_view_get_selection(view), "changed", [this] { update_buttons(); });
    update_buttons();
  }

  static void class_init(Class* klass) {
    klass->close = [](GtkDialog* dialog) { gtk_dialog_response(dialog, GTK_RESPONSE_CLOSE); };
    klass->response = [](GtkDialog* dialog, int response) {
      if (response == GTK_RESPONSE_CLOSE)
        gtk_widget_destroy(GTK_WIDGET(dialog));
    };
  }

  void dispose() { on_view.clear(); }

  GtkWidget* buttons() {
    const auto button = [](const char* stock_id, const char* tooltip,
                           std::function<void()> clicked) {
      return image_button(stock_id, GTK_ICON_SIZE_BUTTON, tooltip, std::move(clicked));
    };
    GtkWidget* add_button = button(GTK_STOCK_ADD, _("Add a new custom action."), [this] { add(); });
    edit_button = button(GTK_STOCK_EDIT, _("Edit the currently selected action."),
                         [this] { edit_selected(); });
    delete_button = button(GTK_STOCK_DELETE, _("Delete the currently selected action."),
                           [this] { delete_selected(); });
    up_button = button(GTK_STOCK_GO_UP, _("Move the currently selected action up by one row."),
                       [this] { move_selected(-1); });
    down_button =
        button(GTK_STOCK_GO_DOWN, _("Move the currently selected action down by one row."),
               [this] { move_selected(1); });
    return ::vbox(spacing, {add_button, edit_button, delete_button, up_button, down_button});
  }

  GtkTreeModel* rows() const { return GTK_TREE_MODEL(model.get()); }

  // The row that lies `distance` below the selected one, if both exist.
  std::optional<GtkTreeIter> selected(int distance = 0) const {
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(view), nullptr, &iter))
      return std::nullopt;
    const int index = row_of(own(gtk_tree_model_get_path(rows(), &iter)).get()) + distance;
    if (index < 0 || !gtk_tree_model_iter_nth_child(rows(), &iter, nullptr, index))
      return std::nullopt;
    return iter;
  }

  void update_buttons() const {
    gtk_widget_set_sensitive(edit_button, selected().has_value());
    gtk_widget_set_sensitive(delete_button, selected().has_value());
    gtk_widget_set_sensitive(up_button, selected(-1).has_value());
    gtk_widget_set_sensitive(down_button, selected(1).has_value());
  }

  void add() const { run_editor(_("Create Action"), std::nullopt); }

  void edit_selected() const {
    if (const std::optional<GtkTreeIter> iter = selected())
      run_editor(_("Edit Action"), iter);
  }

  // Another window's chooser may delete the row while a dialog about it is open.
  Owned<GtkTreeRowReference> follow(std::optional<GtkTreeIter> iter) const {
    return iter ? own(gtk_tree_row_reference_new(
                      rows(), own(gtk_tree_model_get_path(rows(), &*iter)).get()))
                : nullptr;
  }

  bool find(const Owned<GtkTreeRowReference>& row, GtkTreeIter* iter) const {
    return gtk_tree_row_reference_valid(row.get()) &&
           gtk_tree_model_get_iter(rows(), iter,
                                   own(gtk_tree_row_reference_get_path(row.get())).get());
  }

  void run_editor(const char* title, std::optional<GtkTreeIter> edited) const {
    const Ref<KorvanWoxChooser> keep = share(self);
    const Owned<GtkTreeRowReference> row = follow(edited);
    const ScopedWidget dialog(
        new_object<GtkWidget>(korvan_wox_editor_get_type(), "title", title, "transient-for", self));
    KorvanWoxEditor* editor = KORVAN_WOX_EDITOR(dialog.get());
    if (edited)
      korvan_wox_editor_load(editor, model, &*edited);
    if (dialog.run() != GTK_RESPONSE_OK)
      return;

    GtkTreeIter iter;
    if (!find(row, &iter))
      korvan_wox_model_append(model, &iter);
    korvan_wox_editor_save(editor, model, &iter);
    gtk_widget_hide(dialog.get());
    save();
  }

  void delete_selected() const {
    std::optional<GtkTreeIter> iter = selected();
    if (!iter)
      return;

    const Ref<KorvanWoxChooser> keep = share(self);
    const Owned<GtkTreeRowReference> row = follow(iter);
    const std::string question =
        format_text(_("Are you sure that you want to delete\naction \"%s\"?"),
                    korvan_wox_model_get_action(model, &*iter).name.c_str());
    const int response = run_message(
        as<GtkWindow>(), GTK_MESSAGE_QUESTION, question,
        _("If you delete a custom action, it is permanently lost."),
        {{GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL}, {GTK_STOCK_DELETE, GTK_RESPONSE_YES}});
    if (response == GTK_RESPONSE_YES && find(row, &*iter)) {
      korvan_wox_model_remove(model, &*iter);
      save();
    }
  }

  void move_selected(int distance) const {
    std::optional<GtkTreeIter> iter = selected();
    std::optional<GtkTreeIter> neighbour = selected(distance);
    if (iter && neighbour) {
      korvan_wox_model_exchange(model, &*iter, &*neighbour);
      save();
    }
  }

  void save() const {
    update_buttons();
    if (Error error; !korvan_wox_model_save(model, error.out()))
      run_error_message(as<GtkWindow>(), _("Failed to save actions to disk."), error.get());
  }

  Ref<KorvanWoxModel> model = korvan_wox_model_get_default();
  GtkTreeView* const view = GTK_TREE_VIEW(gtk_tree_view_new_with_model(rows()));
  GtkWidget* edit_button = nullptr;
  GtkWidget* delete_button = nullptr;
  GtkWidget* up_button = nullptr;
  GtkWidget* down_button = nullptr;
  Connections on_view;
};

GType korvan_wox_chooser_get_type() {
  return type;
}

void korvan_wox_chooser_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanWoxChooser>(plugin, "KorvanWoxChooser", GTK_TYPE_DIALOG);
}
