#include "widgets/icon-chooser/vyo-icon-chooser-dialog.h"

#include "base/kit.h"
#include "widgets/icon-chooser/vyo-icon-chooser-model.h"
#include "widgets/icon-view/vyo-icon-view.h"
#include "widgets/kit/dialog-closing.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/tree-rows.h"
#include "widgets/pixbuf/pixbuf-files.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-cell-renderer-ellipsized-text.h"
#include "widgets/vyo-cell-renderer-icon.h"
#include "widgets/vyo-compat.h"
#include "widgets/vyo-gtk-extensions.h"
#include "widgets/vyo-utils.h"

namespace {

constexpr int default_width = 780;
constexpr int default_height = 560;
constexpr int name_wrap_width = 104;

constexpr const char* separator = "#";
constexpr int all_icons_page = 13;
constexpr int image_files_page = 15;

// The first pages are the model's contexts.
constexpr const char* page_titles[] = {N_("Action Icons"),
                                       N_("Animations"),
                                       N_("Application Icons"),
                                       N_("Menu Icons"),
                                       N_("Device Icons"),
                                       N_("Emblems"),
                                       N_("Emoticons"),
                                       N_("International Denominations"),
                                       N_("File Type Icons"),
                                       N_("Location Icons"),
                                       N_("Status Icons"),
                                       N_("Uncategorized Icons"),
                                       separator,
                                       N_("All Icons"),
                                       separator,
                                       N_("Image Files")};

GtkComboBox* new_page_selector() {
  GtkComboBox* combo = GTK_COMBO_BOX(shown(gtk_combo_box_new_text()));
  for (const char* title : page_titles)
    gtk_combo_box_append_text(combo, _(title));
  const auto is_separator = [](GtkTreeModel* model, GtkTreeIter* row, gpointer) -> gboolean {
    return cell_value<std::string>(model, row, 0) == separator;
  };
  gtk_combo_box_set_row_separator_func(combo, is_separator, nullptr, nullptr);
  return combo;
}

VyoIconView* new_icon_view() {
  GtkCellLayout* view = GTK_CELL_LAYOUT(shown(vyo_icon_view_new()));
  GtkCellRenderer* icon = vyo_cell_renderer_icon_new();
  gtk_cell_layout_pack_start(view, icon, true);
  gtk_cell_layout_add_attribute(view, icon, "icon", VYO_ICON_CHOOSER_MODEL_COLUMN_ICON_NAME);

  GtkCellRenderer* name = vyo_cell_renderer_ellipsized_text_new();
  g_object_set(name, "follow-state", TRUE, "wrap-mode", PANGO_WRAP_WORD_CHAR, "wrap-width",
               name_wrap_width, "xalign", 0.5, "yalign", 0.0, nullptr);
  gtk_cell_layout_pack_start(view, name, false);
  gtk_cell_layout_add_attribute(view, name, "text", VYO_ICON_CHOOSER_MODEL_COLUMN_DISPLAY_NAME);
  return VYO_ICON_VIEW(view);
}

GtkFileChooser* new_image_chooser() {
  GtkFileChooser* chooser =
      GTK_FILE_CHOOSER(gtk_file_chooser_widget_new(GTK_FILE_CHOOSER_ACTION_OPEN));
  gtk_file_chooser_set_local_only(chooser, true);
  vyo_gtk_file_chooser_add_thumbnail_preview(chooser);
  gtk_file_chooser_set_current_folder(chooser, "/usr/share/pixmaps");

  GtkFileFilter* images = gtk_file_filter_new();
  gtk_file_filter_set_name(images, _("Image Files"));
  gtk_file_filter_add_pixbuf_formats(images);
  gtk_file_chooser_add_filter(chooser, images);
  gtk_file_chooser_set_filter(chooser, images);
  return chooser;
}

} // namespace

