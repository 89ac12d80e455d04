/*
 * Follows a command from its desktop-style text to a running process. The first tests look at the
 * argument list made from field codes, without running it. The later ones start small scripts that
 * write what they see, such as environment, file limit, arguments or niceness, into the home
 * folder, where the test reads it. Launches that do not wait are followed by run_until() on that
 * file.
 */
#include "support/display.h"
#include "support/vfs-test.h"
#include "vfs/system/korvan-vfs-exec.h"
#include "vfs/system/korvan-vfs-internal-command.h"

#include <sys/resource.h>

namespace {

using FieldCodes = VfsTest;

// The icon and the application name feed %i and %c. The null after them leaves %k with nothing to
// insert.
std::optional<Strings> parse(const char* command, const Strings& names, GError** error = nullptr) {
  return korvan_vfs_exec_parse(command, false, paths_of(names), "icon", "My App", nullptr, false,
                               error);
}

TEST_F(FieldCodes, ExpandAgainstThePaths) {
  // The lower-case codes use the first path and the upper-case ones use them all. %D yields two
  // folders for three paths: /d for "/d/a b" and "/" for "/c", since the root has no parent. %i
  // grows into two arguments, while %k and the unknown %z leave none.
  const std::pair<const char*, Strings> cases[] = {
      {"x %f", {"x", "/d/a b"}},
      {"x %F", {"x", "/d/a b", "/", "/c"}},
      {"x %u", {"x", "file:///d/a%20b"}},
      {"x %U", {"x", "file:///d/a%20b", "file:///", "file:///c"}},
      {"x %d %D", {"x", "/d", "/d", "/"}},
      {"x %n %N", {"x", "a b", "a b", "/", "c"}},
      {"x %i %c %k %z", {"x", "--icon", "icon", "My App"}},
  };
  for (const auto& [command, argv] : cases)
    EXPECT_EQ(parse(command, {"/d/a b", "/", "/c"}), argv);
  // With no paths the fields vanish altogether instead of leaving empty arguments.
  EXPECT_EQ(parse("x %f %U", {}), Strings{"x"});
  // A program cannot open a trash URI as a file, so %f hands over the real location.
  EXPECT_EQ(parse("x %f", {"trash:///0-a"}),
            Strings({"x", join_path(g_get_user_data_dir(), "Trash/files/a")}));
}

TEST_F(FieldCodes, FailWithTheReason) {
  Error error;
  // The root of the trash has no single real file behind it, so there is nothing that %f could
  // become.
  EXPECT_EQ(parse("x %f", {"trash:///"}, error.out()), std::nullopt);
  EXPECT_THAT(error.message(), HasSubstr("valid resource in the trash"));
  EXPECT_EQ(parse("x 'open", {}, error.out()), std::nullopt);
  EXPECT_TRUE(error.matches(G_SHELL_ERROR, G_SHELL_ERROR_BAD_QUOTING));
}

TEST_F(FieldCodes, AnEntryThatNeedsATerminalGetsOneOrFails) {
  // The search path is cut down to the sandbox, so a terminal installed on the machine cannot be
  // found and the first attempt has to fail.
  g_setenv("PATH", in_sandbox("bin").c_str(), true);
  Error error;
  const auto in_terminal = [&] {
    return korvan_vfs_exec_parse("top", false, {}, nullptr, nullptr, nullptr, true, error.out());
  };
  EXPECT_EQ(in_terminal(), std::nullopt);
  EXPECT_TRUE(error);

  const RecordingProgram terminal("xterm");
  EXPECT_EQ(in_terminal(), Strings({terminal.path(), "-e", "top"}));
}

TEST(Spawning, AProgramSeesOnlyTheTargetScreen) {
  start_toolkit();
  // The wrong DISPLAY has to be replaced by that of the target screen and the startup id removed,
  // while the unrelated variable passes through.
  const Strings environment = {"DISPLAY=:999", "DESKTOP_STARTUP_ID=1", "KEPT=1"};
  // The output goes to a temporary name and is then renamed, so the awaited file never appears
  // half written.
  ASSERT_TRUE(korvan_vfs_exec_on_screen(nullptr, in_home().c_str(),
                                        {"/bin/sh", "-c", "env >tmp && mv tmp env"}, &environment,
                                        G_SPAWN_DEFAULT, true, nullptr, nullptr));
  ASSERT_TRUE(run_until([] { return exists("env"); }));

  const std::string seen = content_of("env");
  EXPECT_THAT(seen, HasSubstr("DISPLAY=" + std::string(g_getenv("DISPLAY")) + ".0\n"));
  EXPECT_THAT(seen, HasSubstr("KEPT=1"));
  EXPECT_THAT(seen, Not(HasSubstr("STARTUP")));
}

// The library takes every descriptor that it may; what it launches must not find them all its own,
// since a program that uses select() cannot watch a descriptor above FD_SETSIZE.
TEST(Spawning, ALaunchedProgramGetsTheLimitOfOpenFilesThatThisOneStartedWith) {
  constexpr rlim_t usual_soft_limit = 1024;
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  // The soft limit has to have room to rise, or the test could not tell a restored limit from an
  // untouched one.
  if (limit.rlim_max <= usual_soft_limit)
    GTEST_SKIP() << "the hard limit of open files is too low to be raised to";
  limit.rlim_cur = usual_soft_limit;
  // This has to come before the library starts, since the limit in force at that moment is the one
  // that launched programs should get back.
  setrlimit(RLIMIT_NOFILE, &limit);
  const VfsLibrary library;
  start_toolkit();
  getrlimit(RLIMIT_NOFILE, &limit);
  // Inside this process the soft limit is now raised to the hard one, so the programs below would
  // inherit that if nothing put it back.
  EXPECT_EQ(limit.rlim_cur, limit.rlim_max);

  // The first argument names the file to write, which keeps the results of the two ways of
  // launching apart.
  const std::string recorder =
      make_file("record-limit",
                "#!/bin/sh\nulimit -Sn >\"$HOME/tmp\" && mv \"$HOME/tmp\" \"$HOME/$1\"\n", 0755);
  const std::string launcher =
      make_file("a.desktop", "[Desktop Entry]\nName=Record\nExec=" + recorder + " launched\n");
  const std::pair<const char*, std::function<bool()>> ways[] = {
      {"launched",
       [&] {
         return korvan_vfs_info_execute(info_of(launcher).get(), nullptr, {}, nullptr, nullptr);
       }},
      {"niced", [&] { return korvan_vfs_run_command_niced((recorder + " niced").c_str(), 5); }},
  };
  for (const auto& [name, launch] : ways) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(launch());
    ASSERT_TRUE(run_until([&] { return exists(name); }));
    EXPECT_EQ(content_of(name), std::to_string(usual_soft_limit) + "\n");
  }
}

