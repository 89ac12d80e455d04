/*
 * Fills a folder, opens a browser window on it and lets tests work with its items by file name.
 * show() comes first, as the other methods act on the view it opens. Selections go through the
 * component interface, while points come from asking the view what lies at a position, so that
 * real pointer input can be aimed at an item. The functions at the end read menus and control
 * which applications the sandbox's home offers.
 */
#include "support/folder-view.h"

#include "model-and-views/model/korvan-component.h"

void FolderViewTest::show(const Strings& entries, const char* view_type) {
  for (const std::string& entry : entries)
    entry.ends_with('/') ? make_folder("work/" + entry) : make_file("work/" + entry, entry);
  g_object_set(korvan_preferences_get().get(), "last-view", view_type, nullptr);
  open_window("work");
  // The icon views place their items a moment after they are shown.
  TreePath first;
  TreePath last;
  // An empty folder has no visible range to wait for, so it passes at once. A timeout ends only
  // this method, as a fatal assertion just returns; the test body goes on unless it checks for
  // that.
  ASSERT_TRUE(run_until([&] {
    return entries.empty() ||
           class_of(standard_view())->get_visible_range(standard_view(), first, last);
  }));
}

Ref<KorvanFile> FolderViewTest::file(const std::string& name) {
  return korvan_file_get_for_uri(in_home("work/" + name).c_str());
}

void FolderViewTest::select(const Strings& names) const {
  RefList<KorvanFile> files;
  for (const std::string& name : names)
    files.push_back(file(name));
  korvan_component_set_selected_files(KORVAN_COMPONENT(view()), files);
  settle();
}

Strings FolderViewTest::selected() const {
  Strings names;
  for (KorvanFile* each : korvan_component_get_selected_files(KORVAN_COMPONENT(view())))
    names.emplace_back(korvan_file_get_display_name(each));
  // The order is by bytes, so "B" comes before "a".
  std::ranges::sort(names);
  return names;
}

// Compares whole lists, so `names` must be sorted as selected() sorts them: {"b", "a"} can never
// match. One file too many fails it as well.
bool FolderViewTest::selects(const Strings& names) const {
  return run_until([&] { return selected() == names; });
}

// Probes a grid of points 4 pixels apart and averages those that hit the file: hits at x 8, 12 and
// 16 give 12. That lands inside the item as long as its area has no hollow in the middle.
GdkPoint FolderViewTest::point_of(const std::string& name) const {
  constexpr int step = 4;
  KorvanStandardView* shown = standard_view();
  const Ref<KorvanFile> wanted = file(name);
  std::vector<GdkPoint> hits;
  for (int y = 0; y < items()->allocation.height; y += step)
    for (int x = 0; x < items()->allocation.width; x += step)
      if (const TreePath path = class_of(shown)->get_path_at_pos(shown, x, y);
          path && korvan_standard_view_get_file(shown, path.get()) == wanted)
        hits.push_back({x, y});
  GdkPoint sum{};
  for (const GdkPoint hit : hits)
    sum = {sum.x + hit.x, sum.y + hit.y};
  // With no hit the divisor is still 1, and the result is the top left corner of the items'
  // window.
  const int count = std::max(int(hits.size()), 1);
  return on_screen(gtk_widget_get_window(items()), sum.x / count, sum.y / count);
}

// Lies 50 pixels in from the bottom right corner, so it is empty only while the items leave that
// corner free.
GdkPoint FolderViewTest::empty_spot() const {
  constexpr int inset = 50;
  return on_screen(gtk_widget_get_window(items()), items()->allocation.width - inset,
                   items()->allocation.height - inset);
}

bool FolderViewTest::is_offered(const char* action_name) const {
  return gtk_action_is_visible(action(action_name)) && gtk_action_is_sensitive(action(action_name));
}

std::string FolderViewTest::label(const char* action_name) const {
  return gtk_action_get_label(action(action_name));
}

Strings menu_labels(GtkWidget* menu) {
  Strings labels;
  // A separator has no child, which is how it drops out. The child of any other item has to be a
  // label itself, not a box around one.
  for (GtkWidget* item : children_of(menu))
    if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(item)); label && gtk_widget_get_visible(item))
      labels.emplace_back(gtk_label_get_text(GTK_LABEL(label)));
  return labels;
}

// Entries in the user's data folder take precedence over system ones of the same name, and
// Hidden=true makes them count as deleted.
void hide_system_applications() {
  for (const std::string& name : names_in("/usr/share/applications"))
    if (name.ends_with(".desktop"))
      make_file(".local/share/applications/" + name, "[Desktop Entry]\nHidden=true\n");
}

void install_application(const std::string& name, const std::string& command,
                         const std::string& mime_types, const std::string& keys) {
  // `keys` comes last, so it may also open further groups, such as actions, after the main one.
  make_file(".local/share/applications/" + name + ".desktop",
            "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + command +
                "\nMimeType=" + mime_types + "\n" + keys);
  // GLib finds the applications for a type through the cache that this command writes, not by
  // reading the entries' MimeType lines.
  run_command({"update-desktop-database", in_home(".local/share/applications")});
}
