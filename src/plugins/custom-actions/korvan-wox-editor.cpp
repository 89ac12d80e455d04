#include "plugins/custom-actions/korvan-wox-editor.h"

#include "base/kit.h"
#include "widgets/icon-chooser/choose-icon.h"
#include "widgets/kit/file-chooser.h"
#include "widgets/kit/forms.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"
#include "widgets/vyo-compat.h"

namespace {

constexpr int icon_size = 48;
constexpr int row_spacing = 6;
constexpr int page_border = 12;
constexpr int gap = 12;
constexpr int kinds_indent = 18;

GType type;

const char* text_of(GtkWidget* entry) {
  return gtk_entry_get_text(GTK_ENTRY(entry));
}

void set_text(GtkWidget* entry, const std::string& text) {
  gtk_entry_set_text(GTK_ENTRY(entry), text.c_str());
}

GtkWidget* marked_up(const char* opening, const char* text, const char* closing) {
  GtkWidget* label = aligned_label(nullptr);
  gtk_label_set_markup(GTK_LABEL(label),
                       (opening + take_text(g_markup_escape_text(text, -1)) + closing).c_str());
  return label;
}

GtkWidget* explanation(GtkWidget* content) {
  return hbox(row_spacing, {aligned(stock_image(GTK_STOCK_DIALOG_INFO, GTK_ICON_SIZE_DND),
                                    align_centre, align_start),
                            expanding(content)});
}

GtkWidget* parameter_legend() {
  const std::pair<const char*, const char*> codes[] = {
      {"%f", _("the path to the first selected file")},
      {"%F", _("the paths to all selected files")},
      // xgettext:no-c-format
      {"%d", _("directory containing the file that is passed in %f")},
      // xgettext:no-c-format
      {"%D", _("directories containing the files that are passed in %F")},
      {"%n", _("the first selected filename (without path)")},
      {"%N", _("the selected filenames (without paths)")},
  };
  FormTable legend(0);
  for (const auto& [code, meaning] : codes)
    legend.add_row(
        {marked_up("<small><b>", code, "</b></small>"), marked_up("<small>", meaning, "</small>")});

  GtkWidget* heading = aligned_label(
      _("The following command parameters will be\nsubstituted when launching the action:"));
  gtk_label_set_line_wrap(GTK_LABEL(heading), true);
  return vbox(row_spacing, {heading, legend.widget()});
}

Ref<GdkPixbuf> load_icon(const std::string& icon, GdkScreen* screen) {
  if (icon.empty())
    return nullptr;
  if (g_path_is_absolute(icon.c_str()))
    return vyo_gdk_pixbuf_new_from_file_at_max_size(icon.c_str(), icon_size, icon_size, true,
                                                    nullptr);
  const Ref<GdkPixbuf> themed =
      adopt(gtk_icon_theme_load_icon(gtk_icon_theme_get_for_screen(screen), icon.c_str(), icon_size,
                                     GTK_ICON_LOOKUP_USE_BUILTIN, nullptr));
  return themed ? vyo_gdk_pixbuf_scale_down(themed, true, icon_size, icon_size) : nullptr;
}

} // namespace

