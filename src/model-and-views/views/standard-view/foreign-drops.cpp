/*
 * Takes drops from other programs that are not lists of files: documents saved directly and web
 * addresses. A direct save is a talk through a property on the source's window, where
 * `propose_direct_save` reads the offered name and writes back the full address, and
 * `finish_direct_save` acts on the source's reply once it has tried to save. An address with its
 * title becomes a .desktop link, made by the launcher editor if that is installed and written here
 * otherwise.
 */
#include "model-and-views/views/standard-view/foreign-drops.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-folder.h"
#include "util/zelk-rc.h"
#include "vfs/system/file-limit.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

#include <sys/stat.h>

namespace {

// In bytes; the rest of a longer property is not read.
constexpr gulong longest_proposed_name = 4096;
constexpr const char* launcher_editor = "vyo-desktop-item-edit";
constexpr int numbered_link_names = 100;

GdkAtom direct_save_property() {
  return vyo_compat_atom_intern_static_string(direct_save_target);
}

GdkAtom plain_text() {
  return vyo_compat_atom_intern_static_string("text/plain");
}

OptionalText read_source_property(GdkDragContext* context) {
  Owned<guchar> bytes;
  int length = 0;
  gdk_property_get(vyo_compat_drag_context_get_source_window(context), direct_save_property(),
                   plain_text(), 0, longest_proposed_name, false, nullptr, nullptr, &length,
                   out(bytes));
  if (!bytes)
    return std::nullopt;
  // The property's bytes are copied up to `length` or the first zero, whichever comes first.
  return take_text(g_strndup(reinterpret_cast<const char*>(bytes.get()), length));
}

void write_source_property(GdkDragContext* context, const std::string& text) {
  gdk_property_change(vyo_compat_drag_context_get_source_window(context), direct_save_property(),
                      plain_text(), 8, GDK_PROP_MODE_REPLACE,
                      reinterpret_cast<const guchar*>(text.c_str()), int(text.size()));
}

// Rejects names that would reach into another folder, such as "a/b". The names "." and ".." pass,
// so a caller that uses the name as it is has to test for them.
bool is_single_name(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos;
}

// True means that the editor was started, not that a link was made, since nothing waits for it.
// The arguments go to the program without a shell, so spaces or quotes in an address or title need
// no escaping. The file limit is given back in the child before the editor runs.
bool run_launcher_editor(GdkScreen* screen, const std::string& folder, const std::string& url,
                         const std::string& name) {
  const Owned<char*> argv = to_strv(
      {launcher_editor, "--type=Link", "--url", url, "--name", name, "--create-new", folder});
  return gdk_spawn_on_screen(screen, folder.c_str(), argv.get(), nullptr, G_SPAWN_SEARCH_PATH,
                             _korvan_vfs_give_back_file_limit, nullptr, nullptr, nullptr);
}

// A broken link takes up its name too.
bool exists(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

// The number -1 stands for the plain name. For "Home" it tries Home.desktop, then Home0.desktop up
// to Home99.desktop, and gives nothing if all 101 are taken.
OptionalText free_link_path(const std::string& stem) {
  for (int number = -1; number < numbered_link_names; ++number)
    if (std::string path = stem + (number < 0 ? "" : std::to_string(number)) + ".desktop";
        !exists(path))
      return path;
  return std::nullopt;
}

bool write_link(const std::string& folder, const std::string& url, const std::string& name) {
  const OptionalText path =
      is_single_name(name) ? free_link_path(join_path(folder, name)) : std::nullopt;
  Owned<ZelkRc> entry = path ? zelk_rc_simple_open(path->c_str(), false) : nullptr;
  if (!entry)
    return false;
  zelk_rc_set_group(entry.get(), "Desktop Entry");
  zelk_rc_write_entry(entry.get(), "Version", "1.0");
  zelk_rc_write_entry(entry.get(), "Encoding", "UTF-8");
  zelk_rc_write_entry(entry.get(), "Type", "Link");
  zelk_rc_write_entry(entry.get(), "Name", name.c_str());
  zelk_rc_write_entry(entry.get(), "Icon", "gnome-fs-bookmark");
  zelk_rc_write_entry(entry.get(), "URL", url.c_str());
  // Closed before the test, so that the result tells whether the file has really reached the disk.
  entry.reset();
  return exists(*path);
}

} // namespace

bool propose_direct_save(GtkWidget* parent, GdkDragContext* context, KorvanFile* folder) {
  const OptionalText name = read_source_property(context);
  if (!name)
    return false;
  // "." and ".." would mean the folder itself or its parent, not a file in it.
  if (!is_single_name(*name) || name == "." || name == "..") {
    korvan_dialogs_show_error(parent, nullptr, _("Invalid filename provided by XDS drag site"));
    return false;
  }
  const Ref<KorvanVfsPath> path =
      korvan_vfs_path_relative(korvan_file_get_path(folder), name->c_str());
  // Replaces the bare name with the full URI, from which the source learns where to save.
  write_source_property(context, korvan_vfs_path_dup_uri(path));
  return true;
}

// Only "S", for success, counts as done, and the reload then brings the new file into view. After
// "F" the proposed address is cleared from the property. Other replies just give false.
bool finish_direct_save(GdkDragContext* context, KorvanFile* folder, std::string_view reply) {
  if (reply == "F")
    write_source_property(context, "");
  else if (reply == "S")
    korvan_folder_reload(korvan_folder_get_for_file(folder).get());
  return reply == "S";
}

bool create_url_link(GtkWidget* parent, KorvanFile* folder, std::string_view lines) {
  const std::vector<std::string_view> parts = split(lines, '\n');
  // The address and its title come on two lines. A text without a line break is one part and is
  // refused with no message.
  if (parts.size() != 2)
    return false;
  const std::string url(parts[0]);
  const std::string name(parts[1]);
  const std::string directory = korvan_vfs_path_dup_string(korvan_file_get_path(folder));

  const bool created =
      own(g_find_program_in_path(launcher_editor))
          ? run_launcher_editor(gtk_widget_get_screen(parent), directory, url, name)
          : write_link(directory, url, name);
  // The address comes from another program and may hold bytes that are not UTF-8, which GTK can't
  // display, so the message shows a repaired copy.
  if (!created)
    korvan_dialogs_show_error(parent, nullptr, _("Failed to create a link for the URL \"%s\""),
                              take_text(g_utf8_make_valid(url.c_str(), -1)).c_str());
  return created;
}
