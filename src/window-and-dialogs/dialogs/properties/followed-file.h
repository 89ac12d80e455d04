// FollowedFile: the file that a widget shows, with the handler that keeps the widget up to date.
#pragma once

#include "base/properties.h"
#include "base/signal.h"
#include "model-and-views/model/korvan-file.h"

class FollowedFile {
public:
  static GParamSpec* property() {
    return g_param_spec_object("file", "file", "file", korvan_file_get_type(), param_readwrite);
  }

  // Calls `update` for a new file, and after each of its changes.
  void follow(KorvanFile* file, const auto& update) {
    if (file_ == file)
      return;
    release();
    if (!file)
      return;
    file_ = share(file);
    on_changed_ = connect_signal(file, "changed", update);
    update();
  }

  void release() {
    on_changed_.disconnect();
    file_.reset();
  }

  KorvanFile* get() const { return file_; }
  operator KorvanFile*() const { return file_; }

private:
  Ref<KorvanFile> file_;
  Connection on_changed_;
};
