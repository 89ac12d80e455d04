/*
 * Runs the built-in renamers on sample names through the same controls that a user would set.
 * check() takes a table of rows, makes a new renamer for each, applies the settings in their order
 * with set() and compares what the renamer makes of the text. The fixture's file is shared by the
 * rows of a test, which matters where dates are read from it. The last test looks at the entries
 * instead, to see which are marked as unusable.
 */
#include "support/controls.h"
#include "support/plugins.h"
#include "support/test.h"

#include <utime.h>

#include <clocale>

namespace {

// Controls are named by their labels, and set to what they should show.
using Settings = std::vector<std::pair<const char*, const char*>>;

// One row of a table: `text` is the name that goes in and `expected` the one that comes out.
// `index` is the file's place in the batch, counted from 0, which moves a number on.
struct Example {
  Settings settings;
  const char* text;
  const char* expected;
  guint index = 0;
};

// The value is empty because set() pushes a button whatever the value is. Each mention toggles it
// once.
constexpr std::pair regexp{"POSIX extended regular expression", ""};

class Renamers : public testing::Test {
protected:
  void SetUp() override {
    start_with_plugins();
    file = listed_file(make_file("file"));
  }

  // "#1" stands for the second combo box, where that has no label of its own.
  static void set(KorvanxRenamer* renamer, std::string_view label, const char* value) {
    // Combo boxes count from 0 in the order in which find_widgets() gives them, and a single digit
    // is read. at() throws when there are too few.
    if (label.starts_with('#'))
      return choose(find_widgets(renamer, GTK_TYPE_COMBO_BOX).at(label[1] - '0'), value);

    GtkWidget* widget = control(renamer, label);
    // A spin button is an entry too in GTK, so it has to be asked for first. g_ascii_strtod()
    // reads the number the same way in any locale.
    if (GTK_IS_SPIN_BUTTON(widget))
      gtk_spin_button_set_value(GTK_SPIN_BUTTON(widget), g_ascii_strtod(value, nullptr));
    else if (GTK_IS_ENTRY(widget))
      enter_text(widget, value);
    else if (GTK_IS_COMBO_BOX(widget))
      choose(widget, value);
    else
      push(widget);
  }

  void check(const char* kind, const std::vector<Example>& examples) const {
    for (const Example& example : examples) {
      // A new renamer for each row keeps one row's settings from leaking into the next.
      const Ref<KorvanxRenamer> renamer = builtin_renamer(kind);
      for (const auto& [label, value] : example.settings)
        set(renamer, label, value);
      EXPECT_EQ(
          korvanx_renamer_process(renamer, KORVANX_FILE_INFO(file), example.text, example.index),
          example.expected)
          << testing::PrintToString(example.settings);
    }
  }

  static bool is_marked(GtkWidget* entry) {
    // GTK sets this flag once a base colour has been put on the widget for its normal state;
    // without one the entry keeps the theme's background.
    return gtk_widget_get_modifier_style(entry)->color_flags[GTK_STATE_NORMAL] & GTK_RC_BASE;
  }

