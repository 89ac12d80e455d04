// Changes of the window's folder, and the settings that a folder keeps for itself.
#include "widgets/vyo-gtk-extensions.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/location/places.h"
#include "window-and-dialogs/window/state.h"
#include "window-and-dialogs/window/view-types.h"

#include <charconv>

namespace {

constexpr int window_icon_size = 48;

// It may have changed behind the monitor's back, so the disk is asked.
bool is_folder_now(KorvanFile* file) {
  korvan_file_invalidate_info(file);
  return korvan_file_is_directory(file);
}

} // namespace

// Switches to `folder`, or to no folder if it is null. A folder that is no longer a directory
// brings up an error and leaves the current one in place. The old folder is left before the
// pointer changes, and listeners are told before the saved settings and scroll position are
// applied.
void KorvanWindow::State::set_current_directory(KorvanFile* folder) {
  if (current_directory == folder || !launcher)
    return;
  // The dialog and the listeners below can run other code, so the window and the new folder are
  // held until the end.
  const Ref<KorvanWindow> hold = share(self);
  Ref<KorvanFile> next = share(folder);
  if (folder && !is_folder_now(folder)) {
    korvan_dialogs_show_error(self, nullptr, _("Failed to open folder \"%s\""),
                              korvan_file_dup_uri(folder).c_str());
    return;
  }

  leave_folder();
  current_directory = std::move(next);
  if (folder)
    enter_folder();
  actions.set_sensitive("open-new-window", folder != nullptr);
  actions.set_sensitive("open-parent", folder && !korvan_file_is_root(folder));
  notify("current-directory");

  // Only now does the view know whose zoom level it is given, and that it is not the general one.
  apply_folder_settings();
  if (const auto remembered = scroll_memory.find(folder); remembered != scroll_memory.end())
    scroll_to_top(remembered->second);
}

// The first visible file is filed under the old folder, so this must run while current_directory
// still points to it. Clearing the connections first stops signals from the folder and its
// ancestors.
void KorvanWindow::State::leave_folder() {
  on_current_directory.clear();
  if (Ref<KorvanFile> top = first_visible_file(); top && current_directory)
    scroll_memory[current_directory] = std::move(top);
}

// For the first folder the window gets its size before the view exists, and the view is then built
// explicitly. Later, setting the radio is enough: if its value changes, the "changed" handler
// replaces the view.
void KorvanWindow::State::enter_folder() {
  const bool is_first = !view;
  if (is_first)
    restore_geometry();
  vyo_gtk_radio_action_set_current_value(view_type_radio(),
                                         view_type_index(wanted_view_type(), icon_view_index));
  if (is_first)
    replace_view();

  on_current_directory += connect_signal(current_directory, "changed", [this] { update_title(); });
  on_current_directory +=
      connect_signal(current_directory, "destroy", [this] { go_to_surviving_ancestor(); });
  follow_ancestors();
  update_title();
  gtk_widget_grab_focus(view);
}

// No monitor tells a folder that it has lost its path to a rename further up.
void KorvanWindow::State::follow_ancestors() {
  // For /a/b/c this listens to /a/b, /a and the root. The connections sit with the folder's own,
  // so they end when it is left.
  for (Ref<KorvanFile> above = korvan_file_get_parent(current_directory); above;
       above = korvan_file_get_parent(above))
    on_current_directory += connect_signal(
        above, "renamed", [above, folder = current_directory] { korvan_file_reload(folder); });
}

void KorvanWindow::State::update_title() const {
  update_empty_trash_action(actions["empty-trash"], current_directory);
  gtk_window_set_title(self, format_text("%s - %s", korvan_file_get_display_name(current_directory),
                                         _("File Manager"))
                                 .c_str());
  const Ref<GdkPixbuf> icon = korvan_icon_factory_load_file_icon(
      icon_factory, current_directory, KORVAN_FILE_ICON_STATE_DEFAULT, window_icon_size);
  if (icon != gtk_window_get_icon(self))
    gtk_window_set_icon(self, icon);
}

// Climbs from the lost folder until a parent still exists: if /a/b/c and /a/b are gone, it opens
// /a. If none is found, the window stays as it is.
void KorvanWindow::State::go_to_surviving_ancestor() {
  KorvanVfsPath* path = korvan_file_get_path(current_directory);
  while ((path = korvan_vfs_path_get_parent(path)))
    if (const Ref<KorvanFile> ancestor = existing_folder(path)) {
      set_current_directory(ancestor);
      return;
    }
}

// Missing and empty settings look the same to callers, as metadata is asked for with an empty
// default.
OptionalText KorvanWindow::State::folder_setting(KorvanMetafileKey key) const {
  if (!current_directory)
    return std::nullopt;
  const std::string text = korvan_file_get_metadata(current_directory, key, "");
  return text.empty() ? OptionalText() : text;
}

// "48" gives 48, while an empty text, one that does not start with a number, or one too large for
// an int gives nothing. Text after the number is ignored.
std::optional<int> KorvanWindow::State::folder_number(KorvanMetafileKey key) const {
  const std::string text = folder_setting(key).value_or("");
  int number = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc())
    return std::nullopt;
  return number;
}

// Nothing means that no flags were saved. Flags that were saved but cannot be read count as the
// default ones.
std::optional<int> KorvanWindow::State::saved_view_flags() const {
  if (!folder_setting(KORVAN_METAFILE_KEY_VIEW_FLAGS))
    return std::nullopt;
  return folder_number(KORVAN_METAFILE_KEY_VIEW_FLAGS).value_or(KORVAN_VIEW_FLAGS_DEFAULT);
}

void KorvanWindow::State::apply_folder_settings() {
  if (const int size = folder_number(KORVAN_METAFILE_KEY_ICON_SIZE).value_or(-1); size != -1)
    set_zoom_level(korvan_icon_size_to_zoom_level(size));
  if (const std::optional<int> flags = saved_view_flags(); flags && *flags != view_flags())
    set_view_flags(*flags);
}

// The third argument of `store` is the value that need not be kept for a key. The geometry is
// saved only for the folder alone, so subfolders do not inherit a window position.
void KorvanWindow::State::save_folder_settings(KorvanMetafileScope scope) const {
  if (!current_directory)
    return;
  const auto store = [&](KorvanMetafileKey key, const std::string& value,
                         const std::string& not_worth_storing) {
    korvan_file_set_metadata(current_directory, key, value.c_str(), not_worth_storing.c_str(),
                             scope);
  };
  store(KORVAN_METAFILE_KEY_VIEW_TYPE, G_OBJECT_TYPE_NAME(view.get()), no_type_name);
  store(KORVAN_METAFILE_KEY_ICON_SIZE, std::to_string(korvan_zoom_level_to_icon_size(zoom_level)),
        "32");
  store(KORVAN_METAFILE_KEY_VIEW_FLAGS, std::to_string(view_flags()),
        std::to_string(KORVAN_VIEW_FLAGS_DEFAULT));
  if (scope == KORVAN_METAFILE_SCOPE_PATH)
    store(KORVAN_METAFILE_KEY_GEOMETRY, geometry_text(), "");
}
