// The ".trashinfo" records.
#include "base/kit.h"
#include "util/zelk-utils.h"
#include "vfs/io/korvan-vfs-trash-ops.h"
#include "vfs/system/korvan-vfs-util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

constexpr unsigned home_trash_id = 0;
constexpr const char* record_group = "Trash Info";
constexpr std::string_view record_suffix = ".trashinfo";
// The suffix a name gets at the highest 32-bit counter, so that numbering a cut name never makes
// its record's name too long.
constexpr std::string_view longest_counter = "$4294967295";
constexpr std::string_view file_scheme = "file://";

std::string info_dir(unsigned trash_id) {
  return join_path(_korvan_vfs_trash_get_trash_dir(trash_id, nullptr).value_or(""), "info");
}

std::string record_file(const TrashLocation& location) {
  return join_path(info_dir(location.trash_id), location.entry_name).append(record_suffix);
}

// A very long name is cut, between two characters, to leave room in the record's own name.
std::string entry_stem(std::string name) {
  // With a NAME_MAX of 255 this is 255 - 10 - 11 = 234 bytes.
  constexpr size_t limit = NAME_MAX - record_suffix.size() - longest_counter.size();
  if (name.size() > limit) {
    // Finds the last character that starts at or before byte 234 and cuts in front of it. A
    // three-byte character starting at byte 233 is dropped whole, leaving 233 bytes. Without a
    // usable character start the cut falls at the limit itself.
    const char* cut = g_utf8_find_prev_char(name.data(), &name[limit + 1]);
    name.resize(cut && cut > name.data() ? cut - name.data() : limit);
  }
  return name;
}

// An object without a record, left by a crash or another program, still holds its name.
Descriptor create_record(const TrashLocation& location) {
  struct stat status {};
  // The name is looked up with lstat, so a dangling link in "files" counts as taken too. EEXIST is
  // the same code that O_EXCL gives for an existing record, so the caller's loop handles both
  // clashes alike.
  if (lstat(join_path(_korvan_vfs_trash_files_dir(), location.entry_name).c_str(), &status) == 0) {
    errno = EEXIST;
    return {};
  }
  return Descriptor(open(record_file(location).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         S_IRUSR | S_IWUSR));
}

// The date is the record's own, so that it agrees with the clock of a file server.
bool write_record(Descriptor record, KorvanVfsPath* source) {
  struct stat status {};
  if (fstat(record.get(), &status) != 0)
    return false;
  tm local{};
  // Room for a year of eleven characters, the 15 that follow it and the terminator.
  char date[sizeof "-2147483648-12-31T23:59:59"];
  strftime(date, sizeof date, "%FT%T", localtime_r(&status.st_mtime, &local));

  const std::string path = korvan_vfs_path_dup_uri(source).substr(file_scheme.size());
  // The result of closing counts as well, since some file systems report a failed write only then.
  return write_all(record.get(),
                   format_text("[Trash Info]\nPath=%s\nDeletionDate=%s\n", path.c_str(), date)) &&
         record.close();
}

std::nullopt_t fail_to_write(const TrashLocation& location, GError** error) {
  g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_IO, _("Failed to open \"%s\" for writing"),
              display_file_name(record_file(location)).c_str());
  return std::nullopt;
}

OptionalText read_value(GKeyFile* record, const char* key, GError** error) {
  return take_optional_text(g_key_file_get_value(record, record_group, key, error));
}

// A relative path is taken within the top folder, so it must neither climb out of it nor name the
// folder itself, which a restore would offer to replace. Nor may an absolute one name the root.
bool names_a_place_below(std::string_view path) {
  // Depth is checked at each name, not just at the end: "a/../../b" falls to -1 at the second ".."
  // and is refused although it would end at 0. "a/.." ends at 0 and is refused too, while "a/b/.."
  // ends at 1 and passes.
  int depth = 0;
  for (const std::string_view name : split(path, '/')) {
    if (name.empty() || name == ".")
      continue;
    depth += name == ".." ? -1 : 1;
    if (depth < 0)
      return false;
  }
  return depth > 0;
}

OptionalText read_original_path(GKeyFile* record, const TrashLocation& location, GError** error) {
  const OptionalText escaped = read_value(record, "Path", error);
  OptionalText path = _korvan_vfs_uri_unescape(c_str(escaped), -1, "/", error);
  // Checked after unescaping, so that a ".." written as "%2e%2e" is counted as one.
  if (path && !names_a_place_below(*path)) {
    g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_INVAL,
                _("The trash record \"%s\" does not give a valid original path"),
                display_file_name(record_file(location)).c_str());
    return std::nullopt;
  }
  if (path && !path->starts_with('/'))
    path = join_path(_korvan_vfs_trash_get_top_dir(location.trash_id, nullptr).value_or(""), *path);
  // For something inside a trashed folder the record gives only the folder's path: with
  // "/home/a/docs" recorded and "sub/x" as the relative path, the result is "/home/a/docs/sub/x".
  if (path && !location.relative_path.empty())
    path = join_path(*path, location.relative_path);
  return path;
}

// Words the current errno. Always false.
bool fail_to_forget(const std::string& file, GError** error) {
  const int code = errno;
  // An error already set by an earlier failure is dropped, as a GError must not be set twice; the
  // last failure is the one reported.
  g_clear_error(error);
  return _korvan_vfs_set_error_with_errno(error, code, _("Failed to remove \"%s\""),
                                          display_file_name(file).c_str());
}

