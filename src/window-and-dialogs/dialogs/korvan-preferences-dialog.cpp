/*
 * Builds a tabbed window of settings whose controls are tied to properties of a preferences
 * object, so there is no apply step and no way back. The constructor assembles the pages from one
 * method per section, and these lay out their rows with the form helpers. Check boxes, radio
 * buttons and the slider use mutual bindings, while combo boxes translate between a list index and
 * a stored value through a pair of signal handlers. Those handlers are held by the dialog's state
 * and dropped at dispose. Help leaves the window open, and other responses destroy it.
 */
#include "window-and-dialogs/dialogs/korvan-preferences-dialog.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-enum-types.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-preferences.h"
#include "model-and-views/model/korvan-util.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/window/view-types.h"

#include <algorithm>

namespace {

constexpr int page_margin = 12;
constexpr guint row_spacing = 6;

// The label is what the user sees and the value is what the setting holds. The position in the
// list is the index in the combo box.
template <typename T> struct Choice {
  std::string label;
  T value;
};

// The overload follows the value type of the combo box. g_object_set takes variable arguments, so
// the string must go in as a plain C string.
void store(KorvanPreferences* preferences, const char* name, const std::string& value) {
  g_object_set(preferences, name, value.c_str(), nullptr);
}

// Enumerations are stored through this overload too, because GObject collects an enum property
// from an int argument.
void store(KorvanPreferences* preferences, const char* name, int value) {
  g_object_set(preferences, name, value, nullptr);
}

GtkWidget* section(const char* title, const FormTable& table) {
  return titled_frame(title, with_border(table.widget(), page_margin));
}

// Stacks widgets that have no field label of their own. They go into the second cell, with null in
// place of the first.
GtkWidget* section(const char* title, std::initializer_list<GtkWidget*> rows) {
  FormTable table(row_spacing);
  for (GtkWidget* row : rows)
    table.add_row({nullptr, row});
  // Without this, the spacing next to the unused first column would push the rows to the right of
  // the frame's edge.
  gtk_table_set_col_spacings(GTK_TABLE(table.widget()), 0);
  return section(title, table);
}

GtkWidget* page(std::initializer_list<Packed> sections) {
  return with_border(vbox(page_margin, sections), page_margin);
}

// Labels the left end, the middle and the right end of the slider that delay_block puts above
// them.
GtkWidget* scale_marks() {
  const auto mark = [](const char* text, float place) {
    return expanding(aligned(styled_label(text, korvan_pango_attr_list_small_italic()), place));
  };
  GtkWidget* row = hbox(9, {mark(_("Disabled"), align_start), mark(_("Medium"), align_centre),
                            mark(_("Long"), align_end)});
  // Equal thirds keep the middle mark in the centre. Otherwise the width of the translated words
  // would shift it.
  gtk_box_set_homogeneous(GTK_BOX(row), true);
  return row;
}

// Works on one axis. A parent at 100 with length 800 and a dialog of 400 give 100 + 200 = 300. On
// a monitor from 0 to 1920, a parent at 1700 would give 1900, which is pulled back to 1520.
int centred(int parent_start, int parent_length, int length, int monitor_start,
            int monitor_length) {
  const int start = parent_start + (parent_length - length) / 2;
  // The lower bound is applied last, so a dialog longer than the monitor starts at the monitor's
  // edge and runs over at the far end. A length of 2000 on 1920 gives -80 first and then 0.
  return std::max(monitor_start, std::min(start, monitor_start + monitor_length - length));
}

void centre_over(GtkWindow* dialog, GtkWindow* parent) {
  GdkScreen* screen = gtk_window_get_screen(parent);
  // The screen is chosen before the dialog is realized, because realizing creates its window on
  // that screen.
  gtk_window_set_screen(dialog, screen);
  gtk_widget_realize(GTK_WIDGET(dialog));

  GdkRectangle over;
  gtk_window_get_position(parent, &over.x, &over.y);
  gtk_window_get_size(parent, &over.width, &over.height);
  GdkRectangle monitor;
  // The parent's top left corner decides the monitor, so a parent that spans two counts as being
  // on the one that holds this corner. For a point outside the monitors GDK returns a nearby one.
  gdk_screen_get_monitor_geometry(screen, gdk_screen_get_monitor_at_point(screen, over.x, over.y),
                                  &monitor);
  int width = 0;
  int height = 0;
  gtk_window_get_size(dialog, &width, &height);
  gtk_window_move(dialog, centred(over.x, over.width, width, monitor.x, monitor.width),
                  centred(over.y, over.height, height, monitor.y, monitor.height));
}

} // namespace

