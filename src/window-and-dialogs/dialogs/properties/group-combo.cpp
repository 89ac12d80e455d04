/*
 * Builds and fills a combo box of groups, with the file's own group on top and the others below it
 * in blocks. new_group_combo() sets up the look once, and fill_group_combo() puts in a fresh store
 * for each file. active_group() reads the chosen id back from that store. Name and id columns are
 * the only state, and a missing name marks a separator.
 */
#include "window-and-dialogs/dialogs/properties/group-combo.h"

#include "vfs/system/korvan-vfs-user.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/tree-rows.h"

#include <unistd.h>

#include <algorithm>

namespace {

// A row without a name is a separator.
enum Column { column_name, column_gid, column_count };

// Ids below this one count as system groups, which are listed last.
constexpr gid_t first_ordinary_gid = 100;

bool is_system_group(KorvanVfsGroup* group) {
  return korvan_vfs_group_get_id(group) < first_ordinary_gid;
}

// Ordinary groups come before system groups, and within a block the case of names is ignored. With
// ids 1000 and 10, only the second is a system group, so the first is listed before it.
bool listed_before(KorvanVfsGroup* a, KorvanVfsGroup* b) {
  if (is_system_group(a) != is_system_group(b))
    return is_system_group(b);
  return g_ascii_strcasecmp(korvan_vfs_group_get_name(a), korvan_vfs_group_get_name(b)) < 0;
}

// Only root may give a file to any group; another owner is limited to the groups that they belong
// to.
RefList<KorvanVfsGroup> candidates_of(KorvanVfsUser* owner) {
  if (geteuid() == 0)
    return korvan_vfs_user_manager_get_all_groups(korvan_vfs_user_manager_get_default().get());
  return RefList<KorvanVfsGroup>(korvan_vfs_user_get_groups(owner));
}

void add_separator(GtkListStore* store) {
  gtk_list_store_insert_with_values(store, nullptr, -1, -1);
}

void add_group(GtkListStore* store, KorvanVfsGroup* group) {
  gtk_list_store_insert_with_values(store, nullptr, -1, column_name,
                                    korvan_vfs_group_get_name(group), column_gid,
                                    korvan_vfs_group_get_id(group), -1);
}

// The current group is removed from the candidates by id, so that it appears once, at the top.
// With current 1000 and candidates 1000, 10, 100 and 63, the rows are 1000, a separator, 100, a
// separator, and then 10 and 63 by name.
void add_groups(GtkListStore* store, KorvanVfsGroup* current, ListView<KorvanVfsGroup> candidates) {
  std::vector<KorvanVfsGroup*> others(candidates.begin(), candidates.end());
  std::erase_if(others, [current](KorvanVfsGroup* group) {
    return korvan_vfs_group_get_id(group) == korvan_vfs_group_get_id(current);
  });
  std::ranges::sort(others, listed_before);

  add_group(store, current);
  for (size_t i = 0; i < others.size(); ++i) {
    // One separator follows the current group, and another stands where ordinary groups give way
    // to system groups; with no other groups there is none.
    if (i == 0 || is_system_group(others[i]) != is_system_group(others[i - 1]))
      add_separator(store);
    add_group(store, others[i]);
  }
}

} // namespace

GtkWidget* new_group_combo() {
  GtkWidget* combo = shown(gtk_combo_box_new());
  GtkCellRenderer* cell = gtk_cell_renderer_text_new();
  gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo), cell, true);
  gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(combo), cell, "text", column_name);

  const auto is_separator = [](GtkTreeModel* model, GtkTreeIter* row, gpointer) -> gboolean {
    return !cell_value<OptionalText>(model, row, column_name);
  };
  gtk_combo_box_set_row_separator_func(GTK_COMBO_BOX(combo), is_separator, nullptr, nullptr);
  return combo;
}

void fill_group_combo(GtkWidget* combo, KorvanFile* file) {
  const Ref<GtkListStore> store =
      adopt(gtk_list_store_new(column_count, G_TYPE_STRING, G_TYPE_UINT));
  const Ref<KorvanVfsUser> owner = korvan_file_get_user(file);
  const Ref<KorvanVfsGroup> group = korvan_file_get_group(file);
  // Without a known owner or group the list stays empty and no row is active.
  if (owner && group)
    add_groups(store, group, candidates_of(owner));
  gtk_combo_box_set_model(GTK_COMBO_BOX(combo), GTK_TREE_MODEL(store.get()));
  // This emits "changed" on the combo, so a caller that listens must ignore the signal while
  // filling.
  gtk_combo_box_set_active(GTK_COMBO_BOX(combo), owner && group ? 0 : -1);
}

std::optional<gid_t> active_group(GtkWidget* combo) {
  GtkTreeIter row;
  if (!gtk_combo_box_get_active_iter(GTK_COMBO_BOX(combo), &row))
    return std::nullopt;
  return cell_value<gid_t>(gtk_combo_box_get_model(GTK_COMBO_BOX(combo)), &row, column_gid);
}
