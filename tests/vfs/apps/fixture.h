// korvan-vfs in a home whose applications are the only ones for the made-up types.
#pragma once

#include "support/vfs-test.h"
#include "vfs/apps/korvan-vfs-mime-application.h"
#include "vfs/mime/korvan-vfs-mime-database.h"

struct MadeUpTypes {
  MadeUpTypes() {
    make_file(in_sandbox("share/mime/globs"), "application/x-up:*.up\nmade/other:*.other\n");
    make_file(in_sandbox("share/mime/subclasses"), "made/child application/x-up\n");
    make_file(in_sandbox("share/mime/aliases"), "made/alias made/child\n");
    // Takes the place of the system's data folders, so that the applications there are not
    // offered.
    g_setenv("XDG_DATA_DIRS", in_sandbox("share").c_str(), true);
  }
};

// MadeUpTypes comes first among the bases so that its files and XDG_DATA_DIRS are in place before
// VfsTest is constructed.
class AppsTest : MadeUpTypes, public VfsTest {
protected:
  static std::string user_file(const std::string& name) {
    return in_home(".local/share/applications/" + name);
  }

  static void install(const std::string& name, const std::string& keys) {
    make_file(user_file(name), "[Desktop Entry]\nName=App\n" + keys);
  }

  static std::vector<Strings> wait_for_runs(const RecordingProgram& program, size_t count) {
    // A failed wait is noted but does not end the test, so fewer runs than asked for may be
    // returned.
    EXPECT_TRUE(run_until([&] { return program.runs().size() >= count; }));
    return program.runs();
  }
};
