/*
 * Presents a lazily filled tree of folders to GTK as a tree model. When a view references a row,
 * the parent's folder is queued for loading. From then on the folder's own signals and the file
 * monitor feed offer and withdraw, which decide between a row, a place among the filtered-out
 * files, or neither. Volumes come and go as top-level rows, whose file is set while they are
 * mounted. Cleanup goes the other way and turns loaded rows that no view references back into rows
 * with a placeholder.
 */
#include "window-and-dialogs/side-panes/korvan-tree-model.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-file-monitor.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-preferences.h"
#include "model-and-views/model/watched-file.h"
#include "widgets/vyo-binding.h"
#include "window-and-dialogs/side-panes/folder-tree.h"
#include "window-and-dialogs/side-panes/shown-volumes.h"

#include <span>

namespace {

constexpr guint cleanup_delay_ms = 500;
// Relies on the volume column being the last in the enum: its value 3 gives 4 columns.
constexpr int column_count = KORVAN_TREE_MODEL_COLUMN_VOLUME + 1;

struct Filter {
  KorvanTreeModelVisibleFunc function;
  gpointer data;
};

GType column_type(GtkTreeModel*, int column) {
  switch (column) {
  case KORVAN_TREE_MODEL_COLUMN_FILE: return korvan_file_get_type();
  case KORVAN_TREE_MODEL_COLUMN_NAME: return G_TYPE_STRING;
  case KORVAN_TREE_MODEL_COLUMN_ATTR: return PANGO_TYPE_ATTR_LIST;
  default: return korvan_vfs_volume_get_type();
  }
}

// The volume's name wins over the file's, so a mounted volume keeps its name although its row has
// a file too. A row with neither is the placeholder.
const char* name_of(const FolderNode& node) {
  if (node.volume)
    return korvan_vfs_volume_get_name(node.volume);
  return node.file ? korvan_file_get_display_name(node.file) : _("Loading...");
}

PangoAttrList* attributes_of(const FolderNode& node) {
  if (node.is_placeholder())
    return korvan_pango_attr_list_italic();
  return node.is_top_level() ? korvan_pango_attr_list_bold() : nullptr;
}

// Null for an unmounted volume, whose row then exists without a file until volume_changed or load
// sets one.
Ref<KorvanFile> file_if_mounted(KorvanVfsVolume* volume) {
  return korvan_vfs_volume_is_mounted(volume) ? mount_point_file(volume) : nullptr;
}

} // namespace

struct KorvanTreeModel::State : StateOf<KorvanTreeModel> {
  using StateOf::StateOf;

  FolderTree tree{self};
  // Used as a stack of which the last entry decides. The data pointer tells whose entry it is.
  std::vector<Filter> filters;
  WatchedFile trash;
  ShownVolumes volumes;
  Ref<KorvanPreferences> preferences = korvan_preferences_get();
  Ref<KorvanFileMonitor> file_monitor = korvan_file_monitor_get_default();
  Connections connections;
  Source cleanup;

  static void class_init(Class* klass) {
    install_properties<State>(
        klass,
        {{g_param_spec_boolean("case-sensitive", nullptr, nullptr, true, param_readwrite),
          [](State& state) { return state.tree.case_sensitive(); }, &State::set_case_sensitive}});
  }

  static void fill_tree_model(GtkTreeModelIface* slots) {
    // Promises GTK that an iterator stays valid for as long as its row exists, so a node must not
    // be replaced while its row lives on.
    slots->get_flags = [](GtkTreeModel*) { return GTK_TREE_MODEL_ITERS_PERSIST; };
    slots->get_n_columns = [](GtkTreeModel*) { return column_count; };
    slots->get_column_type = column_type;
    slots->get_iter = method<&State::get_iter>;
    slots->get_path = method<&State::get_path>;
    slots->get_value = method<&State::get_value>;
    slots->iter_next = method<&State::iter_next>;
    slots->iter_children = method<&State::first_child>;
    slots->iter_has_child = method<&State::has_child>;
    slots->iter_n_children = method<&State::child_count>;
    slots->iter_nth_child = method<&State::nth_child>;
    slots->iter_parent = method<&State::iter_parent>;
    slots->ref_node = method<&State::ref_node>;
    slots->unref_node = method<&State::unref_node>;
  }