struct KorvanWoxEditor::State : StateOf<KorvanWoxEditor> {
  explicit State(KorvanWoxEditor* editor) : StateOf(editor) {
    g_object_set(self, "destroy-with-parent", true, "resizable", false, nullptr);
    gtk_dialog_add_buttons(self, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, GTK_STOCK_OK,
                           GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_alternative_button_order(self, GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL, -1);
    gtk_dialog_set_default_response(self, GTK_RESPONSE_OK);

    GtkWidget* notebook = with_border(shown(gtk_notebook_new()), 6);
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), basic_page(), gtk_label_new(_("Basic")));
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), conditions_page(),
                             gtk_label_new(_("Appearance Conditions")));
    pack(vyo_compat_dialog_get_content_area(self), {expanding(notebook)});
    gtk_widget_grab_focus(name_entry);

    CustomAction initial;
    initial.set_patterns("*");
    initial.types = KORVAN_WOX_TYPE_TEXT_FILES;
    load(initial);
  }

  GtkWidget* basic_page() {
    GtkWidget* browse =
        image_button(GTK_STOCK_OPEN, GTK_ICON_SIZE_MENU,
                     _("Browse the file system to select an application to use for this action."),
                     [this] { pick_program(); });
    on_signal(icon_button, "clicked", [this] { pick_icon(); });

    FormTable table(row_spacing);
    table.add_field(_("_Name:"), name_entry);
    table.add_field(_("_Description:"), description_entry);
    table.add_field(_("_Command:"), hbox(2, {expanding(command_entry), browse}), command_entry);
    table.add_field(_("_Icon:"), hbox(0, {icon_button}), icon_button);
    table.add_wide(spacer(gap));
    table.add_wide(explanation(parameter_legend()));
    return with_border(table.widget(), page_border);
  }

  GtkWidget* conditions_page() {
    FormTable table(row_spacing);
    table.add_field(_("_File Pattern:"), patterns_entry);
    table.add_wide(aligned_label(_("Appears if selection contains:")));
    table.add_wide(indented(kinds_grid(), kinds_indent));
    table.add_wide(spacer(gap));
    table.add_wide(explanation(aligned_label(
        _("This page lists the conditions under which the\naction will appear in the file managers "
          "context\nmenus. The file patterns are specified as a list\nof simple file patterns "
          "separated by semicolons\n(e.g. *.txt;*.doc). For an action to appear in the\ncontext "
          "menu of a file or folder, atleast one of\nthese patterns must match the name of the "
          "file\nor folder. Additionally, you can specify that the\naction should only appear for "
          "certain kinds of\nfiles."))));
    return with_border(table.widget(), page_border);
  }

  GtkWidget* kinds_grid() {
    const auto kind = [this](const char* label, KorvanWoxTypes types) {
      return kind_buttons.emplace_back(check_button(label), types).first;
    };
    FormTable grid(0);
    grid.add_row({kind(_("_Directories"), KORVAN_WOX_TYPE_DIRECTORIES),
                  kind(_("_Text Files"), KORVAN_WOX_TYPE_TEXT_FILES)});
    grid.add_row({kind(_("_Audio Files"), KORVAN_WOX_TYPE_AUDIO_FILES),
                  kind(_("_Video Files"), KORVAN_WOX_TYPE_VIDEO_FILES)});
    grid.add_row({kind(_("_Image Files"), KORVAN_WOX_TYPE_IMAGE_FILES),
                  kind(_("_Other Files"), KORVAN_WOX_TYPE_OTHER_FILES)});
    gtk_table_set_homogeneous(GTK_TABLE(grid.widget()), true);
    return grid.widget();
  }

  void load(const CustomAction& action) {
    set_text(name_entry, action.name);
    set_text(description_entry, action.description);
    set_text(command_entry, action.command);
    set_text(patterns_entry, action.pattern_list());
    set_icon(action.icon);
    for (const auto& [button, types] : kind_buttons)
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), (action.types & types) != 0);
  }

  KorvanWoxTypes ticked_types() const {
    KorvanWoxTypes ticked{};
    for (const auto& [button, types] : kind_buttons)
      if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button)))
        ticked |= types;
    return ticked;
  }

  // An icon that does not load is kept all the same: another theme may have it.
  void set_icon(const std::string& name) {
    icon = name;
    if (GtkWidget* old_face = gtk_bin_get_child(GTK_BIN(icon_button)))
      gtk_widget_destroy(old_face);
    const Ref<GdkPixbuf> picture = load_icon(icon, gtk_window_get_screen(as<GtkWindow>()));
    containing(icon_button,
               shown(picture ? gtk_image_new_from_pixbuf(picture) : gtk_label_new(_("No icon"))));
  }

  void pick_icon() {
    const char* name = text_of(name_entry);
    if (const OptionalText chosen =
            choose_icon(as<GtkWindow>(), is_empty(name) ? _("Unknown") : name, icon.c_str()))
      set_icon(*chosen);
  }

  void pick_program() const {
    if (const OptionalText program =
            choose_program_for_shell(as<GtkWindow>(), text_of(command_entry)))
      set_text(command_entry, *program + " %f");
  }

  GtkWidget* const name_entry =
      dialog_entry(_("The name of the action that will be displayed in the context menu."));
  GtkWidget* const description_entry =
      dialog_entry(_("The description of the action that will be displayed as tooltip in the "
                     "statusbar when selecting the item from the context menu."));
  // xgettext:no-c-format
  GtkWidget* const command_entry = dialog_entry(
      _("The command (including the necessary parameters) to perform the action. See the command "
        "parameter legend below for a list of supported parameter variables, which will be "
        "substituted when launching the command. When upper-case letters (e.g. %F, %D, %N) are "
        "used, the action will be applicable even if more than one item is selected. Else the "
        "action will only be applicable if exactly one item is selected."));
  GtkWidget* const patterns_entry = dialog_entry(
      _("Enter a list of patterns that will be used to determine whether this action should be "
        "displayed for a selected file. If you specify more than one pattern here, the list items "
        "must be separated with semicolons (e.g. *.txt;*.doc)."));
  GtkWidget* const icon_button = with_tooltip(
      gtk_button_new(), _("Click this button to select an icon file that will be displayed in the "
                          "context menu in addition to the action name chosen above."));
  std::vector<std::pair<GtkWidget*, KorvanWoxTypes>> kind_buttons;
  std::string icon;
};

GType korvan_wox_editor_get_type() {
  return type;
}

void korvan_wox_editor_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanWoxEditor>(plugin, "KorvanWoxEditor", GTK_TYPE_DIALOG);
}

void korvan_wox_editor_load(KorvanWoxEditor* editor, KorvanWoxModel* model, GtkTreeIter* iter) {
  editor->state->load(korvan_wox_model_get_action(model, iter));
}

void korvan_wox_editor_save(KorvanWoxEditor* editor, KorvanWoxModel* model, GtkTreeIter* iter) {
  const KorvanWoxEditor::State& state = *editor->state;
  korvan_wox_model_update(model, iter, text_of(state.name_entry), text_of(state.description_entry),
                          state.icon.c_str(), text_of(state.command_entry),
                          text_of(state.patterns_entry), state.ticked_types());
}