// The install lies in a folder whose name a shell would trip over.
class Commands : public testing::Test {
protected:
  // The prefix contains a quote, a blank and a dollar sign, so a command line built without proper
  // quoting fails to find these programs.
  Commands() {
    g_setenv("SORBANEL_PREFIX", in_home("it's $here").c_str(), true);
    korvan_vfs_internal_commands_init({{"count_arguments", [](int argc, char**) { return argc; }}});
    for (const char* program : {"it's $here/bin/Sorbanel", "it's $here/libexec/helper"})
      make_file(program, "#!/bin/sh\necho \"${0##*/} $* $(nice)\" >\"$HOME/ran\"\n", 0755);
  }

  // Niceness adds up from that of this process and stops at 19: starting from 17, an amount of 5
  // gives 19, not 22.
  static std::string niced_by(int amount) {
    return std::to_string(std::min(getpriority(PRIO_PROCESS, 0) + amount, 19)) + "\n";
  }
};

TEST_F(Commands, InternalOnesAreKnownByTheirHyphenNames) {
  // The command returns its argument count, so 3 proves that it ran. The name with an underscore,
  // as registered, is not accepted and gives 1000.
  EXPECT_EQ(korvan_vfs_internal_command_run("count-arguments", 3, nullptr), 3);
  EXPECT_EQ(korvan_vfs_internal_command_run("count_arguments", 3, nullptr), 1000);

  // An internal command given to spawn is turned into a call of the main program with
  // --internal-command in front.
  EXPECT_TRUE(korvan_vfs_spawn_sync({"count-arguments", "a"}, G_SPAWN_DEFAULT));
  EXPECT_EQ(content_of("ran"), "Sorbanel --internal-command count-arguments a " + niced_by(0));
}

TEST_F(Commands, NicedOnesFindTheirProgramAndReportItsSuccess) {
  // The quotes around the a are gone in the recorded line, so the text is split by shell rules
  // before it is run.
  EXPECT_TRUE(korvan_vfs_run_command_niced("count-arguments 'a'", 5));
  EXPECT_EQ(content_of("ran"), "Sorbanel --internal-command count-arguments a " + niced_by(5));
  // The helper is named without a folder and found in libexec of the relocated prefix.
  EXPECT_TRUE(korvan_vfs_run_command_niced("helper b", 0));
  EXPECT_EQ(content_of("ran"), "helper b " + niced_by(0));

  EXPECT_TRUE(korvan_vfs_run_command_niced("/bin/true", 5));
  EXPECT_FALSE(korvan_vfs_run_command_niced("/bin/false", 5));
  EXPECT_FALSE(korvan_vfs_run_command_niced("true 2>/dev/null", 5));
}

} // namespace
