/*
 * Keeps the listed files as a tree model and fills in a proposed name for each row in slices of
 * idle time. Changes to the list, the settings or a file's record go through invalidate_all or
 * recompute_from, which lower first_stale and start the idle source. Each slice walks on from
 * first_stale, lets propose ask the renamer and stakes the resulting folder and name with
 * NameClaims, which reports conflicts among earlier rows through set_conflict. can_rename holds
 * only once a whole pass has ended with at least one new name and no conflict.
 */
#include "window-and-dialogs/renamer/korvan-renamer-model.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-file-monitor.h"
#include "widgets/kit/flat-model.h"
#include "window-and-dialogs/renamer/name-claims.h"

#include <algorithm>
#include <numeric>

namespace {

// The clock is read between rows, so one slow call to the renamer can still overrun these 10 ms.
constexpr gint64 slice_microseconds = 10'000;

struct Row {
  const char* old_name() const { return korvan_file_get_display_name(file); }

  const char* shown_name() const {
    if (new_name)
      return new_name->c_str();
    return conflict ? old_name() : "";
  }

  Ref<KorvanFile> file;
  // The record that the proposal was made from.
  Ref<KorvanVfsInfo> info = {};
  OptionalText new_name = {};
  // Where the row has staked its claim.
  std::string place = {};
  // The proposal is current while this equals the model's edition.
  guint64 edition = 0;
  bool conflict = false;
};

std::string place_of(const Row& row) {
  KorvanVfsPath* path = korvan_file_get_path(row.file);
  std::string uri = korvan_vfs_path_dup_uri(path);
  // No URI holds a blank, so that a root, which has no folder, meets nobody.
  if (korvan_vfs_path_is_root(path))
    return " " + uri;
  uri.erase(uri.rfind('/') + 1);
  return uri + row.new_name.value_or(row.old_name());
}

// The last dot, unless it begins or ends the name.
std::optional<size_t> suffix_dot(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
    return std::nullopt;
  return dot;
}

// In photo.jpg the dot is at 5: suffix mode passes on the 3 bytes from 6, "jpg", and name mode the
// 5 bytes from 0, "photo". Otherwise the whole name is passed on, as it is in name mode when there
// is no such dot.
OptionalText propose(KorvanxRenamer* renamer, KorvanRenamerMode mode, KorvanFile* file, int index) {
  const std::string name = korvan_file_get_display_name(file);
  const std::optional<size_t> dot = suffix_dot(name);
  if (!renamer || (mode == KORVAN_RENAMER_MODE_SUFFIX && !dot))
    return std::nullopt;

  const size_t start = mode == KORVAN_RENAMER_MODE_SUFFIX ? *dot + 1 : 0;
  const size_t length = (mode == KORVAN_RENAMER_MODE_NAME && dot ? *dot : name.size()) - start;
  const OptionalText part = korvanx_renamer_process(renamer, KORVANX_FILE_INFO(file),
                                                    name.substr(start, length).c_str(), index);
  // A part that comes back unchanged is no proposal, so the row does not count as a new name and
  // cannot enable the rename by itself.
  if (!part || name.compare(start, length, *part) == 0)
    return std::nullopt;
  return std::string(name).replace(start, length, *part);
}

} // namespace

struct KorvanRenamerModel::State : StateOf<KorvanRenamerModel> {
  // Persistent iterators are what allows row_of_file and the claims to hold on to them while other
  // rows come, go and move.
  static constexpr auto model_flags =
      GtkTreeModelFlags(GTK_TREE_MODEL_ITERS_PERSIST | GTK_TREE_MODEL_LIST_ONLY);
  static constexpr int column_count = KORVAN_RENAMER_MODEL_COLUMN_OLDNAME + 1;

  explicit State(KorvanRenamerModel* model) : StateOf(model) {
    on_files +=
        connect_signal(monitor, "file-changed", [this](KorvanFile* file) { file_changed(file); });
    on_files +=
        connect_signal(monitor, "file-destroyed", [this](KorvanFile* file) { remove(file); });
  }

  static void class_init(Class* klass) {
    install_properties<State>(
        klass,
        {
            {g_param_spec_boolean("can-rename", "can-rename", "can-rename", false, param_readable),
             &State::can_rename, nullptr},
            {g_param_spec_boolean("frozen", "frozen", "frozen", false, param_readwrite),
             &State::frozen, &State::set_frozen},
            {g_param_spec_enum("mode", "mode", "mode", korvan_renamer_mode_get_type(),
                               KORVAN_RENAMER_MODE_NAME, param_readwrite),
             &State::mode, &State::set_mode},
            {g_param_spec_object("renamer", "renamer", "renamer", korvanx_renamer_get_type(),
                                 param_readwrite),
             &State::renamer, &State::set_renamer},
        });
  }

  // For each column, get_value has to store the type named here, since a GValue takes only values
  // of its own type.
  static GType column_type(int column) {
    switch (column) {
    case KORVAN_RENAMER_MODEL_COLUMN_CONFLICT: return G_TYPE_BOOLEAN;
    case KORVAN_RENAMER_MODEL_COLUMN_FILE: return korvan_file_get_type();
    default: return G_TYPE_STRING;
    }
  }