struct VyoIconChooserDialog::State : StateOf<VyoIconChooserDialog> {
  GtkComboBox* pages = nullptr;
  VyoIconView* icon_view = nullptr;
  GtkFileChooser* file_chooser = nullptr;
  Ref<VyoIconChooserModel> icons;
  Ref<GtkTreeModelFilter> filter;
  Connections connections;

  static void class_init(Class* klass) {
    vyo_i18n_init_once();
    close_on_control_w(klass);
  }

  explicit State(VyoIconChooserDialog* dialog) : StateOf(dialog) {
    gtk_window_set_default_size(as<GtkWindow>(), default_width, default_height);
    gtk_widget_push_composite_child();
    build();
    gtk_widget_pop_composite_child();
    gtk_combo_box_set_active(pages, VYO_ICON_CHOOSER_CONTEXT_APPLICATIONS);
    follow_theme();

    const auto accept = [this] { gtk_window_activate_default(as<GtkWindow>()); };
    connections += connect_signal(icon_view, "item-activated", accept);
    connections += connect_signal(file_chooser, "file-activated", accept);
    connections += connect_signal(icon_view, "selection-changed", [this] { update_responses(); });
    connections +=
        connect_signal(file_chooser, "selection-changed", [this] { update_responses(); });
    connections += connect_signal(pages, "changed", [this] { switch_page(); });
    for (const char* signal : {"style-set", "screen-changed"})
      connections += connect_signal(
          self, signal, [this] { follow_theme(); }, RunOrder::after_class_handler);
  }

  void dispose() { connections.clear(); }

  void build() {
    pages = new_page_selector();
    icon_view = new_icon_view();
    file_chooser = new_image_chooser();

    GtkWidget* selector = hbox(12, {mnemonic_label(_("Select _icon from:"), GTK_WIDGET(pages)),
                                    expanding(GTK_WIDGET(pages))});
    GtkWidget* scroller = scrolled(GTK_WIDGET(icon_view), GTK_SHADOW_ETCHED_IN);
    vyo_binding_new(icon_view, "visible", scroller, "visible");
    GtkWidget* content =
        ::vbox(6, {selector, expanding(scroller), expanding(GTK_WIDGET(file_chooser))});
    pack(vyo_compat_dialog_get_content_area(self), {expanding(with_border(content, 6))});
  }

  int page() const { return gtk_combo_box_get_active(pages); }
  bool shows_files() const { return page() > all_icons_page; }
  GtkTreeModel* shown_icons() const { return GTK_TREE_MODEL(filter.get()); }

  void follow_theme() {
    Ref<VyoIconChooserModel> current = vyo_icon_chooser_model_get_for_widget(as<GtkWidget>());
    if (icons == current)
      return;
    icons = std::move(current);

    const auto is_shown = [](GtkTreeModel* model, GtkTreeIter* row, gpointer combo) -> gboolean {
      const int page = gtk_combo_box_get_active(GTK_COMBO_BOX(combo));
      return page < 0 || page >= all_icons_page ||
             cell_value<int>(model, row, VYO_ICON_CHOOSER_MODEL_COLUMN_CONTEXT) == page;
    };
    filter = adopt(
        GTK_TREE_MODEL_FILTER(gtk_tree_model_filter_new(GTK_TREE_MODEL(icons.get()), nullptr)));
    gtk_tree_model_filter_set_visible_func(filter, is_shown, g_object_ref(pages), g_object_unref);
    vyo_icon_view_set_model(icon_view, shown_icons());
    vyo_icon_view_set_search_column(icon_view, VYO_ICON_CHOOSER_MODEL_COLUMN_DISPLAY_NAME);
  }

  void switch_page() const {
    gtk_widget_set_visible(GTK_WIDGET(file_chooser), shows_files());
    gtk_widget_set_visible(GTK_WIDGET(icon_view), !shows_files());
    if (!shows_files()) {
      gtk_tree_model_filter_refilter(filter);
      if (const auto selected = vyo_icon_view_get_selected_items(icon_view); !selected.empty())
        vyo_icon_view_scroll_to_path(icon_view, selected.front(), false, 0, 0);
    }
    update_responses();
  }

