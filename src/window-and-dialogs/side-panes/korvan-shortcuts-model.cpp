/*
 * Keeps one flat list in a fixed order: system places, volumes, a separator, then the user's
 * bookmarks. The first three parts are built in constructed, and volumes come and go later through
 * the callbacks given to ShownVolumes. Bookmarks are read by load, which also runs when somebody
 * else edits the file, and are written back by save after a change here. The code relies on the
 * bookmarks forming an unbroken tail of the list, so the public functions accept positions there
 * and nowhere else.
 */
#include "window-and-dialogs/side-panes/korvan-shortcuts-model.h"

#include "base/kit.h"
#include "model-and-views/model/user-folders.h"
#include "model-and-views/model/watched-file.h"
#include "widgets/kit/flat-model.h"
#include "widgets/vyo-utils.h"
#include "window-and-dialogs/side-panes/bookmarks-file.h"
#include "window-and-dialogs/side-panes/shown-volumes.h"

#include <numeric>

namespace {

enum KorvanShortcutKind {
  KORVAN_SHORTCUT_KIND_SEPARATOR,
  KORVAN_SHORTCUT_KIND_SYSTEM,
  KORVAN_SHORTCUT_KIND_VOLUME,
  KORVAN_SHORTCUT_KIND_USER,
};

constexpr int at_the_end = -1;

struct Shortcut {
  KorvanShortcutKind kind;
  // The user's name for a bookmark or a fixed label for a system place; when unset, label falls
  // back to the folder's display name.
  OptionalText name = {};
  WatchedFile file = {};
  Ref<KorvanVfsVolume> volume = {};
  // Kept in the row so that the handlers, which hold the row's iterator, go away together with it.
  Connections on_file = {};

  bool is_bookmark() const { return kind == KORVAN_SHORTCUT_KIND_USER; }

  // A volume stands for a folder only while mounted there: one mounted at /media/disk matches the
  // folder /media/disk, and after unmounting it matches nothing.
  bool stands_for(KorvanFile* folder) const {
    if (!volume)
      return file.get() == folder;
    return korvan_vfs_volume_is_mounted(volume) &&
           korvan_vfs_path_equal(korvan_vfs_volume_get_mount_point(volume),
                                 korvan_file_get_path(folder));
  }

  std::string label() const {
    if (volume)
      return korvan_vfs_volume_get_name(volume);
    // A bookmark's name need not be valid UTF-8, which GTK requires of text it shows.
    if (name)
      return take_text(g_utf8_make_valid(name->c_str(), -1));
    return file ? korvan_file_get_display_name(file) : "";
  }
};

} // namespace

struct KorvanShortcutsModel::State : StateOf<KorvanShortcutsModel> {
  // Persistent iterators matter within this class too: the handlers in insert and the volume
  // callbacks keep iterators while other rows come and go.
  static constexpr auto model_flags =
      GtkTreeModelFlags(GTK_TREE_MODEL_ITERS_PERSIST | GTK_TREE_MODEL_LIST_ONLY);
  static constexpr int column_count = KORVAN_SHORTCUTS_MODEL_COLUMN_SEPARATOR + 1;

  ModelRows<Shortcut> rows{self};
  ShownVolumes volumes;
  BookmarksFile bookmarks_file{[this] { load(); }};

  using StateOf::StateOf;

  // The order of the calls makes the order of the rows. The separator must exist before
  // volumes.start, whose callback inserts in front of it, and before load, which appends after it.
  void constructed() {
    add_system_place(korvan_vfs_path_get_for_home());
    add_system_place(korvan_vfs_path_get_for_trash());
    if (const Ref<KorvanVfsPath> desktop = user_folder(G_USER_DIRECTORY_DESKTOP);
        !korvan_vfs_path_is_home(desktop))
      add_system_place(desktop, user_folder_label(G_USER_DIRECTORY_DESKTOP));
    add_system_place(korvan_vfs_path_get_for_root());
    const GtkTreeIter separator = rows.insert(at_the_end, {KORVAN_SHORTCUT_KIND_SEPARATOR});

    volumes.start({
        .appeared =
            [this, separator](KorvanVfsVolume* volume) {
              // Inserting at the separator's index pushes it down: with four system places it
              // stands at 4, so the first volume takes 4 and the separator moves to 5.
              rows.insert(rows.index_of(separator),
                          {.kind = KORVAN_SHORTCUT_KIND_VOLUME, .volume = share(volume)});
            },
        .changed = [this](KorvanVfsVolume* volume) { rows.changed(row_of_volume(volume)); },
        .vanished = [this](KorvanVfsVolume* volume) { rows.remove(row_of_volume(volume)); },
    });
    load();
  }

