/*
 * Shows the column model as a list and lets the user move, show and hide its rows. Changes go
 * straight to the model, so closing the dialog has nothing to apply or undo. The buttons and the
 * check boxes in the list call move_by() or toggle(), and the model's signals then lead back to
 * update_buttons(), which fits the buttons to the selected row. The sizing check box is bound to a
 * preference instead of the model.
 */
#include "window-and-dialogs/dialogs/korvan-column-editor.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-column-model.h"
#include "model-and-views/model/korvan-preferences.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/dialog-parts.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

namespace {

constexpr int spacing = 6;
constexpr guint frame_border = 12;

GtkWidget* button(const char* mnemonic, const char* stock_id, std::function<void()> clicked) {
  GtkWidget* widget = shown(gtk_button_new_with_mnemonic(mnemonic));
  if (stock_id)
    gtk_button_set_image(GTK_BUTTON(widget), stock_image(stock_id, GTK_ICON_SIZE_BUTTON));
  on_signal(widget, "clicked", std::move(clicked));
  return widget;
}

GtkWidget* section(const char* title, GtkWidget* explanation, GtkWidget* controls) {
  return titled_frame(
      title, with_border(::vbox(spacing, {explanation, expanding(controls)}), frame_border));
}

} // namespace

struct KorvanColumnEditor::State : StateOf<KorvanColumnEditor> {
  Ref<KorvanPreferences> preferences = korvan_preferences_get();
  Ref<KorvanColumnModel> columns = korvan_column_model_get_default();
  // Connections to the selection and the model whose callbacks use this state; dispose() cuts
  // them.
  Connections handlers;

  // Members are built in the order of declaration, and model() reads columns, so columns has to
  // stay above this line.
  GtkWidget* list = shown(gtk_tree_view_new_with_model(model()));
  GtkWidget* up_button = button(_("Move _Up"), GTK_STOCK_GO_UP, [this] { move_by(-1); });
  GtkWidget* down_button = button(_("Move Dow_n"), GTK_STOCK_GO_DOWN, [this] { move_by(1); });
  GtkWidget* show_button = button(_("_Show"), nullptr, [this] { toggle(selected_row()); });
  GtkWidget* hide_button = button(_("Hi_de"), nullptr, [this] { toggle(selected_row()); });

  explicit State(KorvanColumnEditor* editor) : StateOf(editor) {
    g_object_set(self, "title", _("Configure Columns in the Detailed List View"), "resizable",
                 FALSE, "has-separator", FALSE, nullptr);
    gtk_dialog_add_button(self, GTK_STOCK_CLOSE, GTK_RESPONSE_CLOSE);
    gtk_dialog_set_default_response(self, GTK_RESPONSE_CLOSE);
    add_help_button();
    add_list_cells();
    pack(vyo_compat_dialog_get_content_area(self),
         {expanding(with_border(::vbox(spacing, {expanding(columns_section()), sizing_section()}),
                                spacing))});

    handlers += connect_signal(selection(), "changed", [this] { update_buttons(); });
    // A row can be shown, hidden or moved while it stays selected. The selection need not report
    // that, so the model's own signals refresh the buttons as well.
    for (const char* signal : {"row-changed", "rows-reordered"})
      handlers += connect_signal(
          columns, signal, [this] { update_buttons(); }, RunOrder::after_class_handler);
    // Comes after the handlers are connected, because the "changed" signal it causes gives the
    // buttons their first state.
    gtk_tree_selection_select_path(selection(), row_path(0).get());
    gtk_widget_grab_focus(list);
  }

  // Without this, a later change in the model could still call update_buttons() on buttons that
  // are being destroyed.
  void dispose() { handlers.clear(); }

  GtkTreeModel* model() const { return GTK_TREE_MODEL(columns.get()); }
  GtkTreeSelection* selection() const { return gtk_tree_view_get_selection(GTK_TREE_VIEW(list)); }

  // It gives no response, which would end the editor.
  void add_help_button() const {
    GtkWidget* help = shown(gtk_button_new_from_stock(GTK_STOCK_HELP));
    on_signal(help, "clicked", [this] {
      korvan_dialogs_show_help(self, "the-file-manager-window",
                               "visible-columns-in-the-detailed-list-view");
    });
    GtkWidget* buttons = vyo_compat_dialog_get_action_area(self);
    pack(buttons, {help});
    // A secondary child sits at the opposite end of the button box, so Help stands apart from
    // Close.
    gtk_button_box_set_child_secondary(GTK_BUTTON_BOX(buttons), help, true);
  }

