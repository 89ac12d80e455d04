// What tests of the file model, and of everything above it, start from.
#pragma once

#include "model-and-views/model/file-set.h"
#include "model-and-views/model/korvan-list-model.h"
#include "support/display.h"
#include "support/test.h"
#include "support/vfs-library.h"

// Starts up as the program does: install folders, tools, toolkit, icons, value transformations and
// korvan-vfs. It registers no plug-ins. Later calls do nothing.
void start_model();

class ModelTest : public testing::Test {
protected:
  ModelTest() { start_model(); }
};

// For tests in which permissions count.
class UnprivilegedModelTest : public testing::Test {
protected:
  UnprivilegedModelTest() {
    become_unprivileged();
    start_model();
  }
};

// A name is a URI, absolute, or relative to the home. The file must exist.
Ref<KorvanFile> file_at(std::string_view name);

// Of an existing folder, sorted by name.
Ref<KorvanListModel> list_model_of(std::string_view folder);

Strings display_names(ListView<KorvanFile> files);
Strings display_names(const FileSet& files);
// One text column of a flat tree model, top to bottom.
Strings column_texts(gpointer model, int column = KORVAN_COLUMN_NAME);

// Counts the emissions of a signal for as long as it lives.
class SignalCount {
public:
  SignalCount(gpointer emitter, const char* signal)
      : connection_(connect_signal(emitter, signal, [this] { ++count_; })) {}
  SignalCount(const SignalCount&) = delete;
  SignalCount& operator=(const SignalCount&) = delete;

  int operator()() const { return count_; }

private:
  int count_ = 0;
  Connection connection_;
};