  static void get_value(const Row& row, int column, GValue* value) {
    switch (column) {
    case KORVAN_RENAMER_MODEL_COLUMN_CONFLICT: return value_set(value, row.conflict);
    case KORVAN_RENAMER_MODEL_COLUMN_FILE: return value_set(value, row.file);
    case KORVAN_RENAMER_MODEL_COLUMN_NEWNAME: return g_value_set_string(value, row.shown_name());
    default: return g_value_set_string(value, row.old_name());
    }
  }

  // The claims are complete only after a full pass, so a pending one rules the rename out even if
  // no conflict has turned up yet.
  bool can_rename() const {
    return renamer && !frozen && !recompute.active() && claims.has_new_names() &&
           !claims.has_conflicts();
  }

  void set_frozen(bool wanted) {
    if (frozen == wanted)
      return;
    frozen = wanted;
    // On freezing, the source has to be gone, and recompute_from then starts no other. On thawing,
    // it starts a new one. The rows keep their outdated names meanwhile, so these stay visible.
    recompute.stop();
    invalidate_all();
    // While frozen, recompute_from returns before its own notice, so this one has to tell of the
    // change.
    notify("can-rename");
    notify("frozen");
  }

  void set_mode(KorvanRenamerMode wanted) {
    if (mode == wanted)
      return;
    mode = wanted;
    invalidate_all();
    notify("mode");
  }

  void set_renamer(KorvanxRenamer* wanted) {
    if (renamer == wanted)
      return;
    // The old connection is replaced before the old renamer is let go. With null, the next pass
    // finds no proposals and so empties the new names.
    on_settings =
        wanted ? connect_signal(wanted, "changed", [this] { invalidate_all(); }) : Connection();
    renamer = share(wanted);
    invalidate_all();
    notify("renamer");
  }

  void insert(KorvanFile* file, int position) {
    if (row_of_file.contains(file))
      return;
    const int count = rows.size();
    row_of_file[file] = rows.insert(position, {share(file)});
    // A row in the middle shifts the index that the renamer gets for the rows behind it. After an
    // append to 5 rows, only row 5 is new.
    if (position >= 0 && position < count)
      invalidate_all();
    else
      recompute_from(count);
  }

  void remove(KorvanFile* file) {
    if (const auto entry = row_of_file.extract(file)) {
      // This has to precede the removal, since the claims hold iterators to the row. It merely
      // schedules the pass, which then meets the remaining rows at their new indices.
      invalidate_all();
      rows.remove(entry.mapped());
    }
  }

  void remove_at(int index) {
    if (GtkTreeIter iter; rows.seek(&iter, index))
      remove(rows[iter].file);
  }

  void reorder(ListView<GtkTreePath> paths, int position) {
    const int count = rows.size();
    if (count < 2)
      return;

    std::vector<bool> moved(count);
    for (GtkTreePath* path : paths)
      moved[std::clamp(row_of(path), 0, count - 1)] = true;

    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    const auto target = position < 0 || position > count ? order.end() : order.begin() + position;
    // Before the target the moved rows sink to the end, and after it they rise to the front, so
    // they meet there in their old order. Moving rows 0 and 3 of five to position 2 turns 0 1 | 2
    // 3 4 into 1 0 | 3 2 4.
    std::stable_partition(order.begin(), target, [&moved](int row) { return !moved[row]; });
    std::stable_partition(target, order.end(), [&moved](int row) { return bool(moved[row]); });
    rows.reorder(std::move(order));
    invalidate_all();
  }

  void file_changed(KorvanFile* file) {
    const auto entry = row_of_file.find(file);
    if (entry == row_of_file.end())
      return;

    const GtkTreeIter iter = entry->second;
    Row& row = rows[iter];
    // Only a current row has a claim to withdraw; an outdated one is due for recomputing anyway.
    if (row.edition == edition &&
        !korvan_vfs_info_matches(row.info, korvan_file_ensure_info(file))) {
      // The claim is withdrawn with the place and new name it was made with, before recompute_row
      // overwrites them.
      claims.remove(row.place, iter, row.new_name.has_value());
      row.edition = 0;
      // If row 3 of ten current rows changes, the pass starts at 3 and skips 4 to 9, whose edition
      // still matches.
      recompute_from(rows.index_of(iter));
    }
    rows.changed(iter);
  }

  void invalidate_all() {
    // The edition and the claims change together: a row of the current edition has its claim in
    // the table, which file_changed relies on.
    ++edition;
    claims.clear();
    recompute_from(0);
  }

  void recompute_from(int index) {
    first_stale = std::min(first_stale, index);
    // A source that is already active takes up the lowered index in its next slice.
    if (frozen || recompute.active())
      return;
    recompute.start_idle(G_PRIORITY_LOW, [this] { return recompute_slice(); });
    // Told after the start, since it is the active source that makes can_rename false.
    notify("can-rename");
  }