  void add_list_cells() const {
    GtkCellRenderer* check = gtk_cell_renderer_toggle_new();
    // The renderer reports the clicked row as path text, such as "3" for the fourth row. That row
    // need not be the selected one, so it is parsed here instead of calling selected_row().
    on_signal(check, "toggled", [this](const char* path) {
      toggle(row_of(own(gtk_tree_path_new_from_string(path)).get()));
    });
    GtkTreeViewColumn* column = gtk_tree_view_column_new();
    gtk_tree_view_column_pack_start(column, check, false);
    // Both attributes are read from the model: the tick follows visibility, and a row that the
    // model marks as not mutable has a box that cannot be clicked.
    gtk_tree_view_column_set_attributes(column, check, "active", KORVAN_COLUMN_MODEL_COLUMN_VISIBLE,
                                        "activatable", KORVAN_COLUMN_MODEL_COLUMN_MUTABLE, nullptr);

    GtkCellRenderer* name = gtk_cell_renderer_text_new();
    gtk_tree_view_column_pack_start(column, name, true);
    gtk_tree_view_column_add_attribute(column, name, "text", KORVAN_COLUMN_MODEL_COLUMN_NAME);
    gtk_tree_view_append_column(GTK_TREE_VIEW(list), column);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(list), false);
  }

  GtkWidget* columns_section() const {
    GtkWidget* reset = button(_("Use De_fault"), nullptr, [this] {
      korvan_column_model_reset(columns);
      // A reset can put another column at the selected place. With nothing selected,
      // update_buttons() disables the four buttons that act on a row.
      gtk_tree_selection_unselect_all(selection());
    });
    GtkWidget* buttons = ::vbox(spacing, {up_button, down_button, show_button, hide_button,
                                          shown(gtk_hseparator_new()), reset});
    return section(
        _("Visible Columns"),
        aligned_label(_("Choose the order of information to appear in the\ndetailed list view.")),
        hbox(spacing, {expanding(scrolled(list, GTK_SHADOW_IN)), buttons}));
  }

  GtkWidget* sizing_section() const {
    GtkWidget* label = aligned_label(_("By default columns will be automatically expanded if\n"
                                       "needed to ensure the text is fully visible. If you dis-\n"
                                       "able this behavior below the file manager will always\n"
                                       "use the user defined column widths."));
    GtkWidget* expand = check_button(_("Automatically _expand columns as needed"));
    // The preference says that widths are fixed and the box says that they expand, so the values
    // are opposites: a ticked box stores false. The binding works in both directions.
    vyo_mutual_binding_new_with_negation(preferences, "last-details-view-fixed-columns", expand,
                                         "active");
    set_label_for(label, expand);
    return section(_("Column Sizing"), label, expand);
  }

  std::optional<int> selected_row() const {
    // A tree view allows one selected row by default, so the front path is the whole selection. No
    // selection gives an empty result, which callers have to check.
    const OwnedList<GtkTreePath> rows(gtk_tree_selection_get_selected_rows(selection(), nullptr));
    return rows.empty() ? std::nullopt : std::optional(row_of(rows.front()));
  }

  KorvanColumn column_at(int row) const {
    // A row is a position in the user's order, not a column id, and a move changes which column it
    // stands for. The row is not checked against a range, so it has to come from the list.
    return korvan_column_model_get_column_order(columns)[row];
  }
  bool is_visible(int row) const {
    return korvan_column_model_get_column_visible(columns, column_at(row));
  }

  void update_buttons() const {
    const std::optional<int> row = selected_row();
    // The name column can be moved but neither shown nor hidden from here. Without a selected row
    // this is false, which also keeps the lines below from reading an empty row.
    const bool is_mutable = row && column_at(*row) != KORVAN_COLUMN_NAME;
    gtk_widget_set_sensitive(up_button, row && *row > 0);
    // With five columns the last row is 4, and 4 + 1 < 5 fails, so it cannot move down.
    gtk_widget_set_sensitive(down_button, row && *row + 1 < korvan_list_column_count);
    gtk_widget_set_sensitive(show_button, is_mutable && !is_visible(*row));
    gtk_widget_set_sensitive(hide_button, is_mutable && is_visible(*row));
  }

  void move_by(int distance) const {
    const std::optional<int> row = selected_row();
    GtkTreeIter selected;
    GtkTreeIter other;
    // Moving up from row 0 gives -1, which the range test stops. Moving down from the last row is
    // stopped by the model, which has no such child.
    if (!row || *row + distance < 0 ||
        !gtk_tree_model_iter_nth_child(model(), &other, nullptr, *row + distance))
      return;
    gtk_tree_model_iter_nth_child(model(), &selected, nullptr, *row);
    korvan_column_model_exchange(columns, &selected, &other);
    // The column now sits at its new row, which may lie outside the visible part of the list.
    gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(list), row_path(*row + distance).get(), nullptr,
                                 false, 0, 0);
  }

  // The Show and Hide buttons both call this same flip, and rely on update_buttons() to enable
  // just the one that fits. An empty row does nothing, so they can pass selected_row() as it is.
  void toggle(std::optional<int> row) const {
    if (row)
      korvan_column_model_set_column_visible(columns, column_at(*row), !is_visible(*row));
  }
};

GType korvan_column_editor_get_type() {
  static const GType type =
      register_type<KorvanColumnEditor>("KorvanColumnEditor", korvan_abstract_dialog_get_type());
  return type;
}

void korvan_show_column_editor(gpointer parent) {
  g_return_if_fail(parent == nullptr || GDK_IS_SCREEN(parent) || GTK_IS_WIDGET(parent));
  // The temporary lasts until the end of the statement, so it holds the editor for the whole run.
  ScopedWidget(modal_over(parent, new_object<GtkWidget>(korvan_column_editor_get_type()))).run();
}
