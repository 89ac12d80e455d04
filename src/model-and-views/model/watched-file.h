// WatchedFile: a reference to a file that also keeps the file in step with the disk.
#pragma once

#include "model-and-views/model/korvan-file.h"

class WatchedFile {
public:
  WatchedFile() = default;
  explicit WatchedFile(KorvanFile* file) : file_(share(file)) {
    if (file)
      korvan_file_watch(file);
  }
  WatchedFile(WatchedFile&&) noexcept = default;

  ~WatchedFile() {
    if (file_)
      korvan_file_unwatch(file_);
  }

  WatchedFile& operator=(WatchedFile&& other) noexcept {
    std::swap(file_, other.file_);
    return *this;
  }

  KorvanFile* get() const { return file_; }
  operator KorvanFile*() const { return file_; }

private:
  Ref<KorvanFile> file_;
};
