/*
 * Reads and writes the bookmarks in the home folder, one line for each folder with an optional
 * name. Loading remembers the text of the file, to tell edits by others from its own saves, and
 * the lines that give no folder, which saving puts back in place. So load has to come before save,
 * or those lines would be lost.
 */
#include "window-and-dialogs/side-panes/bookmarks-file.h"

#include "base/kit.h"
#include "model-and-views/model/user-folders.h"
#include "util/zelk-utils.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

Ref<KorvanFile> folder_at(const char* location) {
  Ref<KorvanFile> file = korvan_file_get_for_uri(location);
  return file && korvan_file_is_directory(file) ? file : nullptr;
}

std::vector<Bookmark> default_bookmarks() {
  std::vector<Bookmark> bookmarks;
  for (const GUserDirectory which :
       {G_USER_DIRECTORY_DOCUMENTS, G_USER_DIRECTORY_DOWNLOAD, G_USER_DIRECTORY_MUSIC,
        G_USER_DIRECTORY_PICTURES, G_USER_DIRECTORY_VIDEOS}) {
    const char* location = g_get_user_special_dir(which);
    // The home folder is left out, since GLib can report it for a user folder that has none of its
    // own.
    if (const Ref<KorvanFile> folder = location ? folder_at(location) : nullptr;
        folder && !korvan_file_is_home(folder))
      bookmarks.push_back({folder, user_folder_label(which)});
  }
  return bookmarks;
}

// The first blank ends the location, and the trimmed rest is the name: a URI followed by " My
// files" gives the name "My files". Without a rest there is no name.
Bookmark parse_line(std::string_view line) {
  const std::string location(line.substr(0, line.find_first_of(" \t\v\f\r")));
  const std::string_view name = trimmed(line.substr(location.size()));
  return {folder_at(location.c_str()), name.empty() ? std::nullopt : OptionalText(name)};
}

std::string line_for(const Bookmark& bookmark) {
  std::string line = korvan_file_dup_uri(bookmark.folder);
  if (bookmark.name)
    line += ' ' + *bookmark.name;
  // A line break in a name would split the bookmark in two at the next load.
  std::ranges::replace(line, '\n', ' ');
  return line;
}

} // namespace

BookmarksFile::BookmarksFile(std::function<void()> edited)
    : filename_(join_path(zelk_get_homedir(), ".gtk-bookmarks")) {
  // The file's text is compared on each event, so a save made here, which has already updated
  // content_, is not reported as an edit.
  watch_ =
      MonitorWatch::file(korvan_vfs_path_new(filename_.c_str(), nullptr).get(),
                         [this, edited = std::move(edited)](KorvanVfsMonitorEvent, KorvanVfsPath*) {
                           if (read_file(filename_.c_str()) != content_)
                             edited();
                         });
}

std::vector<Bookmark> BookmarksFile::load() {
  foreign_lines_.clear();
  content_ = read_file(filename_.c_str());
  // errno must be read before another call can change it. A missing file is no error but leads to
  // the defaults; any other failure is kept, so that save leaves the unread file alone.
  read_error_ = content_ || errno == ENOENT ? 0 : errno;
  if (content_ || read_error_ != 0)
    return parse(content_.value_or(""));

  std::vector<Bookmark> bookmarks = default_bookmarks();
  // Stored at once, so that defaults the user removes later do not return. An existing but empty
  // file gives no bookmarks.
  save(bookmarks);
  return bookmarks;
}

std::vector<Bookmark> BookmarksFile::parse(std::string_view content) {
  std::vector<Bookmark> bookmarks;
  for (const std::string_view line : split(content, '\n')) {
    if (trimmed(line).empty())
      continue;
    // A line without a folder is kept under its number among the lines that are not blank. In A,
    // x, B, y, where x and y give no folder, x gets 1 + 0 = 1 and y gets 2 + 1 = 3.
    if (Bookmark bookmark = parse_line(trimmed(line)); bookmark.folder)
      bookmarks.push_back(std::move(bookmark));
    else
      foreign_lines_.emplace(bookmarks.size() + foreign_lines_.size(), line);
  }
  return bookmarks;
}

std::string BookmarksFile::compose(const std::vector<Bookmark>& bookmarks) const {
  Strings lines;
  std::ranges::transform(bookmarks, std::back_inserter(lines), line_for);
  // If bookmarks have gone since loading, a number can lie past the end, and the line then goes
  // last.
  for (const auto& [number, line] : foreign_lines_)
    lines.insert(std::next(lines.begin(), static_cast<ptrdiff_t>(std::min(number, lines.size()))),
                 line);
  // The empty last entry makes the text end in a line break.
  lines.emplace_back();
  return join(lines, "\n");
}

void BookmarksFile::save(const std::vector<Bookmark>& bookmarks) {
  using Stage = ReplaceFailure::Stage;
  std::string content = compose(bookmarks);
  const auto failure =
      read_error_ != 0 ? ReplaceFailure{Stage::write, read_error_}
                       : try_replace_file(filename_.c_str(), content, {.mode = S_IRUSR | S_IWUSR});
  // After a failure content_ keeps the text last known to be in the file.
  if (!failure)
    content_ = std::move(content);
  else if (failure->stage == Stage::open)
    g_warning("Failed to open `%s' for writing: %s",
              (failure->written.empty() ? filename_ : failure->written).c_str(),
              g_strerror(failure->code));
  else
    g_warning("Failed to write `%s': %s", filename_.c_str(), g_strerror(failure->code));
}