  void constructed() {
    for (const Ref<KorvanVfsPath>& path :
         {korvan_vfs_path_get_for_home(), korvan_vfs_path_get_for_trash(),
          korvan_vfs_path_get_for_root()})
      if (const Ref<KorvanFile> file = korvan_file_get_for_path(path))
        tree.add_top_level(tree.root().child_count(), file);
    trash = WatchedFile(korvan_file_cache_lookup(korvan_vfs_path_get_for_trash().get()));

    // Has to follow the loop above, because volume rows are placed relative to the last row, which
    // is the root folder.
    follow_volumes();
    connections += connect_signal(file_monitor, "files-changed",
                                  [this](GList* files) { files_changed(files); });
    connections += connect_signal(file_monitor, "file-destroyed",
                                  [this](KorvanFile* file) { file_destroyed(file); });
    vyo_binding_new(preferences, "misc-case-sensitive", self, "case-sensitive");
  }

  void set_case_sensitive(bool case_sensitive) {
    if (case_sensitive != tree.case_sensitive())
      tree.set_case_sensitive(case_sensitive);
  }

  bool get_iter(GtkTreeIter* iter, GtkTreePath* path) {
    // Walks down one index at a time: for the path 0:2, to child 0 of the root node and then to
    // that node's child 2. Once an index has no child, the null is carried through the remaining
    // steps to point.
    FolderNode* node = &tree.root();
    for (const int index :
         std::span(gtk_tree_path_get_indices(path), gtk_tree_path_get_depth(path)))
      node = node ? node->child(index) : nullptr;
    return tree.point(iter, node);
  }

  GtkTreePath* get_path(GtkTreeIter* iter) {
    return FolderTree::path_of(tree.node(iter)).release();
  }
  bool iter_next(GtkTreeIter* iter) { return tree.point(iter, tree.node(iter).next_sibling()); }
  bool first_child(GtkTreeIter* iter, GtkTreeIter* parent) { return nth_child(iter, parent, 0); }
  bool has_child(GtkTreeIter* iter) { return child_count(iter) > 0; }
  int child_count(GtkTreeIter* iter) { return tree.node(iter).child_count(); }
  // GTK passes a null parent to ask for the top level, and it goes on to tree.node as it is.
  bool nth_child(GtkTreeIter* iter, GtkTreeIter* parent, int index) {
    return tree.point(iter, tree.node(parent).child(index));
  }
  bool iter_parent(GtkTreeIter* iter, GtkTreeIter* child) {
    return tree.point(iter, tree.node(child).parent);
  }

  void get_value(GtkTreeIter* iter, int column, GValue* value) {
    const FolderNode& node = tree.node(iter);
    // GTK hands over an uninitialised value, so it needs the column's type before anything is
    // stored in it.
    g_value_init(value, column_type(nullptr, column));
    switch (column) {
    case KORVAN_TREE_MODEL_COLUMN_FILE: return value_set(value, node.file);
    case KORVAN_TREE_MODEL_COLUMN_NAME: return value_set(value, name_of(node));
    case KORVAN_TREE_MODEL_COLUMN_ATTR: return value_set(value, attributes_of(node));
    default: return value_set(value, node.volume);
    }
  }

  // A view that takes a reference to a row has expanded its parent.
  void ref_node(GtkTreeIter* iter) {
    FolderNode& node = tree.node(iter);
    // This count is what unload_unseen goes by, so each reference has to be matched by unref_node.
    ++node.references;
    if (!node.is_top_level())
      schedule_load(*node.parent);
  }

  void unref_node(GtkTreeIter* iter) { --tree.node(iter).references; }

  // Expanding a row references many children, but a folder that is open or a load that is queued
  // makes the further calls do nothing. Waiting for the idle loop keeps rows from changing while
  // GTK is still taking its references.
  void schedule_load(FolderNode& node) {
    if (!node.folder && !node.loading.active())
      node.loading.start_idle(G_PRIORITY_HIGH, [this, &node] { load(node); });
  }

  void load(FolderNode& node) {
    // The volume may have been mounted since its row was made. If it still has no file, nothing is
    // loaded, and a later call may try again.
    if (!node.file && node.volume)
      tree.set_file(node, file_if_mounted(node.volume).get());
    if (!node.file)
      return;

    // From here on schedule_load ignores the row, and withdraw no longer puts a placeholder into
    // it, as the folder now tells what is there.
    node.folder = korvan_folder_get_for_file(node.file);
    node.on_folder += connect_signal(node.folder, "files-added",
                                     [this, &node](GList* files) { offer(node, files); });
    node.on_folder += connect_signal(node.folder, "files-removed", [this, &node](GList* files) {
      for (KorvanFile* file : ListView<KorvanFile>(files))
        withdraw(node, file);
    });

    // Rows that came by word of the file monitor may have gone unnoticed since.
    std::unordered_set<KorvanFile*> unconfirmed(node.filtered_out.begin(), node.filtered_out.end());
    // Shown and filtered-out children alike count as unconfirmed until the folder lists them. If A
    // and B are known and the folder lists B and C, then B is confirmed, C is offered and A is
    // withdrawn.
    for (const FolderNode* child : node.child_list())
      unconfirmed.insert(child->file);
    for (KorvanFile* file : korvan_folder_get_files(node.folder)) {
      unconfirmed.erase(file);
      offer(node, file);
    }
    // Goes through the separate set, because withdraw changes the child list and the filtered-out
    // files.
    for (KorvanFile* file : unconfirmed)
      withdraw(node, file);
    // Goes last, so that the row has a child while the real ones are added. GTK collapses a row
    // that loses its last child.
    if (FolderNode* placeholder = node.placeholder())
      tree.remove(*placeholder);
  }

