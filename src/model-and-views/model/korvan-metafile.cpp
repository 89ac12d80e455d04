/*
 * Keeps small texts about paths in a tdb file in the cache folder, with one record per path and
 * scope and one entry in it per key. The public functions turn paths and scopes into record names,
 * and State reads or rewrites whole records under those names. A fetch tries the path's own record
 * and then climbs through the ancestors, while a move or merge renames records one by one. Without
 * an open database, reads find nothing and writes do nothing.
 */
#include "model-and-views/model/korvan-metafile.h"

#include "base/kit.h"
#include "util/zelk-resource.h"

#include <fcntl.h>
#include <tdb.h>

#include <cerrno>

template <> struct Deleter<tdb_context> : FreedBy<tdb_close> {};

namespace {

// A record is a run of entries: a key byte, a text, its terminator, and zeros up to a whole word.
constexpr size_t word_size = 4;
constexpr size_t max_record_name_length = 4101;

// The zero at the very end closes the last entry, so entries_of covers a record that passes this
// test down to its last byte.
bool is_valid(std::string_view record) {
  return !record.empty() && record.size() % word_size == 0 && record.back() == '\0';
}

// An entry ends at the first word whose last byte is zero. Key 1 with "abc" fills the first word
// without a zero at its end, so the entry runs on through the zeros of the second and is 8 bytes
// long. The results point into `record` and must not outlive its bytes.
std::vector<std::string_view> entries_of(std::string_view record) {
  std::vector<std::string_view> entries;
  for (size_t start = 0, end = word_size; end <= record.size(); end += word_size)
    if (record[end - 1] == '\0') {
      entries.push_back(record.substr(start, end - start));
      start = end;
    }
  return entries;
}

std::string new_entry(KorvanMetafileKey key, const char* value) {
  std::string entry = char(key) + std::string(value);
  // Adding a word after the division leaves room for at least one zero, even when key and text
  // fill whole words: 3 bytes become 4, and 4 become 8.
  entry.resize((entry.size() / word_size + 1) * word_size);
  return entry;
}

const char* suffix_of(KorvanMetafileScope scope) {
  switch (scope) {
  case KORVAN_METAFILE_SCOPE_CHILDREN: return "/*/";
  case KORVAN_METAFILE_SCOPE_DESCENDANTS: return "/**/";
  default: return "";
  }
}

std::string record_name(KorvanVfsPath* path, KorvanMetafileScope scope) {
  return (korvan_vfs_path_is_local(path) ? korvan_vfs_path_dup_string(path)
                                         : korvan_vfs_path_dup_uri(path)) +
         suffix_of(scope);
}

// The path that a record's name stands for, without the scope.
std::string_view without_scope(std::string_view name) {
  for (const auto scope : {KORVAN_METAFILE_SCOPE_CHILDREN, KORVAN_METAFILE_SCOPE_DESCENDANTS})
    if (const std::string_view suffix = suffix_of(scope); name.ends_with(suffix))
      return name.substr(0, name.size() - suffix.size());
  return name;
}

// The database only reads through this pointer.
TDB_DATA as_data(const std::string& bytes) {
  // Nothing is copied, so `bytes` has to stay alive and unchanged while the result is in use.
  return {reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())), bytes.size()};
}

Owned<tdb_context> open_database() {
  const OptionalText name =
      zelk_resource_save_location(ZELK_RESOURCE_CACHE, "Korvan/metafile.tdb", true);
  if (!name) {
    const OptionalText folder = zelk_resource_save_location(ZELK_RESOURCE_CACHE, "Korvan/", false);
    g_warning("Failed to create the Korvan cache directory in %s", or_empty(c_str(folder)));
    return nullptr;
  }

  Owned<tdb_context> database =
      own(tdb_open(name->c_str(), 0, TDB_DEFAULT, O_CREAT | O_RDWR, 0600));
  if (!database)
    g_warning("Failed to open metafile database in %s: %s.", name->c_str(), g_strerror(errno));
  return database;
}

} // namespace

struct KorvanMetafile::State : StateOf<KorvanMetafile> {
  using StateOf::StateOf;

  bool can_hold(const std::string& name) const {
    return database && name.size() <= max_record_name_length;
  }

  // Empty when there is no valid record.
  std::string read_record(const std::string& name) const {
    if (!can_hold(name))
      return {};
    const TDB_DATA data = tdb_fetch(database.get(), as_data(name));
    // tdb_fetch returns memory that the caller must free, or a null pointer when there is no such
    // record, which gives an empty view and so an empty result.
    const Owned<guchar> bytes = own(data.dptr);
    const std::string_view record(reinterpret_cast<char*>(data.dptr), bytes ? data.dsize : 0);
    return is_valid(record) ? std::string(record) : std::string();
  }

  OptionalText look_up(KorvanVfsPath* path, KorvanMetafileKey key,
                       KorvanMetafileScope scope) const {
    const std::string record = read_record(record_name(path, scope));
    for (const std::string_view entry : entries_of(record))
      if (entry.front() == char(key))
        return optional_text(&entry[1]);
    return std::nullopt;
  }

  OptionalText fetch(KorvanVfsPath* path, KorvanMetafileKey key) const {
    OptionalText value = look_up(path, key, KORVAN_METAFILE_SCOPE_PATH);
    if (key == KORVAN_METAFILE_KEY_EMBLEMS)
      return value;
    KorvanMetafileScope scope = KORVAN_METAFILE_SCOPE_CHILDREN;
    while (!value && (path = korvan_vfs_path_get_parent(path)))
      value = look_up(path, key, std::exchange(scope, KORVAN_METAFILE_SCOPE_DESCENDANTS));
    return value;
  }

