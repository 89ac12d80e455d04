/*
 * Checks replace_file and read_file against real files: links, modes, a failing write and a pipe.
 * Each test builds its files with the helpers from support/test.h and then looks at what is left
 * on disk. The failing write comes from a limit on file size that lasts for one scope.
 */
#include "support/test.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace {

// Writes beyond this size fail, as they would on a full disk.
auto limit_file_size(rlim_t bytes) {
  // By default this signal ends the process. Ignored, it lets the write fail with an error
  // instead.
  std::signal(SIGXFSZ, SIG_IGN);
  const auto set_limit = [](rlim_t limit) {
    // Only the soft limit is lowered, since an unprivileged process couldn't raise a lowered hard
    // limit again.
    const rlimit limits{limit, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limits);
  };
  set_limit(bytes);
  return ScopeExit([=] { set_limit(RLIM_INFINITY); });
}

TEST(ReplaceFile, KeepsTheLinkAndTheMode) {
  const std::string real = make_file("real/settings", "old", 0640);
  const std::string link = make_link("settings", "real/settings");
  ASSERT_TRUE(replace_file(link.c_str(), "new", nullptr));

  struct stat status {};
  stat(real.c_str(), &status);
  EXPECT_EQ(status.st_mode & ALLPERMS, 0640);
  EXPECT_EQ(content_of(real), "new");
  EXPECT_TRUE(g_file_test(link.c_str(), G_FILE_TEST_IS_SYMLINK));
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldContentAndNothingElse) {
  // Root may write into a 0555 folder, which would make both rounds the same.
  become_unprivileged();
  for (const mode_t folder_mode : {0755, 0555}) {
    const std::string folder = make_folder(std::to_string(folder_mode));
    const std::string file = make_file(folder + "/entry", "old");
    // Comes after the file is made, as a read-only folder takes no new entries.
    chmod(folder.c_str(), folder_mode);
    {
      // "far too long" has 12 bytes and hits the limit of 5.
      const auto full_disk = limit_file_size(5);
      EXPECT_FALSE(replace_file(file.c_str(), "far too long", nullptr, {.as_edit = true}));
    }
    EXPECT_EQ(content_of(file), "old");
    EXPECT_THAT(names_in(folder), ElementsAre("entry"));

    EXPECT_TRUE(replace_file(file.c_str(), "ok", nullptr, {.as_edit = true}));
    EXPECT_EQ(content_of(file), "ok");
  }
}

TEST(ReadFile, AFifoFailsInsteadOfBlocking) {
  mkfifo(in_home("pipe").c_str(), 0600);
  Error error;
  EXPECT_FALSE(read_file(in_home("pipe").c_str(), error.out()));
  EXPECT_TRUE(error.matches(G_FILE_ERROR_INVAL));
}

} // namespace
