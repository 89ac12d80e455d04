// The view's actions, and when each of them applies.
#include "model-and-views/views/korvan-templates-action.h"
#include "model-and-views/views/standard-view/state.h"

#include <algorithm>

using State = KorvanStandardView::State;

namespace {

template <typename T> using ByAction = std::initializer_list<std::pair<const char*, T>>;

} // namespace

void State::add_actions() {
  actions.add({
      {"file-context-menu", nullptr, _("File Context Menu")},
      {"folder-context-menu", nullptr, _("Folder Context Menu")},
      {"create-folder", nullptr, _("Create _Folder..."), "<control><shift>N",
       _("Create an empty folder within the current folder"), [this] { create_folder(); }},
      {"properties", GTK_STOCK_PROPERTIES, _("_Properties..."), "<alt>Return",
       _("View the properties of the selected file"), [this] { show_properties(); }},
      {"add-folder-bookmark", GTK_STOCK_ADD, _("_Bookmark"), "",
       _("Add selected folders to bookmarks"), [this] { bookmark_folders(); }},
      {"cut", GTK_STOCK_CUT, _("Cu_t"), nullptr, nullptr, [this] { cut(); }},
      {"copy", GTK_STOCK_COPY, _("_Copy"), nullptr, nullptr, [this] { copy(); }},
      {"paste", GTK_STOCK_PASTE, _("_Paste"), nullptr,
       _("Move or copy files previously selected by a Cut or Copy command"),
       [this] { paste(false); }},
      {"paste-links", GTK_STOCK_PASTE, _("Paste _links"), "<control>K",
       _("Create symbolic links to files previously selected by a Cut or Copy command"),
       [this] { paste(true); }},
      {"delete", GTK_STOCK_DELETE, _("_Delete"), nullptr, nullptr, [this] { delete_files(); }},
      {"paste-into-folder", GTK_STOCK_PASTE, _("Paste Into Folder"), nullptr,
       _("Move or copy files previously selected by a Cut or Copy command into the selected "
         "folder"),
       [this] { paste_into_folder(); }},
      {"select-all-files", nullptr, _("Select _all Files"), nullptr,
       _("Select all files in this window"), [this] { select_all(); }},
      {"invert-selection", nullptr, _("Invert _selection"), nullptr,
       _("Invert selected and unselected files in this window"), [this] { selection.invert(); }},
      {"select-by-pattern", nullptr, _("Select _by Pattern..."), "<control>S",
       _("Select all files that match a certain pattern"), [this] { select_by_pattern(); }},
      {"duplicate", nullptr, _("Du_plicate"), nullptr, nullptr, [this] { duplicate(false); }},
      {"make-link", nullptr, plural("Ma_ke Link", "Ma_ke Links", 1), nullptr, nullptr,
       [this] { duplicate(true); }},
      {"rename", nullptr, _("_Rename..."), "F2", nullptr, [this] { rename(); }},
      {"restore", nullptr, _("_Restore"), nullptr, nullptr, [this] { restore_files(); }},
  });

  const Ref<GtkAction> templates =
      korvan_templates_action_new("create-document", _("Create _Document"));
  handlers += connect_signal(templates, "create-empty-file", [this] { create_empty_file(); });
  handlers += connect_signal(templates, "create-template",
                             [this](KorvanVfsInfo* info) { create_from_template(info); });
  gtk_action_group_add_action(actions.group(), templates);
}

void State::update_actions() {
  const ListView<KorvanFile> files = folder_menu_open ? ListView<KorvanFile>() : selection.files();
  const bool any = !files.empty();
  const bool all_trashed = any && std::ranges::all_of(files, korvan_file_is_trashed);
  const bool all_folders = any && std::ranges::all_of(files, korvan_file_is_directory);
  KorvanFile* directory = current_directory();
  const bool writable = directory && korvan_file_is_writable(directory);
  const bool can_create = writable && !korvan_file_is_trashed(directory);
  const bool can_alter = any && writable && !all_trashed;
  const bool can_paste = clipboard && korvan_clipboard_manager_get_can_paste(clipboard);

  const ByAction<bool> sensitivities{
      {"create-folder", can_create},
      {"create-document", can_create},
      {"properties", any ? files.has_one() : directory != nullptr},
      {"cut", any && writable},
      {"copy", any},
      {"paste", writable && can_paste},
      {"paste-links", writable && can_paste},
      {"delete", any && writable},
      {"paste-into-folder", can_paste},
      {"duplicate", can_alter},
      {"make-link", can_alter},
      {"rename", can_alter},
      {"add-folder-bookmark", all_folders},
      {"restore", all_trashed},
  };
  for (const auto& [name, sensitive] : sensitivities)
    actions.set_sensitive(name, sensitive);
  actions.set_visible("paste-into-folder",
                      files.has_one() && all_folders && korvan_file_is_writable(files.front()));
  update_action_texts(files.count());
}

void State::update_action_texts(size_t count) const {
  const ByAction<const char*> tooltips{
      {"cut", plural("Prepare the selected file to be moved with a Paste command",
                     "Prepare the selected files to be moved with a Paste command", count)},
      {"copy", plural("Prepare the selected file to be copied with a Paste command",
                      "Prepare the selected files to be copied with a Paste command", count)},
      {"delete", plural("Delete the selected file", "Delete the selected files", count)},
      {"duplicate", plural("Duplicate the selected file", "Duplicate each selected file", count)},
      {"make-link", plural("Create a symbolic link for the selected file",
                           "Create a symbolic link for each selected file", count)},
      {"rename", plural("Rename the selected file", "Rename the selected files", count)},
      {"add-folder-bookmark",
       plural("Bookmark the selected folder", "Bookmark the selected folders", count)},
      {"restore", plural("Restore the selected file", "Restore the selected files", count)},
  };
  for (const auto& [name, tooltip] : tooltips)
    gtk_action_set_tooltip(actions[name], tooltip);
  gtk_action_set_label(actions["make-link"], plural("Ma_ke Link", "Ma_ke Links", count));
}

void State::show_trash_actions(bool in_trash) const {
  for (const char* name : {"create-folder", "create-document", "rename"})
    actions.set_visible(name, !in_trash);
  actions.set_visible("restore", in_trash);
}
