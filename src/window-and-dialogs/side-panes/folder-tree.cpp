/*
 * Keeps folder rows in GSequences, one per node for its children, and tells the listeners of the
 * GtkTreeModel about insertions, changes, removals and reorderings. A row's position is not stored
 * but worked out from its link, so paths stay right when siblings move. rows_by_file_ leads from a
 * file back to its rows, and set_file keeps it in step. Top-level rows stay where they were
 * inserted, while the rows below them are sorted with compare.
 */
#include "window-and-dialogs/side-panes/folder-tree.h"

#include <algorithm>

namespace {

FolderNode* node_at(GSequenceIter* link) {
  return g_sequence_iter_is_end(link) ? nullptr : static_cast<FolderNode*>(g_sequence_get(link));
}

} // namespace

// An index out of range yields the end iterator and so null, which covers child(-1) on a node
// without children.
FolderNode* FolderNode::child(int index) const {
  return node_at(g_sequence_get_iter_at_pos(children.get(), index));
}

FolderNode* FolderNode::next_sibling() const {
  return node_at(g_sequence_iter_next(link));
}

// A placeholder is always an only child.
FolderNode* FolderNode::placeholder() const {
  FolderNode* first = child(0);
  return first && first->is_placeholder() ? first : nullptr;
}

std::vector<FolderNode*> FolderNode::child_list() const {
  std::vector<FolderNode*> list;
  for (FolderNode* node = child(0); node; node = node->next_sibling())
    list.push_back(node);
  return list;
}

bool FolderTree::point(GtkTreeIter* iter, FolderNode* node) const {
  const bool is_row = node && node != &root_;
  *iter = {is_row ? stamp_ : 0, node, nullptr, nullptr};
  return is_row;
}

// Climbs up to the root, which adds no index: the third child of the second top-level row gives
// 1:2.
TreePath FolderTree::path_of(const FolderNode& node) {
  TreePath path(gtk_tree_path_new());
  for (const FolderNode* step = &node; step->parent; step = step->parent)
    gtk_tree_path_prepend_index(path.get(), g_sequence_iter_get_position(step->link));
  return path;
}

std::vector<FolderNode*> FolderTree::rows_of(KorvanFile* file) const {
  std::vector<FolderNode*> rows;
  for (auto [entry, end] = rows_by_file_.equal_range(file); entry != end; ++entry)
    rows.push_back(entry->second);
  return rows;
}

FolderNode* FolderTree::child_for(const FolderNode& parent, KorvanFile* file) const {
  for (FolderNode* row : rows_of(file))
    if (row->parent == &parent)
      return row;
  return nullptr;
}

// The old entry must go first, while node.file still holds the key it is filed under. A null file
// takes the node out of the map and adds nothing.
void FolderTree::set_file(FolderNode& node, KorvanFile* file) {
  for (auto [entry, end] = rows_by_file_.equal_range(node.file); entry != end; ++entry) {
    if (entry->second == &node) {
      rows_by_file_.erase(entry);
      break;
    }
  }
  node.file = share(file);
  if (file)
    rows_by_file_.emplace(file, &node);
}

void FolderTree::announce(void (*signal)(GtkTreeModel*, GtkTreePath*, GtkTreeIter*),
                          FolderNode& node) const {
  if (GtkTreeIter iter; point(&iter, &node))
    signal(model_, path_of(node).get(), &iter);
}

void FolderTree::changed(FolderNode& node) const {
  announce(gtk_tree_model_row_changed, node);
}

// parent and link must be set before the first signal, since path_of follows both.
FolderNode& FolderTree::announce_new(FolderNode& parent, GSequenceIter* link) {
  FolderNode& node = *node_at(link);
  node.parent = &parent;
  node.link = link;
  announce(gtk_tree_model_row_inserted, node);
  if (parent.child_count() == 1)
    announce(gtk_tree_model_row_has_child_toggled, parent);
  return node;
}

void FolderTree::add_placeholder(FolderNode& parent) {
  announce_new(parent, g_sequence_append(parent.children.get(), new FolderNode));
}

FolderNode& FolderTree::add_top_level(int position, KorvanFile* file, KorvanVfsVolume* volume) {
  auto* node = new FolderNode;
  node->volume = share(volume);
  set_file(*node, file);
  announce_new(root_, g_sequence_insert_before(
                          g_sequence_get_iter_at_pos(root_.children.get(), position), node));
  add_placeholder(*node);
  return *node;
}

// The first child takes the placeholder's row, since a row that loses its last child collapses.
void FolderTree::add_child(FolderNode& parent, KorvanFile* file) {
  // A placeholder is an only child, so reusing it needs no sorting, and listeners see a changed
  // row, not a new one.
  FolderNode* placeholder = parent.placeholder();
  FolderNode* node = placeholder ? placeholder : new FolderNode;
  set_file(*node, file);
  if (placeholder)
    changed(*node);
  else
    announce_new(parent, g_sequence_insert_sorted(parent.children.get(), node, compare, this));
  add_placeholder(*node);
}

// The parent and the path are read before g_sequence_remove, which frees the node and its link.
void FolderTree::remove(FolderNode& node) {
  remove_children(node);
  FolderNode& parent = *node.parent;
  const TreePath path = path_of(node);
  set_file(node, nullptr);
  g_sequence_remove(node.link);
  gtk_tree_model_row_deleted(model_, path.get());
  if (parent.child_count() == 0)
    announce(gtk_tree_model_row_has_child_toggled, parent);
}

void FolderTree::remove_children(FolderNode& node) {
  // Working from the end leaves the positions of the remaining rows as they are.
  while (FolderNode* last = node.child(node.child_count() - 1))
    remove(*last);
}

int FolderTree::compare(gconstpointer a, gconstpointer b, gpointer tree) {
  return korvan_file_compare_by_name(static_cast<const FolderNode*>(a)->file,
                                     static_cast<const FolderNode*>(b)->file,
                                     static_cast<FolderTree*>(tree)->case_sensitive_);
}

void FolderTree::move_into_order(FolderNode& node) {
  if (node.is_top_level())
    return;
  // For the first child g_sequence_iter_prev returns the same iterator, so the node is then
  // compared with itself.
  const FolderNode* before = node_at(g_sequence_iter_prev(node.link));
  const FolderNode* after = node.next_sibling();
  if (compare(before, &node, this) > 0 || (after && compare(&node, after, this) > 0))
    sort_children(*node.parent);
}

void FolderTree::sort_children(FolderNode& node) {
  if (node.child_count() < 2)
    return;

  // GTK wants the old position at each new one: c, a, b sorted to a, b, c gives 1, 2, 0.
  const std::vector<FolderNode*> before = node.child_list();
  g_sequence_sort(node.children.get(), compare, this);
  std::vector<int> order(before.size());
  for (int old_position = 0; const FolderNode* child : before)
    order[g_sequence_iter_get_position(child->link)] = old_position++;

  GtkTreeIter iter;
  point(&iter, &node);
  gtk_tree_model_rows_reordered(model_, path_of(node).get(), &iter, order.data());
}

void FolderTree::sort_below(const FolderNode& node) {
  for (FolderNode* child : node.child_list()) {
    sort_children(*child);
    sort_below(*child);
  }
}

void FolderTree::set_case_sensitive(bool case_sensitive) {
  // The flag is set before sorting because compare reads it.
  case_sensitive_ = case_sensitive;
  sort_below(root_);
}