  void update_responses() const {
    const bool chosen = icon().has_value();
    for (const int response :
         {GTK_RESPONSE_ACCEPT, GTK_RESPONSE_OK, GTK_RESPONSE_YES, GTK_RESPONSE_APPLY})
      gtk_dialog_set_response_sensitive(self, response, chosen);
  }

  OptionalText icon() const { return shows_files() ? chosen_image() : chosen_name(); }

  OptionalText chosen_image() const {
    OptionalText file = take_optional_text(gtk_file_chooser_get_filename(file_chooser));
    if (file && read_image_info(file->c_str()))
      return file;
    return std::nullopt;
  }

  OptionalText chosen_name() const {
    const auto selected = vyo_icon_view_get_selected_items(icon_view);
    GtkTreeIter row;
    if (selected.empty() || !gtk_tree_model_get_iter(shown_icons(), &row, selected.front()))
      return std::nullopt;
    return cell_value<OptionalText>(shown_icons(), &row, VYO_ICON_CHOOSER_MODEL_COLUMN_ICON_NAME);
  }

  bool choose_image(const char* filename) const {
    if (!gtk_file_chooser_set_filename(file_chooser, filename))
      return false;
    gtk_combo_box_set_active(pages, image_files_page);
    return true;
  }

  bool choose_name(const char* name) const {
    GtkTreeIter row;
    if (!vyo_icon_chooser_model_get_iter_for_icon_name(icons, &row, name))
      return false;

    GtkTreeModel* all = GTK_TREE_MODEL(icons.get());
    if (page() != all_icons_page)
      gtk_combo_box_set_active(pages,
                               cell_value<int>(all, &row, VYO_ICON_CHOOSER_MODEL_COLUMN_CONTEXT));
    const TreePath path(gtk_tree_model_filter_convert_child_path_to_path(
        filter, own(gtk_tree_model_get_path(all, &row)).get()));
    if (!path)
      return false;
    vyo_icon_view_select_path(icon_view, path.get());
    vyo_icon_view_set_cursor(icon_view, path.get(), nullptr, false);
    return true;
  }
};

GType vyo_icon_chooser_dialog_get_type() {
  static const GType type =
      register_type<VyoIconChooserDialog>("VyoIconChooserDialog", GTK_TYPE_DIALOG);
  return type;
}

GtkWidget* vyo_icon_chooser_dialog_new(const char* title, GtkWindow* parent,
                                       const char* first_button_text, ...) {
  g_return_val_if_fail(parent == NULL || GTK_IS_WINDOW(parent), nullptr);

  auto* dialog = new_object<GtkWidget>(vyo_icon_chooser_dialog_get_type(), "has-separator", FALSE,
                                       "title", title);
  if (parent)
    g_object_set(dialog, "destroy-with-parent", TRUE, "modal", gtk_window_get_modal(parent),
                 "transient-for", parent, nullptr);

  va_list buttons;
  va_start(buttons, first_button_text);
  add_dialog_buttons(GTK_DIALOG(dialog), first_button_text, buttons);
  va_end(buttons);
  return dialog;
}

OptionalText vyo_icon_chooser_dialog_get_icon(VyoIconChooserDialog* icon_chooser_dialog) {
  g_return_val_if_fail(VYO_IS_ICON_CHOOSER_DIALOG(icon_chooser_dialog), std::nullopt);
  return icon_chooser_dialog->state->icon();
}

bool vyo_icon_chooser_dialog_set_icon(VyoIconChooserDialog* icon_chooser_dialog, const char* icon) {
  g_return_val_if_fail(VYO_IS_ICON_CHOOSER_DIALOG(icon_chooser_dialog), false);
  g_return_val_if_fail(icon != NULL, false);
  const auto& state = *icon_chooser_dialog->state;
  return g_path_is_absolute(icon) ? state.choose_image(icon) : state.choose_name(icon);
}