  static GType column_type(int column) {
    switch (column) {
    case KORVAN_SHORTCUTS_MODEL_COLUMN_NAME: return G_TYPE_STRING;
    case KORVAN_SHORTCUTS_MODEL_COLUMN_FILE: return korvan_file_get_type();
    case KORVAN_SHORTCUTS_MODEL_COLUMN_VOLUME: return korvan_vfs_volume_get_type();
    default: return G_TYPE_BOOLEAN;
    }
  }

  static void get_value(const Shortcut& row, int column, GValue* value) {
    switch (column) {
    case KORVAN_SHORTCUTS_MODEL_COLUMN_NAME: return value_set(value, row.label());
    case KORVAN_SHORTCUTS_MODEL_COLUMN_FILE:
      // The mount point is looked up at each request, so a volume's row needs no update of its own
      // data when it is mounted.
      return value_set(value, row.volume ? mount_point_file(row.volume) : share(row.file.get()));
    case KORVAN_SHORTCUTS_MODEL_COLUMN_VOLUME: return value_set(value, row.volume);
    case KORVAN_SHORTCUTS_MODEL_COLUMN_MUTABLE: return value_set(value, row.is_bookmark());
    default: return value_set(value, row.kind == KORVAN_SHORTCUT_KIND_SEPARATOR);
    }
  }

  // The volume must have a row, since the result of the search is not checked.
  GtkTreeIter row_of_volume(KorvanVfsVolume* volume) const {
    GtkTreeIter iter;
    rows.find(&iter, [&](const Shortcut& row) { return row.volume == volume; });
    return iter;
  }

  // False for a path beyond the last row, too. It also serves as the row_draggable slot, so places
  // and volumes cannot be dragged.
  bool is_bookmark(GtkTreePath* path) const {
    GtkTreeIter iter;
    return rows.seek(&iter, row_of(path)) && rows[iter].is_bookmark();
  }

  void add_system_place(const Ref<KorvanVfsPath>& path, OptionalText name = {}) {
    if (const Ref<KorvanFile> folder = korvan_file_get_for_path(path))
      insert(at_the_end, KORVAN_SHORTCUT_KIND_SYSTEM, folder, std::move(name));
  }

  // Ties the row to its folder: the row goes when the folder is destroyed or turns out to be no
  // directory, and is redrawn on other changes. A bookmark is also saved when its folder is
  // renamed, because the stored list would otherwise keep the old location.
  void insert(int position, KorvanShortcutKind kind, KorvanFile* folder, OptionalText name = {}) {
    const GtkTreeIter iter = rows.insert(position, {kind, std::move(name), WatchedFile(folder)});
    Connections& on_file = rows[iter].on_file;
    on_file += connect_signal(folder, "destroy", [this, iter] { remove(iter); });
    on_file += connect_signal(folder, "changed", [this, iter, folder] {
      if (korvan_file_is_directory(folder))
        rows.changed(iter);
      else
        remove(iter);
    });
    if (kind == KORVAN_SHORTCUT_KIND_USER)
      on_file += connect_signal(folder, "renamed", [this] { save(); });
  }

  // Compares files alone, so a system place blocks a bookmark of the same folder, but a volume's
  // row, which has no file, does not. Saving is left to the caller, so that several additions cost
  // one write.
  bool add_bookmark(int position, KorvanFile* folder) {
    if (GtkTreeIter iter;
        rows.find(&iter, [&](const Shortcut& row) { return row.file.get() == folder; }))
      return false;
    insert(position, KORVAN_SHORTCUT_KIND_USER, folder);
    return true;
  }

  void remove(GtkTreeIter iter) {
    // Read before the removal, after which the iterator leads to no row.
    const bool was_bookmark = rows[iter].is_bookmark();
    rows.remove(iter);
    if (was_bookmark)
      save();
  }

  // Builds the list of old positions in their new order. With six rows, moving 4 to 6 first leaves
  // 0, 1, 2, 3, 5, then clamps the target to 5 and yields 0, 1, 2, 3, 5, 4.
  void move(int from, int to) {
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    order.erase(order.begin() + from);
    order.insert(order.begin() + std::min(to, rows.size() - 1), from);
    rows.reorder(std::move(order));
    save();
  }

  void load() {
    // Removes bookmarks from the end until the separator stops it. It calls rows.remove because
    // this class's own remove would save the shrinking list over the file about to be read.
    for (GtkTreeIter last; rows.seek(&last, rows.size() - 1) && rows[last].is_bookmark();)
      rows.remove(last);
    for (Bookmark& bookmark : bookmarks_file.load())
      insert(at_the_end, KORVAN_SHORTCUT_KIND_USER, bookmark.folder, std::move(bookmark.name));
  }

