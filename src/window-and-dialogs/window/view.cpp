// The window's folder view: its type, its flags and its zoom level.
#include "model-and-views/model/korvan-folder.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/window/state.h"
#include "window-and-dialogs/window/view-types.h"

namespace {

// Serves both as what a thumbnails view starts with and as the mask that set_view_flags applies.
constexpr int all_view_flags =
    KORVAN_VIEW_FLAGS_DEFAULT | KORVAN_VIEW_FLAG_META | KORVAN_VIEW_FLAG_THUMBNAILS;

constexpr std::pair<const char*, int> view_flag_toggles[] = {
    {"show-icon", KORVAN_VIEW_FLAG_ICON},
    {"show-name", KORVAN_VIEW_FLAG_NAME},
    {"show-metadata", KORVAN_VIEW_FLAG_META},
    {"show-thumbnail", KORVAN_VIEW_FLAG_THUMBNAILS},
};

} // namespace

// Any member of a radio group can tell the group's current value, so the icon view's action stands
// for all of them.
GtkRadioAction* KorvanWindow::State::view_type_radio() const {
  return GTK_RADIO_ACTION(actions[view_types[icon_view_index].action]);
}

// The first answer wins: icons for the desktop, then the type saved for the folder, then
// "default-view". If the name found is "void", "last-view" decides. With nothing saved,
// "default-view" at "void" and "last-view" at "KorvanDetailsView", the result is
// "KorvanDetailsView".
std::string KorvanWindow::State::wanted_view_type() {
  if (is_desktop)
    return view_types[icon_view_index].name();
  const OptionalText saved = folder_setting(KORVAN_METAFILE_KEY_VIEW_TYPE);
  // Once set, this stays set, even when later folders have no type of their own.
  has_used_folder_view_type |= saved.has_value();
  const std::string name = saved ? *saved : preference<std::string>("default-view");
  return name == no_type_name ? preference<std::string>("last-view") : name;
}

// Builds the view that the radio actions currently name, so the wanted type must be chosen there
// first. The value is an index into view_types, and one outside the table throws.
void KorvanWindow::State::replace_view() {
  // Has to be read while the old view still exists. Without a view it is null, and the new one is
  // not scrolled.
  const Ref<KorvanFile> top = first_visible_file();
  // The old view may be the last to hold the listing that the new one is about to ask for.
  const Ref<KorvanFolder> listing =
      current_directory ? korvan_folder_get_for_file(current_directory) : nullptr;
  if (view) {
    gtk_widget_destroy(view);
    // The manager puts off its updates to an idle moment. This carries out what is pending from
    // the old view before the new view is given the same manager.
    gtk_ui_manager_ensure_update(ui_manager);
  }

  const ViewType& type = view_types.at(gtk_radio_action_get_current_value(view_type_radio()));
  view = new_object<GtkWidget>(type.get_type(), "ui-manager", ui_manager.get());
  connect_view();
  if (top)
    scroll_to_top(top);
  // A type that came from a folder's own settings must not become the default for other folders.
  if (!is_desktop && !has_used_folder_view_type)
    set_preference("last-view", type.name());
}

// The order counts. The handlers come first so that they hear the changes made below, and the view
// is packed and shown only when its flags, filter and folder are in place.
void KorvanWindow::State::connect_view() {
  on_signal(view, "notify::loading", [this] { update_loading_cursor(); });
  on_signal(view, "notify::view-flags", [this] { update_view_flag_toggles(); });
  on_signal(view, "start-open-location", [this](const char* text) { open_location(text); });

  // Saved flags win, even if they are zero. Without them a thumbnails view starts with all flags
  // and the others with the default ones. The handler above then brings the toggles into line.
  set_view_flags(saved_view_flags().value_or(
      KORVAN_IS_THUMBNAILS_VIEW(view) ? all_view_flags : KORVAN_VIEW_FLAGS_DEFAULT));

  // Before the folder, so that its rows are filtered only once.
  vyo_binding_new(self, "show-hidden", view, "show-hidden");
  adopt_navigator(view);
  if (throbber)
    vyo_binding_new(view, "loading", throbber, "animated");
  // The handler is connected to the view itself, so the plain pointer is valid whenever it runs.
  on_signal(view, "notify::selected-files",
            [this, source = view.get()] { share_selection(source); });
  // Changes travel both ways. The echo ends in set_zoom_level, which returns at once when the
  // level is the same.
  vyo_mutual_binding_new(view, "zoom-level", self, "zoom-level");

  gtk_box_pack_end(GTK_BOX(view_box), view, true, true, 0);
  gtk_widget_grab_focus(view);
  gtk_widget_show(view);

  // The handler reports only later changes, so the components would otherwise keep the old view's
  // selection.
  share_selection(view);
  bind_statusbar();
}

