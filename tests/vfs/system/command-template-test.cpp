/*
 * Expands command templates with file names that try to break out of their quoting, and runs the
 * results for real. A name has to arrive as plain data, whether the expanded text is split into
 * words by GLib or read by a shell. expand() makes the text, argv_of() turns it into arguments for
 * the chosen reader, and output_of() runs them and looks for traces of a name that was executed.
 * Two small scripts from the fixture, show and terminal, make the received arguments visible.
 */
#include "support/test.h"
#include "vfs/system/command-template.h"

namespace {

// A name that escapes its quotes runs "touch hit" and leaves a file behind, which output_of()
// looks for. Those without that command, such as "$HOME ${HOME}*", would betray an unwanted
// expansion by arriving changed.
const Strings hostile_names = {
    "plain",          "two  words",        "a;touch hit;.txt", "$(touch hit)",     "`touch hit`",
    "';touch hit;'",  "\";touch hit;\"",   "x\ntouch hit\ny",  "\\';touch hit;",   "ends in \\",
    "$HOME ${HOME}*", "%f #) (touch hit)", "\\\"\\`\\$\\\\",   "}\\';touch hit;#",
};

// The letter of the field is ignored, so %f, %F and %n receive the same names here. A template
// that is refused becomes an empty text, which a shell runs without printing anything.
std::string expand(std::string_view command, CommandReader reader, const Strings& names) {
  return expand_command_template(command, reader, [&](char) { return names; }).value_or("");
}

Strings argv_of(std::string_view command, CommandReader reader, const Strings& names) {
  const std::string text = expand(command, reader, names);
  // The shell gets the text as one argument and parses it itself. The splitter knows quotes but no
  // substitutions or separators, so the same template has to hold under two different sets of
  // rules.
  if (reader == CommandReader::shell)
    return {"/bin/sh", "-c", text};
  Owned<char*> argv;
  g_shell_parse_argv(text.c_str(), nullptr, out(argv), nullptr);
  return copy_strings(argv.get());
}

std::string output_of(std::string_view command, CommandReader reader, const Strings& names) {
  Owned<char> output;
  // The command runs in the home folder, so a stray "touch hit" puts its file exactly where the
  // check below looks. Complaints on stderr are dropped, since some cases are meant to fail in the
  // shell.
  EXPECT_TRUE(g_spawn_sync(in_home().c_str(), to_strv(argv_of(command, reader, names)).get(),
                           nullptr, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL),
                           nullptr, nullptr, out(output), nullptr, nullptr, nullptr));
  // remove() has to fail, because success would mean that the file was there. It also clears away
  // a hit, so that one bad case does not make the following ones fail.
  EXPECT_NE(remove(in_home("hit").c_str()), 0) << expand(command, reader, names);
  return or_empty(output.get());
}

class CommandTemplate : public testing::Test {
protected:
  CommandTemplate() {
    // printf repeats its format for each argument, so the brackets show where one argument ends
    // and the next begins: "a b" as one word prints [a b], as two words [a][b].
    make_file(in_sandbox("bin/show"), "#!/bin/sh\nprintf '[%s]' \"$@\"\n", 0755);
    // Stands in for a terminal that takes its command in either style: the second argument after
    // -e, or otherwise what follows the first '=' in --command=... .
    make_file(in_sandbox("bin/terminal"), "#!/bin/sh\nexec sh -c \"${2:-${1#*=}}\"\n", 0755);
  }
};

// In `expected`, '@' stands for the name.
struct Case {
  const char* command;
  const char* expected = "[@]";
};

// Runs each template with each name separately, so a failure message can show the one expansion
// that went wrong.
void expect_names_arrive(CommandReader reader, std::initializer_list<Case> cases) {
  for (const Case& each : cases)
    for (const std::string& name : hostile_names)
      EXPECT_EQ(output_of(each.command, reader, {name}), replace_all(each.expected, "@", name))
          << each.command << " became " << expand(each.command, reader, {name});
}