  Ref<KorvanFile> file;
};

constexpr const char* from_right = "From the back (right)";

TEST_F(Renamers, ChangeCase) {
  // In "Camelcase" a letter after a digit starts a word, hence "2Nd", but one after an underscore
  // or a hyphen does not, hence "A_b-c".
  check("Case",
        {
            {{}, "ÄB c", "äb c"},
            {{{"Convert to:", "UPPERCASE"}}, "äb c", "ÄB C"},
            {{{"Convert to:", "Camelcase"}}, "élan VITAL 2nd a_b-C", "Élan Vital 2Nd A_b-c"},
        });
}

TEST_F(Renamers, RemoveCharacters) {
  // Both ends count from the right, so the range runs from three characters before the end to the
  // end itself.
  const Settings last_three{{"Remove From Position:", "3"},
                            {"To Position:", "0"},
                            {"#0", from_right},
                            {"#1", from_right}};
  // Positions count characters, not bytes: "abcdéf" loses "déf", although that is four bytes. By
  // default the first character goes. A start beyond the name's beginning, or a start of 2 with
  // the default end, leaves the name alone.
  check("Remove", {
                      {{}, "äbc", "bc"},
                      {last_three, "abcdéf", "abc"},
                      {last_three, "ab", "ab"},
                      {{{"To Position:", "4294967295"}}, "abc", "abc"},
                      {{{"Remove From Position:", "2"}}, "abc", "abc"},
                  });
}

TEST_F(Renamers, InsertAndOverwrite) {
  // The modes in `more` are set before the text and the position.
  const auto with = [](const char* position, Settings more = {}) {
    more.insert(more.end(), {{"Text:", "äöü"}, {"At position:", position}});
    return more;
  };
  // Overwriting "abcdé" at 1 with three characters replaces "bcd" and keeps "é"; in "ab" it runs
  // past the end and the name grows. An insert position beyond the end changes nothing.
  check("Insert", {
                      {{}, "ab", "ab"},
                      {with("1"), "éb", "éäöüb"},
                      {with("3"), "ab", "ab"},
                      {with("0", {{"#0", from_right}}), "ab", "abäöü"},
                      {with("1", {{"#1", "Overwrite"}}), "ab", "aäöü"},
                      {with("1", {{"#1", "Overwrite"}}), "abcdé", "aäöüé"},
                  });
}

TEST_F(Renamers, Number) {
  constexpr std::pair letters{"Number Format:", "a, b, c, d, ..."};
  // "08" is read as decimal, so index 2 gives 8 + 2 = 10, padded to "010". Letters stop at z: a
  // huge index from "y" gives "z" and does not wrap round. From "B" index 2 gives "D", keeping the
  // upper case. A start that does not suit the format, such as "a1" or the default one with
  // letters, leaves the name alone.
  check("Number",
        {
            {{}, "x", "1. x"},
            {{{"Number Format:", "001, 002, 003, ..."}, {"Start With:", "08"}}, "x", "010. x", 2},
            {{{"Text Format:", "Old Name - Text - Number"}, {"Text:", "-"}}, "x", "x-1"},
            {{{"Text Format:", "Text - Number"}, {"Text:", "n"}}, "x", "n1"},
            {{{"Text Format:", "Number - Text"}, {"Text:", ""}}, "x", "1"},
            {{{"Start With:", "a1"}}, "x", "x"},
            {{letters}, "x", "x"},
            {{letters, {"Start With:", "y"}}, "x", "z. x", 4000000000},
            {{letters, {"Start With:", "B"}}, "x", "D. x", 2},
        });
}

TEST_F(Renamers, InsertDate) {
  // These are moments in September 2001 and January 2008, both far enough from the ends of their
  // months that no time zone changes the expected text.
  const utimbuf times{.actime = 1'000'000'000, .modtime = 1'200'000'000};
  utime(in_home("file").c_str(), &times);
  // Comes after utime(), since info read earlier would hold the old times.
  korvan_file_ensure_info(file);
  constexpr std::pair modified{"Insert time:", "Date Modified"};
  // %C is the century, which is 20 for both of the file's times and for the present alike.
  check("Date", {
                    {{modified, {"Format:", "%Y-%m "}}, "x", "2008-01 x"},
                    {{{"Insert time:", "Date Accessed"}, {"Format:", "%Y"}, {"#1", from_right}},
                     "é",
                     "é2001"},
                    {{modified, {"At position:", "2"}}, "x", "x"},
                    {{{"Format:", ""}}, "x", "x"},
                    {{{"Format:", "%C"}}, "x", "20x"},
                });
}

TEST_F(Renamers, SearchAndReplace) {
  const auto plain = [](const char* pattern, const char* replacement) {
    return Settings{{"Search For:", pattern}, {"Replace With:", replacement}};
  };
  const auto expression = [](const char* pattern, const char* replacement) {
    return Settings{regexp, {"Search For:", pattern}, {"Replace With:", replacement}};
  };
  // POSIX expressions follow the locale's encoding, so "é" counts as one character only under a
  // UTF-8 locale.
  setlocale(LC_ALL, "C.UTF-8");
  // A plain search takes "$1" literally and replaces each match from left to right, so "aaa"
  // becomes "xa". An expression replaces the first match. In its replacement "$$" gives a dollar
  // and a doubled backslash a single one; unknown references and groups without a match give
  // nothing, and a lone dollar at the end stays. An expression that does not compile leaves the
  // name alone.
  check("Replace", {
                       {plain("ä", "$1"), "Äbä", "$1b$1"},
                       {plain("aa", "x"), "aaa", "xa"},
                       {{{"Search For:", "a"}, {"Case Sensitive Search", ""}}, "Aa", "A"},
                       {{regexp}, "abc", "abc"},
                       {expression("(.*)-(.*)", "$2-\\1"), "a-b", "b-a"},
                       {expression("B", "[$`|$&|$']"), "abébé", "a[a|b|ébé]ébé"},
                       {expression("b", "$$\\\\$x$é$7$+$"), "abc", "a$\\$c"},
                       {expression("(x)?(b)", "<$1|$2|$+>"), "abc", "a<|b|b>c"},
                       {expression("(", "x"), "a(", "a("},
                   });

  setlocale(LC_ALL, "C");
  // Under the plain C locale "é" is no character, and "^." must not cut its two bytes apart.
  check("Replace", {{expression("^.", ""), "éa", "éa"}});
}

TEST_F(Renamers, MarkUnusableSettings) {
  const Ref<KorvanxRenamer> replace = builtin_renamer("Replace");
  GtkWidget* pattern = control(replace, "Search For:");
  enter_text(pattern, "(");
  EXPECT_FALSE(is_marked(pattern));
  // The text stays the same here: switching to expressions alone has to bring the mark.
  push(control(replace, regexp.first));
  EXPECT_TRUE(is_marked(pattern));
  EXPECT_THAT(take_text(gtk_widget_get_tooltip_text(pattern)), HasSubstr("Unmatched"));
  enter_text(pattern, "()");
  EXPECT_FALSE(is_marked(pattern));

  const Ref<KorvanxRenamer> remove = builtin_renamer("Remove");
  // The default range ends at 1, so a start of 1 leaves nothing to remove. Counting the end from
  // the other side makes the range usable again.
  g_object_set(remove, "start-offset", 1, nullptr);
  EXPECT_TRUE(is_marked(control(remove, "To Position:")));
  g_object_set(remove, "end-offset-mode", 1, nullptr);
  EXPECT_FALSE(is_marked(control(remove, "To Position:")));

  const Ref<KorvanxRenamer> number = builtin_renamer("Number");
  set(number, "Number Format:", "a, b, c, d, ...");
  EXPECT_TRUE(is_marked(control(number, "Start With:")));
}

} // namespace