  // Stops the queued load and the signals first, so that neither can add rows to a node being
  // emptied. The new placeholder keeps the row expandable, and a reference to it starts the next
  // load.
  void unload(FolderNode& node) {
    node.loading.stop();
    node.on_folder.clear();
    node.folder.reset();
    node.filtered_out.clear();
    tree.remove_children(node);
    tree.add_placeholder(node);
  }

  // Looks at references to the row itself, not to its children. After home is collapsed, its row
  // is still on view and keeps its folder, while a loaded subfolder below it, no longer
  // referenced, is unloaded. Nothing below an unloaded row needs a visit, since its children are
  // gone.
  void unload_unseen(const FolderNode& parent) {
    for (FolderNode* node : parent.child_list()) {
      if (node->folder && node->references == 0)
        unload(*node);
      else
        unload_unseen(*node);
    }
  }

  // Without any filter every folder passes. Otherwise the last one alone is asked, and earlier
  // ones have no say.
  bool passes(KorvanFile* folder) const {
    return filters.empty() || filters.back().function(self, folder, filters.back().data);
  }

  void offer(FolderNode& parent, ListView<KorvanFile> files) {
    for (KorvanFile* file : files)
      offer(parent, file);
  }

  // Gives the file a row, or takes it away, as its kind and the filter now say.
  void offer(FolderNode& parent, KorvanFile* file) {
    // Also covers a file that had a row as a folder and has since become something else.
    if (!korvan_file_is_directory(file))
      return withdraw(parent, file);

    // Holds the file while withdraw may drop the reference that the row or the filtered-out set
    // had to it.
    const Ref<KorvanFile> folder = share(file);
    if (!passes(folder)) {
      // Withdrawing before inserting keeps a folder from being both a row and filtered out, which
      // withdraw depends on.
      withdraw(parent, folder);
      parent.filtered_out.insert(folder);
    } else if (!tree.child_for(parent, folder)) {
      parent.filtered_out.erase(folder);
      tree.add_child(parent, folder);
    }
  }

  // Forgets a filtered-out file or removes its row; a file that is neither changes nothing.
  void withdraw(FolderNode& parent, KorvanFile* file) {
    if (const auto entry = parent.filtered_out.find(file); entry != parent.filtered_out.end())
      parent.filtered_out.erase(entry);
    else if (FolderNode* row = tree.child_for(parent, file))
      tree.remove(*row);
    // An unloaded folder left without rows gets its placeholder back, or it could not be expanded
    // and so never be loaded. A loaded folder without rows really has nothing to show and stays
    // empty.
    if (!parent.folder && parent.child_count() == 0)
      tree.add_placeholder(parent);
  }

  // Tests the children of each row but not the top-level rows, which therefore stay whatever the
  // filter says.
  void refilter(const FolderNode& above) {
    for (FolderNode* node : above.child_list()) {
      // Copied with references, since offer moves folders between the rows and the filtered-out
      // set that are being read here.
      std::vector<Ref<KorvanFile>> folders(node->filtered_out.begin(), node->filtered_out.end());
      for (const FolderNode* child : node->child_list())
        if (child->file)
          folders.push_back(child->file);
      for (KorvanFile* folder : folders)
        offer(*node, folder);
      // Descends after the offers, so that it visits the rows as they now stand, without those
      // just withdrawn.
      refilter(*node);
    }
  }

  void files_changed(ListView<KorvanFile> files) {
    for (KorvanFile* file : files) {
      // One folder can have several rows, for example below home and again below the root.
      const std::vector<FolderNode*> rows = tree.rows_of(file);
      for (FolderNode* row : rows) {
        tree.changed(*row);
        tree.move_into_order(*row);
      }
      // A file with a row is offered again because it may no longer be a folder or pass the
      // filter. One without a row matters only if it is known to be a folder, which spares the
      // search for its parents otherwise.
      if (!rows.empty() || korvan_file_is_directory_cached(file))
        for (FolderNode* parent : rows_above(file))
          offer(*parent, file);
    }
  }