  // A null value only takes the old entry out.
  void store(const std::string& name, KorvanMetafileKey key, const char* value) const {
    if (!can_hold(name))
      return;
    std::string record = value ? new_entry(key, value) : "";
    const std::string old_record = read_record(name);
    // Entries with other keys are copied unchanged behind the new one, and this key ends up with
    // at most one entry. The entries point into `old_record`, which has to outlive the loop.
    for (const std::string_view entry : entries_of(old_record))
      if (entry.front() != char(key))
        record += entry;

    // A record without entries would not pass is_valid, so it is deleted rather than stored.
    if (record.empty())
      tdb_delete(database.get(), as_data(name));
    else
      tdb_store(database.get(), as_data(name), as_data(record), TDB_REPLACE);
  }

  // The names of the path's own records and, for a folder, of those of everything below it. Only a
  // folder's take a walk through the whole database, which is slow.
  std::vector<std::string> names_under(const std::string& top, bool folder = true) const {
    std::vector<std::string> names;
    if (!database)
      return names;
    if (!folder) {
      for (const auto scope : {KORVAN_METAFILE_SCOPE_PATH, KORVAN_METAFILE_SCOPE_CHILDREN,
                               KORVAN_METAFILE_SCOPE_DESCENDANTS})
        if (std::string name = top + suffix_of(scope);
            can_hold(name) && tdb_exists(database.get(), as_data(name)))
          names.push_back(std::move(name));
      return names;
    }
    struct Search {
      const std::string& top;
      std::vector<std::string>& names;
    } search{top, names};
    // Names are only collected here, and the callers change the records afterwards, since the
    // database must not be written to during a read-only walk.
    tdb_traverse_read(
        database.get(),
        [](tdb_context*, TDB_DATA key, TDB_DATA, void* data) {
          auto& [top, names] = *static_cast<Search*>(data);
          const std::string_view name(reinterpret_cast<char*>(key.dptr), key.dsize);
          if (name.starts_with(top) && (name.size() == top.size() || name[top.size()] == '/'))
            names.emplace_back(name);
          return 0;
        },
        &search);
    return names;
  }

  // What the target had belonged to a file that the move has replaced.
  void move(const std::string& from, const std::string& to, bool folder) const {
    // The target is emptied before anything is carried over, as the deletion would otherwise take
    // the newly arrived records too.
    for (const std::string& name : names_under(to, folder))
      tdb_delete(database.get(), as_data(name));
    for (const std::string& name : names_under(from, folder))
      carry(name, from, to);
  }

  void merge(const std::string& from, const std::string& to,
             const std::function<bool(std::string_view below)>& moved) const {
    for (const std::string& name : names_under(from))
      if (moved(without_scope(std::string_view(name).substr(from.size()))))
        carry(name, from, to);
  }

  // The record of a path below `from` goes to the same place below `to`.
  void carry(const std::string& name, const std::string& from, const std::string& to) const {
    const std::string record = read_record(name);
    const std::string moved = to + name.substr(from.size());
    tdb_delete(database.get(), as_data(name));
    if (!record.empty() && can_hold(moved))
      tdb_store(database.get(), as_data(moved), as_data(record), TDB_REPLACE);
  }

  Owned<tdb_context> database = open_database();
};

GType korvan_metafile_get_type() {
  static const GType type = register_type<KorvanMetafile>("KorvanMetafile", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanMetafile> korvan_metafile_get_default() {
  return shared_instance<KorvanMetafile>(korvan_metafile_get_type());
}

std::string korvan_metafile_fetch(KorvanMetafile* metafile, KorvanVfsPath* path,
                                  KorvanMetafileKey key, const char* default_value) {
  g_return_val_if_fail(KORVAN_IS_METAFILE(metafile), "");
  return metafile->state->fetch(path, key).value_or(or_empty(default_value));
}

void korvan_metafile_store(KorvanMetafile* metafile, KorvanVfsPath* path, KorvanMetafileKey key,
                           const char* value, const char* default_value,
                           KorvanMetafileScope scope) {
  g_return_if_fail(KORVAN_IS_METAFILE(metafile));
  g_return_if_fail(value != nullptr);
  // The null makes store() remove the entry, after which a fetch falls back on an ancestor's value
  // or the caller's default.
  const char* stored = g_strcmp0(value, default_value) != 0 ? value : nullptr;
  for (const KorvanMetafileScope each : {KORVAN_METAFILE_SCOPE_PATH, KORVAN_METAFILE_SCOPE_CHILDREN,
                                         KORVAN_METAFILE_SCOPE_DESCENDANTS})
    if (scope & each)
      metafile->state->store(record_name(path, each), key, stored);
}

void korvan_metafile_move(KorvanMetafile* metafile, KorvanVfsPath* from, KorvanVfsPath* to,
                          bool folder) {
  g_return_if_fail(KORVAN_IS_METAFILE(metafile));
  // Without this test a path moved onto itself would lose its records, deleted as the target's
  // before they are looked for as the source's.
  if (!korvan_vfs_path_equal(from, to))
    metafile->state->move(record_name(from, KORVAN_METAFILE_SCOPE_PATH),
                          record_name(to, KORVAN_METAFILE_SCOPE_PATH), folder);
}

void korvan_metafile_merge(KorvanMetafile* metafile, KorvanVfsPath* from, KorvanVfsPath* to,
                           const std::function<bool(std::string_view below)>& moved) {
  g_return_if_fail(KORVAN_IS_METAFILE(metafile));
  if (!korvan_vfs_path_equal(from, to))
    metafile->state->merge(record_name(from, KORVAN_METAFILE_SCOPE_PATH),
                           record_name(to, KORVAN_METAFILE_SCOPE_PATH), moved);
}