  void save() {
    std::vector<Bookmark> bookmarks;
    rows.for_each([&](const Shortcut& row) {
      if (row.is_bookmark())
        bookmarks.push_back({share(row.file.get()), row.name});
    });
    bookmarks_file.save(bookmarks);
  }
};

using State = KorvanShortcutsModel::State;

GType korvan_shortcuts_model_get_type() {
  // The view moves a dragged row itself, so no data travels.
  constexpr auto fill_drag_source = +[](GtkTreeDragSourceIface* slots) {
    slots->row_draggable = method<&State::is_bookmark>;
    slots->drag_data_get = vyo_callback_return_false;
    slots->drag_data_delete = vyo_callback_return_false;
  };
  static const GType type =
      register_type<KorvanShortcutsModel>("KorvanShortcutsModel", G_TYPE_OBJECT,
                                          {{GTK_TYPE_TREE_MODEL, fill_flat_model<State>},
                                           {GTK_TYPE_TREE_DRAG_SOURCE, fill_drag_source}});
  return type;
}

Ref<KorvanShortcutsModel> korvan_shortcuts_model_get_default() {
  return shared_instance<KorvanShortcutsModel>(korvan_shortcuts_model_get_type());
}

bool korvan_shortcuts_model_iter_for_file(KorvanShortcutsModel* model, KorvanFile* file,
                                          GtkTreeIter* iter) {
  g_return_val_if_fail(KORVAN_IS_SHORTCUTS_MODEL(model), false);
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  // Unlike add_bookmark, this also finds a mounted volume by its mount point.
  return model->state->rows.find(iter, [&](const Shortcut& row) { return row.stands_for(file); });
}

bool korvan_shortcuts_model_drop_possible(KorvanShortcutsModel* model, GtkTreePath* path) {
  g_return_val_if_fail(KORVAN_IS_SHORTCUTS_MODEL(model), false);
  // A position past the last row or on a bookmark keeps a new row behind the separator. With no
  // bookmarks yet, only the end is possible.
  return row_of(path) >= model->state->rows.size() || model->state->is_bookmark(path);
}

bool korvan_shortcuts_model_add(KorvanShortcutsModel* model, GtkTreePath* path,
                                KorvanFile* folder) {
  g_return_val_if_fail(korvan_shortcuts_model_drop_possible(model, path), false);
  g_return_val_if_fail(KORVAN_IS_FILE(folder), false);
  if (!model->state->add_bookmark(row_of(path), folder))
    return false;
  model->state->save();
  return true;
}

void korvan_shortcuts_model_append(KorvanShortcutsModel* model, ListView<KorvanFile> files) {
  g_return_if_fail(KORVAN_IS_SHORTCUTS_MODEL(model));
  bool added = false;
  // The |= evaluates its right side for each file, so an earlier success does not keep later
  // folders from being added.
  for (KorvanFile* file : RefList<KorvanFile>(files))
    added |= korvan_file_is_directory(file) && model->state->add_bookmark(at_the_end, file);
  if (added)
    model->state->save();
}

void korvan_shortcuts_model_move(KorvanShortcutsModel* model, GtkTreePath* source,
                                 GtkTreePath* destination) {
  g_return_if_fail(korvan_shortcuts_model_drop_possible(model, destination));
  if (row_of(source) != row_of(destination) && model->state->is_bookmark(source))
    model->state->move(row_of(source), row_of(destination));
}

void korvan_shortcuts_model_remove(KorvanShortcutsModel* model, GtkTreePath* path) {
  g_return_if_fail(KORVAN_IS_SHORTCUTS_MODEL(model));
  State& state = *model->state;
  // Places and volumes are left alone, as is a path without a row.
  if (GtkTreeIter iter; state.is_bookmark(path) && state.rows.seek(&iter, row_of(path)))
    state.remove(iter);
}

void korvan_shortcuts_model_rename(KorvanShortcutsModel* model, GtkTreeIter* iter,
                                   const char* name) {
  g_return_if_fail(KORVAN_IS_SHORTCUTS_MODEL(model));
  State& state = *model->state;
  g_return_if_fail(state.rows.owns(iter));
  // An empty name is stored as none, which makes label show the folder's name again.
  state.rows[*iter].name = optional_text(is_empty(name) ? nullptr : name);
  state.rows.changed(*iter);
  state.save();
}
