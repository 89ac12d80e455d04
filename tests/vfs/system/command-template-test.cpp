#include "support/test.h"
#include "vfs/system/command-template.h"

namespace {

const Strings hostile_names = {
    "plain",          "two  words",        "a;touch hit;.txt", "$(touch hit)",   "`touch hit`",
    "';touch hit;'",  "\";touch hit;\"",   "x\ntouch hit\ny",  "\\';touch hit;", "ends in \\",
    "$HOME ${HOME}*", "%f #) (touch hit)", "\\\"\\`\\$\\\\",
};

std::string expand(std::string_view command, CommandReader reader, const Strings& names) {
  return expand_command_template(command, reader, [&](char) { return names; }).value_or("");
}

Strings argv_of(std::string_view command, CommandReader reader, const Strings& names) {
  const std::string text = expand(command, reader, names);
  if (reader == CommandReader::shell)
    return {"/bin/sh", "-c", text};
  Owned<char*> argv;
  g_shell_parse_argv(text.c_str(), nullptr, out(argv), nullptr);
  return copy_strings(argv.get());
}

// The stand-in prints each of its arguments in brackets.
std::string output_of(std::string_view command, CommandReader reader, const Strings& names) {
  make_file(in_sandbox("bin/show"), "#!/bin/sh\nprintf '[%s]' \"$@\"\n", 0755);
  make_file(in_sandbox("bin/terminal"), "#!/bin/sh\nexec sh -c \"${2:-${1#*=}}\"\n", 0755);
  const Outcome outcome = run_command(argv_of(command, reader, names), in_home().c_str());
  EXPECT_FALSE(exists("hit")) << expand(command, reader, names);
  remove_tree("hit");
  return outcome.output;
}

// In `expected`, '@' stands for the name.
struct Case {
  const char* command;
  const char* expected = "[@]";
};

void expect_names_arrive(CommandReader reader, std::initializer_list<Case> cases) {
  for (const Case& each : cases)
    for (const std::string& name : hostile_names)
      EXPECT_EQ(output_of(each.command, reader, {name}), replace_all(each.expected, "@", name))
          << each.command << " became " << expand(each.command, reader, {name});
}

TEST(CommandTemplate, NamesArriveAsDataInAnyQuotesAndInNestedScripts) {
  for (const CommandReader reader : {CommandReader::splitter, CommandReader::shell})
    expect_names_arrive(reader, {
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
                                    {"terminal -e \"show %f\""},
                                    {"terminal --command='show %f'"},
                                });
}

TEST(CommandTemplate, NamesArriveAsDataInTheShellsOwnConstructs) {
  expect_names_arrive(CommandReader::shell, {
                                                {"show \"$(show %f)\"", "[[@]]"},
                                                {"show \"$(show \"%f\") %f\"", "[[@] @]"},
                                                {"show \"`show %f`\"", "[[@]]"},
                                                {"x=`show \"%f\"`; show \"$x\"", "[[@]]"},
                                                {"(show '%f'); sh -c :; show \"%f\"", "[@][@]"},
                                                {"eval show %f"},
                                                {"show \"$%f\"", "[$@]"},
                                                {"bash -c 'show \\$%f'", "[$@]"},
                                            });
}

TEST(CommandTemplate, SeveralNamesStaySeparateWords) {
  for (const char* command : {"show %F", "show \"%F\"", "show '%F'", "sh -c 'show \"%F\"'"})
    EXPECT_EQ(output_of(command, CommandReader::shell, {"a b", "c'd"}), "[a b][c'd]") << command;
}

TEST(CommandTemplate, VariablesAreExpandedOnlyInTheTemplate) {
  g_setenv("MY_DIR", "/opt", true);
  const auto name = [](char) { return Strings{"$MY_DIR\\"}; };
  EXPECT_EQ(expand_command_template("$MY_DIR/a ${MY_DIR}b $UNSET\\$MY_DIR $ ${ %f 100%% %",
                                    CommandReader::splitter, name, true),
            "/opt/a /optb $MY_DIR $ ${ '$MY_DIR\\' 100% %");
  EXPECT_EQ(expand("$MY_DIR\\ %q", CommandReader::splitter, {}), "$MY_DIR\\ ");
}

} // namespace
