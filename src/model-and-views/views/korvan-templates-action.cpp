/*
 * Provides a GtkAction whose menu item carries a submenu of the user's document templates. The
 * submenu starts empty and is filled anew each time it is shown, by walking the templates folder
 * and its subfolders. Choosing an entry creates nothing here: the action emits one signal for an
 * empty file and another, with the file's info, for a template. The signal numbers are set with
 * the class, before a menu item can exist.
 */
#include "model-and-views/views/korvan-templates-action.h"

#include "base/kit.h"
#include "model-and-views/model/user-folders.h"
#include "vfs/info/korvan-vfs-info.h"
#include "widgets/kit/forms.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

namespace {

constexpr const char* info_key = "korvan-vfs-info";

guint create_empty_file_signal;
guint create_template_signal;

struct Entry {
  bool is_folder;
  std::string sort_key;
  Ref<KorvanVfsInfo> info;
};

// Folding the case and then making a collation key lets a plain string comparison give the order
// of the user's locale, with capitals and small letters together.
std::string sort_key_of(const char* name) {
  return take_text(g_utf8_collate_key(own(g_utf8_casefold(name, -1)).get(), -1));
}

std::vector<Entry> sorted_entries(KorvanVfsPath* folder) {
  std::vector<Entry> entries;
  // A folder that cannot be opened leaves the listing null, and the result is then empty.
  const Owned<GDir> listing =
      own(g_dir_open(korvan_vfs_path_dup_string(folder).c_str(), 0, nullptr));
  while (const char* name = listing ? g_dir_read_name(listing.get()) : nullptr) {
    if (name[0] == '.')
      continue;
    if (const Ref<KorvanVfsInfo> info =
            korvan_vfs_info_new_for_path(korvan_vfs_path_relative(folder, name).get(), nullptr))
      entries.push_back(
          {info->type == KORVAN_VFS_FILE_TYPE_DIRECTORY, sort_key_of(info->display_name), info});
  }
  // Folders come before files, and within each kind the keys decide, so a folder "zoo" stands
  // above a file "abc".
  std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
    return a.is_folder != b.is_folder ? a.is_folder : a.sort_key < b.sort_key;
  });
  return entries;
}

GtkWidget* append(GtkWidget* menu, GtkWidget* item) {
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), shown(item));
  return item;
}

GtkWidget* append_entry(GtkWidget* menu, const std::string& label, const KorvanVfsInfo* info) {
  GtkIconTheme* theme = gtk_icon_theme_get_for_screen(gtk_widget_get_screen(menu));
  const char* icon = korvan_vfs_mime_info_lookup_icon_name(info->mime_info, theme);
  GtkWidget* item = gtk_image_menu_item_new_with_label(label.c_str());
  gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(item),
                                shown(gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_MENU)));
  return append(menu, item);
}

class TemplatesMenu {
public:
  explicit TemplatesMenu(GtkAction* action) : action_(action) {}

  // Runs on every showing, so the old items must go first or the entries would pile up.
  void fill(GtkWidget* menu) {
    for (GtkWidget* item : children_of(menu))
      gtk_widget_destroy(item);
    // Naming the home folder itself is how the user turns templates off.
    if (const Ref<KorvanVfsPath> folder = user_folder(G_USER_DIRECTORY_TEMPLATES);
        !korvan_vfs_path_is_home(folder))
      add_contents(menu, folder);
    // Covers both a home folder that was skipped and a templates folder that yielded no entries.
    if (children_of(menu).empty())
      gtk_widget_set_sensitive(
          append(menu, gtk_menu_item_new_with_label(_("No Templates installed"))), false);

    append(menu, gtk_separator_menu_item_new());
    GtkWidget* empty = append(menu, gtk_image_menu_item_new_with_mnemonic(_("_Empty File")));
    gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(empty),
                                  stock_image(GTK_STOCK_NEW, GTK_ICON_SIZE_MENU));
    on_signal(empty, "activate",
              [action = share(action_)] { emit(action, create_empty_file_signal); });
  }

