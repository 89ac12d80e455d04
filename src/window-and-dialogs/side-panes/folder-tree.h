// FolderTree: the rows of the tree model. It keeps them sorted and announces every change.
#pragma once

#include "base/signal.h"
#include "base/source.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-folder.h"
#include "vfs/system/korvan-vfs-volume.h"

#include <unordered_map>
#include <unordered_set>

struct FolderNode {
  FolderNode* parent = nullptr;
  GSequenceIter* link = nullptr;
  Owned<GSequence> children{g_sequence_new(delete_data<FolderNode>)};

  Ref<KorvanFile> file;
  Ref<KorvanVfsVolume> volume;
  // How many views show the row.
  int references = 0;

  Source loading;
  Ref<KorvanFolder> folder;
  Connections on_folder;
  std::unordered_set<Ref<KorvanFile>, ByIdentity, ByIdentity> filtered_out;

  bool is_placeholder() const { return !file && !volume; }
  bool is_top_level() const { return !parent->parent; }
  int child_count() const { return g_sequence_get_length(children.get()); }
  // Null when there is none.
  FolderNode* child(int index) const;
  FolderNode* next_sibling() const;
  FolderNode* placeholder() const;
  // A copy, so that the children may change meanwhile.
  std::vector<FolderNode*> child_list() const;
};

class FolderTree {
public:
  explicit FolderTree(gpointer model) : model_(static_cast<GtkTreeModel*>(model)) {}

  FolderNode& root() { return root_; }
  // The root for a null iterator.
  FolderNode& node(const GtkTreeIter* iter) {
    return iter ? *static_cast<FolderNode*>(iter->user_data) : root_;
  }
  // False for a null node and for the root, which are no rows.
  bool point(GtkTreeIter* iter, FolderNode* node) const;
  static TreePath path_of(const FolderNode& node);

  // A folder may have several: home also lies below the root.
  std::vector<FolderNode*> rows_of(KorvanFile* file) const;
  FolderNode* child_for(const FolderNode& parent, KorvanFile* file) const;

  // A new row comes with a placeholder.
  FolderNode& add_top_level(int position, KorvanFile* file, KorvanVfsVolume* volume = nullptr);
  void add_child(FolderNode& parent, KorvanFile* file);
  void add_placeholder(FolderNode& parent);
  void set_file(FolderNode& node, KorvanFile* file);
  void remove(FolderNode& node);
  void remove_children(FolderNode& node);

  void changed(FolderNode& node) const;
  // After a change of name.
  void move_into_order(FolderNode& node);

  bool case_sensitive() const { return case_sensitive_; }
  void set_case_sensitive(bool case_sensitive);

private:
  static int compare(gconstpointer a, gconstpointer b, gpointer tree);
  FolderNode& announce_new(FolderNode& parent, GSequenceIter* link);
  void announce(void (*signal)(GtkTreeModel*, GtkTreePath*, GtkTreeIter*), FolderNode& node) const;
  void sort_children(FolderNode& node);
  void sort_below(const FolderNode& node);

  GtkTreeModel* model_;
  int stamp_ = static_cast<int>(g_random_int() | 1);
  bool case_sensitive_ = true;
  FolderNode root_;
  std::unordered_multimap<KorvanFile*, FolderNode*> rows_by_file_;
};
