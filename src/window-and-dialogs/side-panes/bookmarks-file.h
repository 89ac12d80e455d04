// BookmarksFile: ".gtk-bookmarks", which the toolkit's file chooser and other programs share.
#pragma once

#include "model-and-views/model/korvan-file.h"
#include "vfs/monitor/monitor-watch.h"

#include <functional>
#include <map>

struct Bookmark {
  Ref<KorvanFile> folder;
  OptionalText name;
};

class BookmarksFile {
public:
  // `edited` is called whenever somebody else has changed the file.
  explicit BookmarksFile(std::function<void()> edited);

  // A file that does not exist is first written with the user's special folders.
  std::vector<Bookmark> load();
  void save(const std::vector<Bookmark>& bookmarks);

private:
  std::vector<Bookmark> parse(std::string_view content);
  std::string compose(const std::vector<Bookmark>& bookmarks) const;

  std::string filename_;
  // As last read or written. The content tells our own write from an edit, as no flag could.
  OptionalText content_;
  // Why a file that exists could not be read, in which case it must not be replaced either.
  int read_error_ = 0;
  // By line number: what names no folder here and now, such as a server or an absent disk.
  std::map<size_t, std::string> foreign_lines_;
  MonitorWatch watch_;
};