private:
  void add_contents(GtkWidget* menu, KorvanVfsPath* folder) {
    struct stat status;
    // stat follows links, so the device and inode name the real folder, whatever path led to it.
    // If they are already in the set, the walk is inside that folder and stops. A link back to the
    // templates folder thus gets an empty submenu, which add_folder drops.
    if (stat(korvan_vfs_path_dup_string(folder).c_str(), &status) != 0 ||
        !ancestors_.emplace(status.st_dev, status.st_ino).second)
      return;
    for (const Entry& entry : sorted_entries(folder)) {
      if (entry.is_folder)
        add_folder(menu, entry.info);
      else if (entry.info->type == KORVAN_VFS_FILE_TYPE_REGULAR)
        add_template(menu, entry.info);
    }
    // Taken out again on the way up, so that a folder reached by two separate branches is listed
    // in both.
    ancestors_.erase({status.st_dev, status.st_ino});
  }

  void add_folder(GtkWidget* menu, KorvanVfsInfo* info) {
    // Sinking the floating reference keeps the submenu alive here until it is either attached to
    // an item or thrown away.
    const Ref<GtkWidget> submenu = sink(gtk_menu_new());
    gtk_menu_set_screen(GTK_MENU(submenu.get()), gtk_widget_get_screen(menu));
    add_contents(submenu, info->path);
    if (children_of(submenu).empty())
      gtk_widget_destroy(submenu);
    else
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(append_entry(menu, info->display_name, info)),
                                submenu);
  }

  void add_template(GtkWidget* menu, KorvanVfsInfo* info) const {
    const std::string name = info->display_name;
    // Cuts the label at the last dot: "report.tar.gz" becomes "report.tar". Without a dot, rfind
    // returns npos and substr keeps the whole name.
    GtkWidget* item = append_entry(menu, name.substr(0, name.rfind('.')), info);
    // The handler below captures a bare pointer, so this reference is what keeps the info alive
    // for as long as the item exists.
    attach_data(item, info_key, share(info));
    on_signal(item, "activate",
              [action = share(action_), info] { emit(action, create_template_signal, info); });
  }

  // Borrowed: the "show" handler holds a reference while the menu is filled, and the items'
  // handlers take their own.
  GtkAction* action_;
  // The folders on the way down, so that a link to one of them is not followed for ever.
  std::set<std::pair<dev_t, ino_t>> ancestors_;
};

} // namespace

struct KorvanTemplatesAction::State : StateOf<KorvanTemplatesAction> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    klass->create_menu_item = method<&State::create_menu_item>;
    create_empty_file_signal = new_signal(G_TYPE_FROM_CLASS(klass), "create-empty-file");
    create_template_signal =
        new_signal(G_TYPE_FROM_CLASS(klass), "create-template", korvan_vfs_info_get_type());
  }

  GtkWidget* create_menu_item() const {
    GtkWidget* item = parent_class<Class>()->create_menu_item(self);
    GtkWidget* menu = gtk_menu_new();
    // The menu is captured without a reference, since one held by its own handler would keep it
    // alive for ever.
    on_signal(menu, "show", [menu, action = share(self)] { TemplatesMenu(action).fill(menu); });
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
    return item;
  }
};

GType korvan_templates_action_get_type() {
  static const GType type =
      register_type<KorvanTemplatesAction>("KorvanTemplatesAction", GTK_TYPE_ACTION);
  return type;
}

Ref<GtkAction> korvan_templates_action_new(const char* name, const char* label) {
  g_return_val_if_fail(name != nullptr, nullptr);
  // The submenu is empty until it is first shown, and with "hide-if-empty" left on GTK would hide
  // the item.
  return adopt(new_object<GtkAction>(korvan_templates_action_get_type(), "hide-if-empty", FALSE,
                                     "label", label, "name", name));
}
