#include "window-and-dialogs/location/path-completion.h"

#include "base/kit.h"
#include "model-and-views/views/renderers/korvan-icon-renderer.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/location/path-text.h"

#include <algorithm>
#include <cstring>

namespace {

enum Column : int { file_column, name_column, column_count };

// Nobody scrolls further before typing on, and the toolkit's popup is quadratic in its rows.
constexpr size_t most_rows = 1000;
constexpr int icon_size = 16;

const char* name_of(KorvanFile* file) {
  return korvan_vfs_path_get_name(korvan_file_get_path(file));
}

// A name that is not UTF-8 cannot be put into the entry.
bool can_be_typed(const char* name) {
  return g_utf8_validate(name, -1, nullptr);
}

std::string decomposed(std::string_view text) {
  return take_text(g_utf8_normalize(text.data(), gssize(text.size()), G_NORMALIZE_NFKD));
}

bool decomposed_starts_with(const char* name, std::string_view decomposed_prefix) {
  if (g_str_is_ascii(name))
    return std::string_view(name).starts_with(decomposed_prefix);
  return can_be_typed(name) && decomposed(name).starts_with(decomposed_prefix);
}

// Folders first, then the names as the file system has them, byte by byte.
bool comes_before(KorvanFile* a, KorvanFile* b) {
  const bool a_is_folder = korvan_file_is_directory(a);
  if (a_is_folder != korvan_file_is_directory(b))
    return a_is_folder;
  return strcmp(name_of(a), name_of(b)) < 0;
}

void add_cell(GtkEntryCompletion* popup, GtkCellRenderer* cell, const char* property,
              Column column) {
  gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(popup), cell, column == name_column);
  gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(popup), cell, property, column);
}

Ref<GtkListStore> new_store() {
  return adopt(gtk_list_store_new(column_count, korvan_file_get_type(), G_TYPE_STRING));
}

} // namespace

PathCompletion::PathCompletion(GtkEntry* entry, std::function<void(const std::string&)> chosen)
    : entry_(entry) {
  GtkCellRenderer* icon = korvan_icon_renderer_new();
  g_object_set(icon, "size", icon_size, nullptr);
  add_cell(popup_, icon, "file", file_column);
  add_cell(popup_, gtk_cell_renderer_text_new(), "text", name_column);

  gtk_entry_completion_set_popup_single_match(popup_, false);
  gtk_entry_completion_set_match_func(
      popup_,
      [](GtkEntryCompletion*, const char*, GtkTreeIter*, gpointer) -> gboolean { return TRUE; },
      nullptr, nullptr);
  on_signal(popup_, "match-selected",
            [chosen = std::move(chosen)](GtkTreeModel* model, GtkTreeIter* row) {
              const auto file = cell_value<Ref<KorvanFile>>(model, row, file_column);
              chosen(std::string(name_of(file)) + (korvan_file_is_directory(file) ? "/" : ""));
              return true;
            });
  offer_nothing();
  gtk_entry_set_completion(entry, popup_);
}

void PathCompletion::detach() {
  gtk_entry_set_completion(entry_, nullptr);
  set_folder(nullptr);
}

void PathCompletion::set_folder(KorvanFile* folder) {
  if (folder_ == folder)
    return;
  folder_ = share(folder);
  on_listing_destroyed_.disconnect();
  listing_.reset();
}

const FileSet& PathCompletion::files() {
  static const FileSet none;
  if (!listing_ && folder_) {
    listing_ = korvan_folder_get_for_file(folder_);
    on_listing_destroyed_ = connect_signal(listing_, "destroy", [this] { set_folder(nullptr); });
  }
  return listing_ ? korvan_folder_get_files(listing_) : none;
}

void PathCompletion::offer(std::string_view typed) {
  const std::string prefix = decomposed(typed);
  std::vector<KorvanFile*> matches;
  for (KorvanFile* file : files())
    if (decomposed_starts_with(name_of(file), prefix))
      matches.push_back(file);
  const size_t count = std::min(matches.size(), most_rows);
  std::ranges::partial_sort(matches, matches.begin() + std::ptrdiff_t(count), comes_before);
  matches.resize(count);

  const Ref<GtkListStore> store = new_store();
  for (KorvanFile* file : matches)
    gtk_list_store_insert_with_values(store, nullptr, -1, file_column, file, name_column,
                                      korvan_file_get_display_name(file), -1);
  gtk_entry_completion_set_model(popup_, GTK_TREE_MODEL(store.get()));
}

void PathCompletion::offer_nothing() {
  gtk_entry_completion_set_model(popup_, GTK_TREE_MODEL(new_store().get()));
}

std::string PathCompletion::longest_completion(std::string_view typed, KorvanFile* current) {
  std::string_view common;
  KorvanFile* match = nullptr;
  size_t match_count = 0;
  for (KorvanFile* file : files()) {
    const std::string_view name = name_of(file);
    if (name.starts_with(typed) && can_be_typed(name.data())) {
      common = match_count++ == 0 ? name : common_prefix(common, name);
      match = file;
    }
  }
  std::string completion(common);
  if (match_count == 1 && match != current && korvan_file_is_directory(match))
    completion += '/';
  return completion;
}