bool store(OptionalText value, std::string& destination) {
  if (value)
    destination = std::move(*value);
  return value.has_value();
}

} // namespace

// Creating the record reserves the entry's name, so the record is made before the object is moved.
// The location returned tells the caller which name it got.
std::optional<TrashLocation> _korvan_vfs_trash_new_info(KorvanVfsPath* source, GError** error) {
  const std::string stem = entry_stem(korvan_vfs_path_get_name(source));
  TrashLocation location{0, stem, {}};

  // Without its folder every record fails, and the names taken in "files" would hide why.
  if (!zelk_mkdirhier(info_dir(location.trash_id).c_str(), S_IRWXU, error))
    return std::nullopt;
  Descriptor record = create_record(location);
  // Goes on only while the name is taken: "notes", then "notes$1", "notes$2". Any other errno ends
  // the loop at once and is reported as a failure.
  for (unsigned number = 1; !record && errno == EEXIST; ++number) {
    location.entry_name = format_text("%s$%u", stem.c_str(), number);
    record = create_record(location);
  }
  if (!record)
    return fail_to_write(location, error);

  if (write_record(std::move(record), source))
    return location;
  // A half-written record would keep the name taken, so it is removed before failing.
  _korvan_vfs_trash_remove_info(location);
  return fail_to_write(location, error);
}

// Either output may be null and is then not read. The path is stored before the date is looked up,
// so on failure original_path may already have been changed.
bool _korvan_vfs_trash_read_info(KorvanVfsPath* path, std::string* original_path,
                                 std::string* deletion_date, GError** error) {
  const auto location = _korvan_vfs_trash_path_parse(path, error);
  if (!location || !_korvan_vfs_trash_get_trash_dir(location->trash_id, error))
    return false;

  const OptionalText text = read_file(record_file(*location).c_str(), error);
  const Owned<GKeyFile> record = own(g_key_file_new());
  return text &&
         g_key_file_load_from_data(record.get(), text->data(), text->size(), G_KEY_FILE_NONE,
                                   error) &&
         (!original_path ||
          store(read_original_path(record.get(), *location, error), *original_path)) &&
         (!deletion_date || store(read_value(record.get(), "DeletionDate", error), *deletion_date));
}

bool _korvan_vfs_trash_remove_info(const TrashLocation& location) {
  // A record that is already missing counts as removed.
  return unlink(record_file(location).c_str()) == 0 || errno == ENOENT;
}

// Takes each name with its inode number, so that a record made later under the same name can be
// told apart. The result is empty if the folder cannot be opened; what is not listed is never
// forgotten by _korvan_vfs_trash_forget_stale_records.
TrashRecords _korvan_vfs_trash_list_records() {
  TrashRecords listed;
  const Owned<DIR> records = own(opendir(info_dir(home_trash_id).c_str()));
  while (const dirent* record = records ? next_entry(records.get()) : nullptr)
    listed.emplace(record->d_name, record->d_ino);
  return listed;
}

// Keeps an entry's record from being forgotten as stale. Entries of other trashes are ignored,
// since the list covers the home trash alone and the same name there would be another object's.
void _korvan_vfs_trash_unlist_record(TrashRecords& records, KorvanVfsPath* entry) {
  const auto location =
      is_trash_entry(entry) ? _korvan_vfs_trash_path_parse(entry, nullptr) : std::nullopt;
  if (location && location->trash_id == home_trash_id)
    records.erase(location->entry_name + std::string(record_suffix));
}

// Removes home trash records whose object is gone, but only those in a list taken earlier. A
// record written since then may belong to an object that is still on its way into "files".
bool _korvan_vfs_trash_forget_stale_records(const TrashRecords& written_before, GError** error) {
  const std::string folder = info_dir(home_trash_id);
  const Owned<DIR> records = own(opendir(folder.c_str()));
  if (!records)
    return errno == ENOENT || fail_to_forget(folder, error);

  bool forgotten = true;
  while (const dirent* record = next_entry(records.get())) {
    const std::string_view name = record->d_name;
    const auto listed = written_before.find(name);
    // A name that is listed but shows another inode number is a new record in the old one's place,
    // and is kept.
    if (!name.ends_with(record_suffix) || listed == written_before.end() ||
        listed->second != record->d_ino)
      continue;
    const std::string object = join_path(_korvan_vfs_trash_files_dir(),
                                         name.substr(0, name.size() - record_suffix.size()));
    struct stat status {};
    // Only ENOENT proves that the object is gone; after any other lstat failure the record stays.
    // A record that vanished before unlinkat is no failure either, and a real one does not stop
    // the loop.
    if (lstat(object.c_str(), &status) != 0 && errno == ENOENT &&
        unlinkat(dirfd(records.get()), record->d_name, 0) != 0 && errno != ENOENT)
      forgotten = fail_to_forget(join_path(folder, name), error);
  }
  // The errno tested here is that of the last next_entry call, which tells the end of the folder
  // from a failed listing. A failed listing replaces the error of any single record.
  return (errno == 0 || fail_to_forget(folder, error)) && forgotten;
}