  bool recompute_slice() {
    const gint64 deadline = g_get_monotonic_time() + slice_microseconds;
    GtkTreeIter iter;
    for (bool more = rows.seek(&iter, first_stale); more; more = rows.next(&iter)) {
      // Checked before first_stale moves on, so that the next slice begins with the row that this
      // one did not reach.
      if (g_get_monotonic_time() > deadline)
        return true;
      const int index = first_stale++;
      if (rows[iter].edition != edition)
        recompute_row(iter, index);
    }
    // Stopped before the notice, or listeners would still read can-rename as false.
    recompute.stop();
    notify("can-rename");
    return false;
  }

  void recompute_row(const GtkTreeIter& iter, int index) {
    Row& row = rows[iter];
    // A listed record has no times, and calls a launcher by its file name.
    KorvanVfsInfo* info = korvan_file_ensure_info(row.file);
    bool changed = !row.info || !korvan_vfs_info_matches(row.info, info);
    row.info = share(info);

    OptionalText proposal = propose(renamer, mode, row.file, index);
    changed |= proposal != row.new_name;
    row.new_name = std::move(proposal);
    row.edition = edition;
    row.place = place_of(row);

    const bool conflict = claims.add(row.place, iter, row.new_name.has_value());
    // The exchange comes first, so that the verdict is stored even where `changed` alone would
    // decide.
    if (std::exchange(row.conflict, conflict) != conflict || changed)
      rows.changed(iter);
  }

  void set_conflict(const GtkTreeIter& iter, bool conflict) const {
    if (std::exchange(rows[iter].conflict, conflict) != conflict)
      rows.changed(iter);
  }

  ModelRows<Row> rows{self};
  std::unordered_map<KorvanFile*, GtkTreeIter> row_of_file;
  NameClaims claims{
      [this](const GtkTreeIter& iter, bool conflict) { set_conflict(iter, conflict); }};

  Ref<KorvanxRenamer> renamer;
  KorvanRenamerMode mode = KORVAN_RENAMER_MODE_NAME;
  bool frozen = false;

  // Counting up outdates every row at once.
  guint64 edition = 1;
  // All rows before this one are current.
  int first_stale = 0;
  Source recompute;

  Ref<KorvanFileMonitor> monitor = korvan_file_monitor_get_default();
  // Declared after the rows and claims that the handlers use, and therefore destroyed before them.
  Connections on_files;
  Connection on_settings;
};

GType korvan_renamer_model_get_type() {
  static const GType type = register_type<KorvanRenamerModel>(
      "KorvanRenamerModel", G_TYPE_OBJECT,
      {{GTK_TYPE_TREE_MODEL, fill_flat_model<KorvanRenamerModel::State>}});
  return type;
}

Ref<KorvanRenamerModel> korvan_renamer_model_new() {
  return adopt(new_object<KorvanRenamerModel>(korvan_renamer_model_get_type()));
}

bool korvan_renamer_model_get_can_rename(KorvanRenamerModel* model) {
  return model->state->can_rename();
}

bool korvan_renamer_model_get_frozen(KorvanRenamerModel* model) {
  return model->state->frozen;
}

void korvan_renamer_model_set_frozen(KorvanRenamerModel* model, bool frozen) {
  model->state->set_frozen(frozen);
}

KorvanRenamerMode korvan_renamer_model_get_mode(KorvanRenamerModel* model) {
  return model->state->mode;
}

void korvan_renamer_model_set_mode(KorvanRenamerModel* model, KorvanRenamerMode mode) {
  model->state->set_mode(mode);
}

KorvanxRenamer* korvan_renamer_model_get_renamer(KorvanRenamerModel* model) {
  return model->state->renamer;
}

void korvan_renamer_model_set_renamer(KorvanRenamerModel* model, KorvanxRenamer* renamer) {
  model->state->set_renamer(renamer);
}

void korvan_renamer_model_insert(KorvanRenamerModel* model, KorvanFile* file, int position) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  model->state->insert(file, position);
}

void korvan_renamer_model_reorder(KorvanRenamerModel* model, ListView<GtkTreePath> paths,
                                  int position) {
  model->state->reorder(paths, position);
}

void korvan_renamer_model_remove(KorvanRenamerModel* model, GtkTreePath* path) {
  model->state->remove_at(row_of(path));
}

void korvan_renamer_model_clear(KorvanRenamerModel* model) {
  // From the end, so that a removal leaves the indices still to come as they were.
  for (int index = model->state->rows.size() - 1; index >= 0; --index)
    model->state->remove_at(index);
}

// Takes the names as the rows hold them, so a frozen model still yields the proposals made before
// the freeze.
RenamerPairs korvan_renamer_model_get_pairs(KorvanRenamerModel* model) {
  RenamerPairs pairs;
  model->state->rows.for_each([&pairs](const Row& row) {
    if (!is_empty(row.shown_name()))
      pairs.push_back({row.file, row.shown_name()});
  });
  return pairs;
}