TEST_F(CommandTemplate, NamesArriveAsDataInAnyQuotesAndInNestedScripts) {
  // Quotes around a field belong to the template and must not reach the program, but "\%f" inside
  // double quotes keeps its backslash, as a shell would. In "sh ../bin/show -scale %f" the word
  // -scale contains a c, yet it comes after the script and so does not announce a command string.
  for (const CommandReader reader : {CommandReader::splitter, CommandReader::shell})
    expect_names_arrive(reader,
                        {
                            {"show %f"},
                            {"show \"%f\""},
                            {"show '%f'"},
                            {"show \\%f"},
                            {"show \"\\%f\"", "[\\@]"},
                            {"show \"it's %f\" 'and \"%f'", "[it's @][and \"@]"},
                            {"show -c \"%f\" -e '%f'", "[-c][@][-e][@]"},
                            {"show x # %f", "[x]"},
                            {"sh -c 'show %f'"},
                            {"sh -c 'show \"%f\"'"},
                            {"env /bin/sh -ec \"show '%f'\""},
                            {"sh -c 'show \"$1\"' sh %f"},
                            {"sh -c 'show \"$1\"' sh \"%f\""},
                            {"sh -c \"sh -c 'show %f'\""},
                            {"bash -c -o pipefail +x 'show %f'"},
                            {"find . -maxdepth 0 -exec sh -c : ';' -exec sh -ec 'show %f' ';'"},
                            {"sh ../bin/show -scale %f", "[-scale][@]"},
                            {"terminal -e \"show %f\""},
                            {"terminal --command='show %f'"},
                        });
}

TEST_F(CommandTemplate, NamesArriveAsDataInTheShellsOwnConstructs) {
  // Here the depth of parsing varies: eval reads its words a second time, and a substitution
  // starts a fresh context inside double quotes. In show "$(show %f)" the inner call prints [@]
  // and the outer one wraps it as [[@]]. With x=%f/y, the pattern "%f" has to match the name
  // literally, which leaves /y. These names are not numbers, so the bare arithmetic case must
  // print nothing.
  expect_names_arrive(CommandReader::shell,
                      {
                          {"show \"$(show %f)\"", "[[@]]"},
                          {"show \"$(show \"%f\") %f\"", "[[@] @]"},
                          {"show \"`show %f`\"", "[[@]]"},
                          {"x=`show \"%f\"`; show \"$x\"", "[[@]]"},
                          {"(show '%f'); sh -c :; show \"%f\"", "[@][@]"},
                          {"eval show %f"},
                          {"if :; then X=1 eval eval show %f; fi"},
                          {"eval sh -c \"'show %f'\""},
                          {"f() { eval show %f; }; case a in (a) eval show %f; f;; esac", "[@][@]"},
                          {"trap 'show %f' EXIT"},
                          {"show \"${unset:-%f}\" \"%f\"", "[@][@]"},
                          {"show \"${unset:-\"%f\"}\" %f", "[@][@]"},
                          {"x=%f/y; bash -c 'show \"${1#\"%f\"}\"' sh \"$x\"", "[/y]"},
                          {"x=1; show \"$x%f\"", "[1@]"},
                          {"show \"$(case a in b) ;; a) show %f;; esac) %f\"", "[[@] @]"},
                          {"bash -c \"show \\$'a\\\\'%f\\\\tb' %f\"", "[a'@\tb][@]"},
                          {"show $((1 + $(show %f >/dev/null; echo 1))) %f", "[2][@]"},
                          {"show $((1 | %f))", ""},
                          {"show \"$%f\"", "[$@]"},
                          {"bash -c 'show \\$%f'", "[$@]"},
                      });
}

TEST_F(CommandTemplate, ArithmeticTakesANameThatIsANumber) {
  EXPECT_EQ(output_of("show $((%n + 1))", CommandReader::shell, {"41"}), "[42]");
}

TEST_F(CommandTemplate, SeveralNamesStaySeparateWords) {
  // Quotes around %F would normally glue everything into one word, but the two names still have to
  // come out as two arguments.
  for (const char* command : {"show %F", "show \"%F\"", "show '%F'", "sh -c 'show \"%F\"'"})
    EXPECT_EQ(output_of(command, CommandReader::shell, {"a b", "c'd"}), "[a b][c'd]") << command;
}

TEST_F(CommandTemplate, VariablesAreExpandedOnlyInTheTemplate) {
  g_setenv("MY_DIR", "/opt", true);
  const auto name = [](char) { return Strings{"$MY_DIR\\"}; };
  EXPECT_EQ(expand_command_template("$MY_DIR/a ${MY_DIR}b $UNSET\\$MY_DIR $ ${ %f 100%% %",
                                    CommandReader::splitter, name, true),
            "/opt/a /optb $MY_DIR $ ${ '$MY_DIR'\\\\'' 100% %");
  // Without the last argument variables are left for the reader, and a field for which there are
  // no names disappears.
  EXPECT_EQ(expand("$MY_DIR\\ %q", CommandReader::splitter, {}), "$MY_DIR\\ ");
}

} // namespace
