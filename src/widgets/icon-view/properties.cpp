// The properties and the style properties.
#include "widgets/icon-view/state.h"

using namespace icon_view;
using State = VyoIconView::State;

namespace {

// Out of 255, so the selection box is about a quarter opaque.
constexpr guchar default_band_alpha = 64;

// Describes a number that may be left unset: -1 is both the lowest value allowed and the default,
// and 0 stays an ordinary value, which column numbers need because they count from 0. For the
// search column, -1 also means that take_model() looks for a textual column itself.
GParamSpec* optional_number(const char* name, const char* nick, const char* blurb) {
  return g_param_spec_int(name, nick, blurb, -1, G_MAXINT, -1, param_readwrite);
}

// Describes a length in pixels, which cannot be negative. The initial value has to be 0 or more,
// because GLib refuses to make a specification whose default lies outside its range.
GParamSpec* distance(const char* name, const char* nick, const char* blurb, int initial) {
  return g_param_spec_int(name, nick, blurb, 0, G_MAXINT, initial, param_readwrite);
}

// Ties each property to the public getter and setter of the same name, so that setting it through
// GObject meets the same checks as calling the function. Setting "model" to a tree with nested
// rows, for instance, is refused by vyo_icon_view_set_model(), and the old model stays. The ranges
// given here belong to the GObject route; a direct call of a setter does not pass through them.
std::vector<Property<State>> properties() {
  // The table is built at run time because _() looks up the translations when it is called. The
  // names and descriptions are therefore in the language in force when the class is set up. Every
  // call makes new specifications, so the table is meant to be built once, for
  // install_class_properties().
  return {
      {optional_number("pixbuf-column", _("Pixbuf column"),
                       _("Model column used to retrieve the icon pixbuf from")),
       vyo_icon_view_get_pixbuf_column, vyo_icon_view_set_pixbuf_column},
      {optional_number("text-column", _("Text column"),
                       _("Model column used to retrieve the text from")),
       vyo_icon_view_get_text_column, vyo_icon_view_set_text_column},
      {optional_number("markup-column", _("Markup column"),
                       _("Model column used to retrieve the text if using Pango markup")),
       vyo_icon_view_get_markup_column, vyo_icon_view_set_markup_column},
      {g_param_spec_enum("selection-mode", _("Selection mode"), _("The selection mode"),
                         GTK_TYPE_SELECTION_MODE, GTK_SELECTION_SINGLE, param_readwrite),
       vyo_icon_view_get_selection_mode, vyo_icon_view_set_selection_mode},
      {g_param_spec_enum("layout-mode", _("Layout mode"), _("The layout mode"),
                         vyo_icon_view_layout_mode_get_type(), VYO_ICON_VIEW_LAYOUT_ROWS,
                         param_readwrite),
       vyo_icon_view_get_layout_mode, vyo_icon_view_set_layout_mode},
      {g_param_spec_enum(
           "orientation", _("Orientation"),
           _("How the text and icon of each item are positioned relative to each other"),
           GTK_TYPE_ORIENTATION, GTK_ORIENTATION_VERTICAL, param_readwrite),
       vyo_icon_view_get_orientation, vyo_icon_view_set_orientation},
      {g_param_spec_object("model", _("Icon View Model"), _("The model for the icon view"),
                           GTK_TYPE_TREE_MODEL, param_readwrite),
       vyo_icon_view_get_model, vyo_icon_view_set_model},
      {optional_number("columns", _("Number of columns"), _("Number of columns to display")),
       vyo_icon_view_get_columns, vyo_icon_view_set_columns},
      {optional_number("item-width", _("Width for each item"), _("The width used for each item")),
       vyo_icon_view_get_item_width, vyo_icon_view_set_item_width},
      {distance("spacing", _("Spacing"), _("Space which is inserted between cells of an item"), 0),
       vyo_icon_view_get_spacing, vyo_icon_view_set_spacing},
      {distance("row-spacing", _("Row Spacing"), _("Space which is inserted between grid rows"),
                default_gap),
       vyo_icon_view_get_row_spacing, vyo_icon_view_set_row_spacing},
      {distance("column-spacing", _("Column Spacing"),
                _("Space which is inserted between grid column"), default_gap),
       vyo_icon_view_get_column_spacing, vyo_icon_view_set_column_spacing},
      {distance("margin", _("Margin"), _("Space which is inserted at the edges of the icon view"),
                default_gap),
       vyo_icon_view_get_margin, vyo_icon_view_set_margin},
      {g_param_spec_boolean("reorderable", _("Reorderable"), _("View is reorderable"), false,
                            param_readwrite),
       vyo_icon_view_get_reorderable, vyo_icon_view_set_reorderable},
      {g_param_spec_boolean("single-click", _("Single Click"),
                            _("Whether the items in the view can be activated with single clicks"),
                            false, param_readwrite),
       vyo_icon_view_get_single_click, vyo_icon_view_set_single_click},
      {g_param_spec_uint("single-click-timeout", _("Single Click Timeout"),
                         _("The amount of time after which the item under the mouse cursor will be "
                           "selected automatically in single click mode"),
                         0, G_MAXUINT, 0, param_readwrite),
       vyo_icon_view_get_single_click_timeout, vyo_icon_view_set_single_click_timeout},
      {g_param_spec_boolean("enable-search", _("Enable Search"),
                            _("View allows user to search through columns interactively"), true,
                            param_readwrite),
       vyo_icon_view_get_enable_search, vyo_icon_view_set_enable_search},
      {optional_number("search-column", _("Search Column"),
                       _("Model column to search through when searching through item")),
       vyo_icon_view_get_search_column, vyo_icon_view_set_search_column},
  };
}

} // namespace

// Sets up what belongs to the class and not to a single view, so it has to run once, while the
// class is initialised. Ordinary properties go through the table above; style properties are
// registered with GTK, which takes their values from the theme.
void State::install_class_properties(Class* klass) {
  install_properties<State>(klass, properties());
  // A boxed specification carries no default, so the colour is null when the theme does not set
  // one, and whoever reads it has to be ready for that. It is readable but not writable, as a
  // program does not set style properties on a widget.
  gtk_widget_class_install_style_property(
      GTK_WIDGET_CLASS(klass),
      g_param_spec_boxed("selection-box-color", _("Selection Box Color"),
                         _("Color of the selection box"), GDK_TYPE_COLOR, param_readable));
  // The range of a whole byte runs from 0, which is invisible, to 255, which is opaque. Unlike the
  // colour, the opacity has a default, so a theme may set the one without the other.
  gtk_widget_class_install_style_property(
      GTK_WIDGET_CLASS(klass), g_param_spec_uchar("selection-box-alpha", _("Selection Box Alpha"),
                                                  _("Opacity of the selection box"), 0, G_MAXUINT8,
                                                  default_band_alpha, param_readable));
}