// The fields at the end are initialised before the constructor body runs, so the section methods
// can already use the preferences and add connections.
struct KorvanPreferencesDialog::State : StateOf<KorvanPreferencesDialog> {
  explicit State(KorvanPreferencesDialog* dialog) : StateOf(dialog) {
    g_object_set(self, "icon-name", "zelk-filemanager", "resizable", FALSE, "title",
                 _("File Manager Preferences"), "has-separator", FALSE, nullptr);
    gtk_dialog_add_buttons(self, GTK_STOCK_CLOSE, GTK_RESPONSE_CLOSE, GTK_STOCK_HELP,
                           GTK_RESPONSE_HELP, nullptr);

    GtkWidget* notebook = with_border(shown(gtk_notebook_new()), 6);
    const auto add_page = [notebook](const char* title, GtkWidget* content) {
      gtk_notebook_append_page(GTK_NOTEBOOK(notebook), content, gtk_label_new(title));
    };
    add_page(_("Display"), page({default_view_section(), icon_view_section(), date_section()}));
    add_page(_("Side Pane"), side_pane_page());
    add_page(_("Behavior"), page({navigation_section()}));
    add_page(_("Advanced"), page({permissions_section(), volumes_section()}));
    pack(vyo_compat_dialog_get_content_area(self), {expanding(notebook)});
  }

  static void class_init(Class* klass) {
    // Takes the response in the class handler, which also covers the response that GTK sends when
    // the window is closed.
    GTK_DIALOG_CLASS(klass)->response = method<&State::respond>;
  }

  // The handlers made by combo() capture this state and its combo boxes. The preferences object
  // may outlive the dialog, so they must be gone before the widgets are.
  void dispose() { connections.clear(); }

  void respond(int response) const {
    // Closing the window by its frame arrives as a response other than HELP and so ends in the
    // destroy branch, like the Close button.
    if (response == GTK_RESPONSE_HELP)
      korvan_dialogs_show_help(self, "preferences", nullptr);
    else
      gtk_widget_destroy(as<GtkWidget>());
  }

  // The setting is the name of a boolean property. The mutual binding carries changes both ways,
  // so a change made elsewhere shows in the open dialog.
  GtkWidget* check(const char* setting, const char* label, const char* tooltip = nullptr) const {
    GtkWidget* button = check_button(label, tooltip);
    vyo_mutual_binding_new(preferences, setting, button, "active");
    return button;
  }

  // Everybody who follows the setting takes it up afresh.
  GtkWidget* announced_check(const char* setting, const char* label) const {
    GtkWidget* button = check(setting, label);
    // This sends the notification without a change of value, and does so whenever the dialog is
    // built, not just when the user clicks.
    g_object_notify(G_OBJECT(preferences.get()), setting);
    return button;
  }

  // A value that no choice has shows as the last one, and stays until the user chooses.
  template <typename T> GtkWidget* combo(const char* setting, std::vector<Choice<T>> choices) {
    GtkComboBox* box = GTK_COMBO_BOX(shown(gtk_combo_box_text_new()));
    for (const Choice<T>& choice : choices)
      gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(box), choice.label.c_str());