  std::vector<FolderNode*> rows_above(KorvanFile* file) const {
    // The topmost folder has no parent path, so rows_of is then asked about null.
    KorvanVfsPath* parent = korvan_vfs_path_get_parent(korvan_file_get_path(file));
    return tree.rows_of(parent ? korvan_file_cache_lookup(parent) : nullptr);
  }

  // Reaches the rows below a parent, so a top-level row for the same file stays.
  void file_destroyed(KorvanFile* file) {
    for (FolderNode* parent : rows_above(file))
      withdraw(*parent, file);
  }

  FolderNode* row_of_volume(KorvanVfsVolume* volume) {
    for (FolderNode* node : tree.root().child_list())
      if (node->volume == volume)
        return node;
    return nullptr;
  }

  void follow_volumes() {
    volumes.start({
        .appeared =
            [this](KorvanVfsVolume* volume) {
              // Inserts just above the root folder: with home, trash and root there, the first
              // volume gets index 2 and the root moves to 3.
              tree.add_top_level(tree.root().child_count() - 1, file_if_mounted(volume).get(),
                                 volume);
            },
        .changed = [this](KorvanVfsVolume* volume) { volume_changed(*row_of_volume(volume)); },
        .vanished = [this](KorvanVfsVolume* volume) { tree.remove(*row_of_volume(volume)); },
    });
    connections +=
        connect_signal(volumes.manager(), "volume-pre-unmount", [this](KorvanVfsVolume* volume) {
          // This signal comes from the manager and not through the shown volumes, so it may name a
          // volume that has no row.
          if (FolderNode* node = row_of_volume(volume))
            release_volume(*node);
        });
  }

  // Acts when the mount state and the row's file disagree; other changes, such as a new name, just
  // update the row.
  void volume_changed(FolderNode& node) {
    const bool mounted = korvan_vfs_volume_is_mounted(node.volume);
    if (mounted && !node.file) {
      tree.set_file(node, mount_point_file(node.volume).get());
      // A row that was expanded onto its placeholder may not be referenced again, so the load
      // cannot wait for ref_node.
      schedule_load(node);
    } else if (!mounted && node.file) {
      release_volume(node);
    }
    tree.changed(node);
  }

  // An open folder would keep the volume from being unmounted.
  void release_volume(FolderNode& node) {
    unload(node);
    // Without a file, the row is taken for a fresh one by volume_changed when the volume is
    // mounted again.
    tree.set_file(node, nullptr);
  }
};

GType korvan_tree_model_get_type() {
  static const GType type = register_type<KorvanTreeModel>(
      "KorvanTreeModel", G_TYPE_OBJECT,
      {{GTK_TYPE_TREE_MODEL, KorvanTreeModel::State::fill_tree_model}});
  return type;
}

Ref<KorvanTreeModel> korvan_tree_model_get_default() {
  return shared_instance<KorvanTreeModel>(korvan_tree_model_get_type());
}

void korvan_tree_model_set_visible_func(KorvanTreeModel* model, KorvanTreeModelVisibleFunc function,
                                        gpointer data) {
  g_return_if_fail(KORVAN_IS_TREE_MODEL(model));
  // Leaves one entry for each data pointer and moves it to the end. With entries A and B, setting
  // A again gives B and A, so A decides.
  korvan_tree_model_unset_visible_func(model, data);
  model->state->filters.push_back({function, data});
}

void korvan_tree_model_unset_visible_func(KorvanTreeModel* model, gpointer data) {
  g_return_if_fail(KORVAN_IS_TREE_MODEL(model));
  std::erase_if(model->state->filters, [&](const Filter& filter) { return filter.data == data; });
}

void korvan_tree_model_refilter(KorvanTreeModel* model) {
  g_return_if_fail(KORVAN_IS_TREE_MODEL(model));
  model->state->refilter(model->state->tree.root());
}

void korvan_tree_model_cleanup(KorvanTreeModel* model) {
  g_return_if_fail(KORVAN_IS_TREE_MODEL(model));
  auto& state = *model->state;
  // A waiting sweep is not restarted, so calls in quick succession share one and cannot keep
  // putting it off.
  if (!state.cleanup.active())
    state.cleanup.start_timeout(
        cleanup_delay_ms, [&state] { state.unload_unseen(state.tree.root()); }, G_PRIORITY_LOW);
}

// Stays false while a load is merely queued, and turns true as soon as the folder is held.
bool korvan_tree_model_is_loaded(KorvanTreeModel* model, GtkTreeIter* iter) {
  g_return_val_if_fail(KORVAN_IS_TREE_MODEL(model), false);
  return model->state->tree.node(iter).folder != nullptr;
}