// Each component is handed the view's own list. A binding apiece would copy it for each of them,
// which in a folder of a hundred thousand files costs more than the reading of the selection.
void KorvanWindow::State::share_selection(GtkWidget* source) const {
  const ListView<KorvanFile> files = korvan_component_get_selected_files(KORVAN_COMPONENT(source));
  for (gpointer component : {gpointer(launcher.get()), gpointer(location_selectors[0].get()),
                             gpointer(location_selectors[1].get()), gpointer(side_pane.get())})
    if (component)
      korvan_component_set_selected_files(KORVAN_COMPONENT(component), files);
}

// The components around the view are built before the first folder brings a view.
void KorvanWindow::State::bind_selection_to(GtkWidget* component) const {
  if (view && component)
    korvan_component_set_selected_files(
        KORVAN_COMPONENT(component), korvan_component_get_selected_files(KORVAN_COMPONENT(view)));
}

// Does nothing until both ends exist, so it is called for a new view and has to be called again
// for a new status bar.
void KorvanWindow::State::bind_statusbar() const {
  if (view && statusbar)
    vyo_binding_new(view, "statusbar-text", statusbar, "text");
}

void KorvanWindow::State::update_loading_cursor() const {
  // A widget has no GdkWindow before it is realized, so there is nothing yet to put a cursor on.
  if (!view || !vyo_compat_widget_get_realized(as<GtkWidget>()))
    return;
  Ref<GdkCursor> cursor;
  if (korvan_view_get_loading(folder_view()))
    cursor = adopt(gdk_cursor_new_for_display(gtk_widget_get_display(view), GDK_WATCH));
  // A null cursor, left when the view is not loading, takes the watch away again.
  gdk_window_set_cursor(vyo_compat_widget_get_window(as<GtkWidget>()), cursor);
}

Ref<KorvanFile> KorvanWindow::State::first_visible_file() const {
  Ref<KorvanFile> first;
  if (view)
    korvan_view_get_visible_range(folder_view(), &first, nullptr);
  return first;
}

void KorvanWindow::State::scroll_to_top(KorvanFile* file) const {
  korvan_window_scroll_to_file(self, file, false, true, 0, 0);
}

// Without a view the default flags stand in, so the toggles still have something to follow.
int KorvanWindow::State::view_flags() const {
  return view ? get_property<int>(view, "view-flags") : KORVAN_VIEW_FLAGS_DEFAULT;
}

// Needs a view. Bits outside the mask are dropped, as flags may come from saved settings.
void KorvanWindow::State::set_view_flags(int flags) const {
  g_object_set(view, "view-flags", flags & all_view_flags, nullptr);
}

void KorvanWindow::State::update_view_flag_toggles() const {
  const int flags = view_flags();
  for (const auto& [toggle, flag] : view_flag_toggles)
    actions.set_active(toggle, flags & flag);
}

// A toggle that only follows the view asks for the flags that the view has, and so does nothing.
void KorvanWindow::State::toggle_view_flag(const char* toggle, int flag) const {
  // Starts from the view's flags and changes one bit. With icon and name shown, switching the name
  // off leaves the icon and is carried out. Switching the icon off as well would leave neither, so
  // that toggle goes back on. Metadata and thumbnails alone don't count as something to see.
  const int flags = actions.is_active(toggle) ? view_flags() | flag : view_flags() & ~flag;
  const bool leaves_nothing_to_see = !(flags & (KORVAN_VIEW_FLAG_ICON | KORVAN_VIEW_FLAG_NAME));
  if (leaves_nothing_to_see)
    actions.set_active(toggle, true);
  else if (view && flags != view_flags())
    set_view_flags(flags);
}

void KorvanWindow::State::set_zoom_level(KorvanZoomLevel level) {
  if (zoom_level == level)
    return;
  zoom_level = level;
  // At the largest or smallest level the action that would go further is greyed out.
  actions.set_sensitive("zoom-in", level < KORVAN_ZOOM_LEVEL_WAV4);
  actions.set_sensitive("zoom-out", level > KORVAN_ZOOM_LEVEL_SMALLEST);
  notify("zoom-level");
}

bool KorvanWindow::State::zoom_by(int steps) {
  // Computed as an int, because one step past either end is no valid level and must be refused
  // before the cast.
  const int level = zoom_level + steps;
  if (level < KORVAN_ZOOM_LEVEL_SMALLEST || level > KORVAN_ZOOM_LEVEL_WAV4)
    return false;
  set_zoom_level(KorvanZoomLevel(level));
  return true;
}

// Leaves the window's own zoom_level alone, which follows the view through the mutual binding. The
// result tells whether there was a view to act on.
bool KorvanWindow::State::reset_zoom() const {
  if (view)
    korvan_view_reset_zoom_level(folder_view());
  return view != nullptr;
}

bool KorvanWindow::State::reload() const {
  if (view)
    korvan_view_reload(folder_view());
  return view != nullptr;
}
