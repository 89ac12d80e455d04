/*
 * Feeds short texts in the formats of the "globs", "aliases", "subclasses" and "magic" files to
 * the text reader and checks its answers. Helpers assemble binary magic rules byte by byte and
 * return the type found for some data, or an empty string. Besides well-formed input the texts
 * hold comments, incomplete lines and damaged rules, which must not spoil the entries around them.
 */
#include "support/test.h"
#include "vfs/mime/korvan-vfs-mime-legacy.h"

namespace {

Strings names_of(const KorvanVfsMimeProvider::Types& types) {
  return {types.begin(), types.end()};
}

using namespace std::string_literals;

const std::string magic_header = "MIME-Magic\0\n"s;

std::string matchlet(const std::string& place, const std::string& value,
                     const std::string& options = "") {
  // The value's length precedes it as two bytes, high byte first, so a value may hold a line break
  // but at most 255 bytes. For ">1", "ab" and "+2" the line is ">1=", the bytes 0 and 2, then
  // "ab+2".
  return place + "=" + '\0' + static_cast<char>(value.size()) + value + options + "\n";
}

std::string sniff(const std::string& sections, const std::string& data) {
  return or_empty(korvan_vfs_mime_legacy_new_for_texts({.magic = magic_header + sections})
                      ->lookup_data(data)
                      .type);
}

TEST(TextReader, SortsPatternsIntoLiteralsSuffixesAndGlobs) {
  // The first four lines are to be ignored for want of a type or pattern or as a comment. Spaces
  // before a line and a carriage return behind it do not count, and the last line needs no line
  // break.
  const auto reader = korvan_vfs_mime_legacy_new_for_texts(
      {.globs =
           "# a/comment:*.txt\n:*.txt\nno colon\na/empty:\n  a/first:*.txt\r\na/second:*.txt\n"
           "a/make:makefile\na/other:makefile\na/tar:*.tar.*\na/man:*.[1-9]\na/readme:readme*"});
  EXPECT_THAT(names_of(reader->lookup_suffix(".txt", false)), ElementsAre("a/first", "a/second"));
  EXPECT_THAT(names_of(reader->lookup_suffix(".TXT", false)), IsEmpty());
  EXPECT_THAT(names_of(reader->lookup_suffix(".TXT", true)), ElementsAre("a/first", "a/second"));
  EXPECT_THAT(names_of(reader->lookup_suffix(".tx", true)), IsEmpty());
  EXPECT_THAT(names_of(reader->lookup_literal("Makefile")), ElementsAre("a/make", "a/other"));
  EXPECT_THAT(names_of(reader->lookup_glob("x.tar.3")), ElementsAre("a/tar"));
  EXPECT_THAT(names_of(reader->lookup_glob("ls.1")), ElementsAre("a/man"));
  EXPECT_THAT(names_of(reader->lookup_glob("README.first")), ElementsAre("a/readme"));
  // "*.txt" was sorted into the suffixes, so it must not turn up here a second time.
  EXPECT_THAT(names_of(reader->lookup_glob("x.txt")), IsEmpty());
}

TEST(TextReader, KnowsAliasesAndParents) {
  const auto reader =
      korvan_vfs_mime_legacy_new_for_texts({.aliases = "a/old a/older\nlonely\na/old \t a/new\n",
                                            .subclasses = "a/b p/1\na/b p/2\na/b p/3\n"});
  // The later line for a/old wins, and any run of blanks separates the two names.
  EXPECT_STREQ(reader->lookup_alias("a/old"), "a/new");
  EXPECT_STREQ(reader->lookup_alias("lonely"), nullptr);
  const char* parents[2];
  ASSERT_EQ(reader->get_parents("a/b", parents), 2U);
  EXPECT_STREQ(parents[1], "p/2");
}

TEST(TextReader, MatchesMagic) {
  // The number before ">" is the depth: C needs B, while B and D both need A, and E is an
  // alternative to A. "ABx" fails because B fits but its only child does not.
  const std::string tree = matchlet(">0", "A") + matchlet("1>1", "B") + matchlet("2>2", "C") +
                           matchlet("1>1", "D") + matchlet(">0", "E");
  // A range of 2 from offset 1 tries offsets 1 and 2, so "xxab" fits and "xxxab" does not. The
  // mask 0xdf clears the bit that tells 'a' from 'A', for the first letter only. A word size of 2
  // swaps each pair of bytes on a little-endian machine.
  const struct {
    std::string matchlets;
    std::string data;
    bool matches;
  } cases[] = {
      {matchlet(">1", "a\nb"), "xa\nb", true},
      {matchlet(">1", "ab"), "xxab", false},
      {matchlet(">1", "ab", "+2"), "xxab", true},
      {matchlet(">1", "ab", "+2"), "xxxab", false},
      {matchlet(">1", "ab", "+2"), "xxa", false},
      {matchlet(">0", "ab", "+0"), "ab", false},
      {matchlet(">0", "AB", "&\xdf\xff+3"), "xaB", true},
      {matchlet(">0", "AB", "&\xdf\xff+3"), "xab", false},
      {matchlet(">0", "abcd", "~2"), G_BYTE_ORDER == G_LITTLE_ENDIAN ? "badc" : "abcd", true},
      {tree, "ABC", true},
      {tree, "ABx", false},
      {tree, "AD", true},
      {tree, "AxC", false},
      {tree, "xD", false},
      {tree, "E", true},
  };
  for (const auto& [matchlets, data, matches] : cases)
    EXPECT_EQ(sniff("[50:a/b]\n" + matchlets, data) == "a/b", matches) << data;
}

TEST(TextReader, PrefersHigherPrioritiesAndDropsDamagedSections) {
  const std::string x = matchlet(">0", "x");
  // Priority decides before the order in the file, and among equals the first section wins.
  EXPECT_EQ(sniff("[10:a/low]\n" + x + "[90:a/high]\n" + x + "[90:a/later]\n" + x, "x"), "a/high");
  // The sections lack a bracket, lack a priority, have 3 bytes in words of 2, or use words of 3.
  // Each has a rule that fits "x" and would win with its 90, so the whole section has to go.
  for (const std::string& damaged :
       {"[90:a/bad\n" + x, "[a/bad]\n" + x, "[90:a/bad]\n" + x + matchlet(">0", "abc", "~2"),
        "[90:a/bad]\n" + x + matchlet(">0", "abc", "~3")})
    EXPECT_EQ(sniff(damaged + "[10:a/good]\n" + x, "x"), "a/good");
  // The last rule announces 7 bytes and the text ends after 2. The complete rule before it still
  // counts.
  EXPECT_EQ(sniff("[50:a/cut]\n" + x + ">0=\0\7ab"s, "x"), "a/cut");
  EXPECT_EQ(
      korvan_vfs_mime_legacy_new_for_texts({.magic = "[50:a/b]\n" + x})->get_max_buffer_extents(),
      0U);
}

} // namespace