    // The search stops before the last choice, so a failed search ends on that one: with four
    // choices an unknown value gives index 3. The list must not be empty. It is captured by copy
    // because the handlers below outlive this call.
    const auto stored_index = [this, setting, choices] {
      const auto found =
          std::ranges::find(choices.begin(), choices.end() - 1,
                            get_property<T>(preferences, setting), &Choice<T>::value);
      return int(found - choices.begin());
    };
    gtk_combo_box_set_active(box, stored_index());
    // Follows changes made outside this box, including those from another open dialog on the same
    // preferences.
    connections += connect_signal(preferences, format_text("notify::%s", setting).c_str(),
                                  [=] { gtk_combo_box_set_active(box, stored_index()); });
    // Setting the active entry from the handler above also emits "changed". The index then equals
    // the stored one and nothing is written, which ends the loop and keeps an unknown value from
    // being overwritten. An index of -1 means that no entry is active.
    connections += connect_signal(box, "changed", [=, this] {
      if (const int index = gtk_combo_box_get_active(box); index >= 0 && index != stored_index())
        store(preferences, setting, choices[index].value);
    });
    return GTK_WIDGET(box);
  }

  GtkWidget* default_view_section() {
    FormTable table(row_spacing);
    // The setting holds the type name of a view, taken from the registered type so that the two
    // cannot drift apart. The entry for the last active view stands at the end, so it is also what
    // a name that matches no view shows as.
    table.add_field(
        _("View _new folders using:"),
        combo<std::string>("default-view",
                           {{_("Icon View"), g_type_name(korvan_icon_view_get_type())},
                            {_("Detailed List View"), g_type_name(korvan_details_view_get_type())},
                            {_("Compact List View"), g_type_name(korvan_compact_view_get_type())},
                            {_("Last Active View"), no_type_name}}));
    table.add_wide(
        check("misc-folders-first", _("Sort _folders before files"),
              _("Select this option to list folders before files when you sort a folder.")));
    table.add_wide(check("misc-show-thumbnails", _("_Show thumbnails"),
                         _("Select this option to display previewable files within a folder as "
                           "automatically generated thumbnail icons.")));
    return section(_("Default View"), table);
  }

  GtkWidget* icon_view_section() const {
    return section(_("Icon View"),
                   {check("misc-text-beside-icons", _("_Text beside icons"),
                          _("Select this option to place the icon captions for items beside the "
                            "icon rather than below the icon."))});
  }

  GtkWidget* date_section() {
    std::vector<Choice<int>> styles;
    for (const KorvanDateStyle style : {KORVAN_DATE_STYLE_SIMPLE, KORVAN_DATE_STYLE_SHORT,
                                        KORVAN_DATE_STYLE_LONG, KORVAN_DATE_STYLE_ISO})
      styles.push_back({korvan_util_humanize_file_time(time(nullptr), style), style});
    FormTable table(row_spacing);
    table.add_field(_("_Format:"), combo("misc-date-style", std::move(styles)));
    return section(_("Date"), table);
  }

  // Serves both panes, which differ just in the setting's name. A stored size outside this list
  // shows as the last entry, Very Large.
  GtkWidget* icon_size_combo(const char* setting) {
    return combo<int>(setting, {{_("Very Small"), KORVAN_ICON_SIZE_SMALLEST},
                                {_("Smaller"), KORVAN_ICON_SIZE_SMALLER},
                                {_("Small"), KORVAN_ICON_SIZE_SMALL},
                                {_("Normal"), KORVAN_ICON_SIZE_NORMAL},
                                {_("Large"), KORVAN_ICON_SIZE_LARGE},
                                {_("Larger"), KORVAN_ICON_SIZE_LARGER},
                                {_("Very Large"), KORVAN_ICON_SIZE_LARGEST}});
  }

  GtkWidget* side_pane_page() {
    FormTable shortcuts(row_spacing);
    shortcuts.add_field(_("_Icon Size:"), icon_size_combo("shortcuts-icon-size"));
    shortcuts.add_wide(
        check("shortcuts-icon-emblems", _("Show Icon _Emblems"),
              _("Select this option to display icon emblems in the shortcuts pane for all folders "
                "for which emblems have been defined in the folders properties dialog.")));

    FormTable tree(row_spacing);
    tree.add_field(_("Icon _Size:"), icon_size_combo("tree-icon-size"));
    tree.add_wide(
        check("tree-icon-emblems", _("Show Icon E_mblems"),
              _("Select this option to display icon emblems in the tree pane for all folders for "
                "which emblems have been defined in the folders properties dialog.")));
    return page({section(_("Shortcuts Pane"), shortcuts), section(_("Tree Pane"), tree)});
  }

  GtkWidget* navigation_section() const {
    GtkWidget* single =
        shown(gtk_radio_button_new_with_mnemonic(nullptr, _("_Single click to activate items")));
    // Made from the first button, so the two form one group and exactly one of them is on.
    GtkWidget* twice = shown(gtk_radio_button_new_with_mnemonic_from_widget(
        GTK_RADIO_BUTTON(single), _("_Double click to activate items")));
    // A radio button is switched off only by switching on another, so the other is bound first.
    vyo_mutual_binding_new_with_negation(preferences, "misc-single-click", twice, "active");
    // One setting drives both buttons: true switches this one on, and false switches on the other
    // through the negated binding.
    vyo_mutual_binding_new(preferences, "misc-single-click", single, "active");

    return section(
        _("Navigation"),
        {single, delay_block(single), twice,
         announced_check("always-new-window", _("Always open in _new window")),
         announced_check("in-new-process", _("Open each window in a new _process")),
         announced_check("rox-backspace", _("Backspace behaves as in _ROX for URL bar")),
         announced_check("mouseup-menu",
                         _("Only releasing right mouse button pops _up context menu")),
         announced_check("sane-wheel-zoom",
                         _("CTRL+MOUSE WHEEL UP _zooms in rather than CTRL+MOUSE WHEEL DOWN"))});
  }

  // The block belongs to the single-click button and is placed right below it. The slider runs
  // from 0 to 2000 in steps of 100, with 0 at the end marked Disabled.
  GtkWidget* delay_block(GtkWidget* single_click) const {
    GtkWidget* scale = with_tooltip(
        shown(gtk_hscale_new_with_range(0, 2000, 100)),
        _("When single-click activation is enabled, pausing the mouse pointer over an item will "
          "automatically select that item after the chosen delay. You can disable this behavior by "
          "moving the slider to the left-most position. This behavior may be useful when single "
          "clicks activate items, and you want only to select the item without activating it."));
    // The number is hidden, and the words from scale_marks take its place.
    gtk_scale_set_draw_value(GTK_SCALE(scale), false);
    // The value is a property of the adjustment and not of the scale, so the binding goes to the
    // adjustment.
    vyo_mutual_binding_new(preferences, "misc-single-click-timeout",
                           gtk_range_get_adjustment(GTK_RANGE(scale)), "value");

    GtkWidget* label = mnemonic_label(_("Specify the d_elay before an item gets selected\nwhen the "
                                        "mouse pointer is paused over it:"),
                                      scale);
    GtkWidget* block = gtk_alignment_new(0, 0, 1, 1);
    // The 18 on the left indents the block under its radio button, and the 6 keeps it off the next
    // row.
    gtk_alignment_set_padding(GTK_ALIGNMENT(block), 0, 6, 18, 0);
    // This binding goes one way. Choosing double click greys out the whole block through its
    // container but leaves the stored delay as it is.
    vyo_binding_new(single_click, "active", block, "sensitive");
    return containing(block, ::vbox(0, {aligned(label, align_start, align_start), spacer(6), scale,
                                        scale_marks()}));
  }

  GtkWidget* permissions_section() {
    // The combo box is made before the label, which needs it as its mnemonic target, though the
    // label stands above it.
    GtkWidget* choice =
        combo<int>("misc-recursive-permissions",
                   {{_("Ask everytime"), KORVAN_RECURSIVE_PERMISSIONS_ASK},
                    {_("Apply to Folder Only"), KORVAN_RECURSIVE_PERMISSIONS_NEVER},
                    {_("Apply to Folder and Contents"), KORVAN_RECURSIVE_PERMISSIONS_ALWAYS}});
    GtkWidget* label =
        mnemonic_label(_("When changing the permissions of a folder, you\ncan also apply the "
                         "changes to the contents of the\nfolder. Select the default behavior "
                         "below:"),
                       choice);
    return section(_("Folder Permissions"), {label, choice});
  }

  // No volume back end reports devices, so there is nothing to manage.
  GtkWidget* volumes_section() const {
    // Building this page writes to the preferences: the setting is switched off even if the user
    // changes nothing.
    g_object_set(preferences, "misc-volume-management", FALSE, nullptr);
    FormTable table(row_spacing);
    table.add_row({stock_image(GTK_STOCK_DIALOG_INFO, GTK_ICON_SIZE_DND),
                   aligned_label(_("Build sorbanel-vfs with HAL support to use\nthe volume "
                                   "management support in Sorbanel."))});
    return section(_("Volume Management"), table);
  }

  // Holding a reference keeps the object alive for the handlers that read from it.
  Ref<KorvanPreferences> preferences = korvan_preferences_get();
  Connections connections;
};

GType korvan_preferences_dialog_get_type() {
  // The static local registers the type on the first call, and later calls return the same id.
  static const GType type = register_type<KorvanPreferencesDialog>("KorvanPreferencesDialog",
                                                                   zelk_titled_dialog_get_type());
  return type;
}

GtkWidget* korvan_preferences_dialog_new(GtkWindow* parent) {
  auto* dialog = new_object<GtkWindow>(korvan_preferences_dialog_get_type());
  // The dialog is moved after it is built, since its size depends on its content. Without a parent
  // its place is left to the window manager.
  if (parent)
    centre_over(dialog, parent);
  return GTK_WIDGET(dialog);
}
