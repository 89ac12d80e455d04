/*
 * Checks the type database as a whole, mostly against the types installed on the system. The
 * fixture holds the default database and turns its records into plain names, so that a test can
 * compare what a name, a file's content, an attribute or a quick look leads to. Further tests
 * cover the sharing of records between threads, the parents, descriptions and icons of a type, and
 * the two helpers that recognise text and read a description from XML. Files are made afresh by
 * the tests, except for the system's pattern list and fonts.
 */
#include "support/display.h"
#include "support/test.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "vfs/mime/korvan-vfs-mime-parser.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>
#include <set>
#include <thread>

namespace {

using namespace std::string_literals;

std::string name_of(const Ref<KorvanVfsMimeInfo>& info) {
  // The name is copied into the result before a temporary record passed by the caller can go away.
  return korvan_vfs_mime_info_get_name(info);
}

// Wherever the system has fonts of that kind.
Strings fonts_on_the_system(const char* extension) {
  constexpr const char* folder = "/usr/share/fonts";
  Strings fonts;
  // Without the folder the list stays empty, and a loop over it checks nothing instead of failing.
  if (!std::filesystem::is_directory(folder))
    return fonts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == "."s + extension)
      fonts.push_back(entry.path());
  return fonts;
}

// Over the system's own database.
class MimeDatabase : public testing::Test {
protected:
  Ref<KorvanVfsMimeInfo> named(const char* type) {
    return korvan_vfs_mime_database_get_info(database, type);
  }

  std::string type_of_name(const std::string& name) {
    return name_of(korvan_vfs_mime_database_get_info_for_name(database, name.c_str()));
  }

  std::string type_of_file(const std::string& path, bool quick = false) {
    return name_of(
        korvan_vfs_mime_database_get_info_for_file_po(database, path.c_str(), nullptr, quick));
  }

  Strings lineage(const char* type) {
    Strings names;
    for (KorvanVfsMimeInfo* info :
         korvan_vfs_mime_database_get_infos_for_info(database, named(type).get()))
      names.emplace_back(korvan_vfs_mime_info_get_name(info));
    return names;
  }

  const Ref<KorvanVfsMimeDatabase> database = korvan_vfs_mime_database_get_default();
};

TEST_F(MimeDatabase, DetectsByName) {
  // Upper case is tried as it stands before it is folded: "main.C" differs from "main.c", while
  // ".TAR.GZ" and ".PNG" are still found. Of several fitting suffixes the longest counts, so
  // ".TAR.GZ" beats ".GZ".
  const std::pair<const char*, const char*> cases[] = {
      {"index.html", "text/html"},
      {"debian.iso", "application/x-cd-image"},
      {"Makefile", "text/x-makefile"},
      {"README", "text/x-readme"},
      {"v1.2.TAR.GZ", "application/x-compressed-tar"},
      {"main.c", "text/x-csrc"},
      {"main.C", "text/x-c++src"},
      {"Größe.PNG", "image/png"},
      {"notes.txt~", "application/x-trash"},
      {"what.ever", "application/octet-stream"},
  };
  for (const auto& [name, type] : cases)
    EXPECT_EQ(type_of_name(name), type) << name;
}

TEST_F(MimeDatabase, AgreesWithGioOnTheSystemsPatterns) {
  const std::string globs = content_of("/usr/share/mime/globs");
  // Matches one bracket expression and captures its first character, which is a name's simplest
  // way to satisfy it.
  const auto bracket =
      std::shared_ptr<GRegex>(g_regex_new(R"(\[(.)[^]]*\])", {}, {}, nullptr), g_regex_unref);
  std::set<std::string> names;
  for (const std::string_view line : split(globs, '\n')) {
    if (line.empty() || line.starts_with('#'))
      continue;
    // The pattern is what follows the first colon, as a type's name contains none.
    const std::string pattern(line.substr(line.find(':') + 1));
    // Makes a name that the pattern fits: "[0-9][0-9].x" becomes "00.x", and "*.tar.gz" becomes
    // "q.tar.gz" after the next step.
    std::string name =
        take_text(g_regex_replace(bracket.get(), pattern.c_str(), -1, 0, "\\1", {}, nullptr));
    std::ranges::replace_if(
        name, [](char c) { return c == '*' || c == '?'; }, 'q');
    make_file("names/" + name, "\1\2\3\4");
    // The set drops names that several patterns lead to and fixes the order in which they are
    // passed on and compared.
    names.insert(name);
  }

  // The "--" keeps a name that starts with a dash from being taken for an option.
  Strings command{"gio", "info", "--attributes=standard::content-type", "--"};
  command.insert(command.end(), names.begin(), names.end());
  const std::string report = run_command(command, in_home("names").c_str()).output;

  constexpr std::string_view key = "  standard::content-type: ";
  Strings differences;
  // The report is matched to the names by position alone, so the iterator moves on only at a line
  // that holds a type.
  auto name = names.begin();
  for (const std::string_view line : split(report, '\n')) {
    if (!line.starts_with(key))
      continue;
    if (const std::string ours = type_of_name(*name); ours != line.substr(key.size()))
      differences.push_back(*name + ": " + ours + " against " +
                            std::string(line.substr(key.size())));
    ++name;
  }
  // A name left over means that the report lacks a line, and then the comparisons above may have
  // paired the wrong names.
  ASSERT_EQ(name, names.end());
  EXPECT_THAT(differences, IsEmpty());
}

TEST_F(MimeDatabase, LooksIntoAFileOnlyWhenItsNameSaysNothing) {
  // The suffix s keeps the zero byte, which makes sure that the content does not pass for text.
  const std::string binary = "\1\0\2\3"s;
  const std::string pdf = "%PDF-1.4\n";
  EXPECT_EQ(type_of_file(make_file("paper", pdf)), "application/pdf");
  EXPECT_EQ(type_of_file(make_file("paper.png", pdf)), "image/png");
  EXPECT_EQ(type_of_file(make_file("words", "plain words")), "text/plain");
  EXPECT_EQ(type_of_file(make_file("empty")), "text/plain");
  EXPECT_EQ(type_of_file(make_file("program", binary, 0755)), "application/x-executable");
  // With neither name nor content known, the type is made up from the part behind the last dot, in
  // lower case. "Blob." has nothing behind its dot, so the whole name is used.
  EXPECT_EQ(type_of_file(make_file("a.b.QQQ", binary)), "application/x-extension-qqq");
  EXPECT_EQ(type_of_file(make_file("Blob.", binary)), "application/x-extension-blob.");
  // A file that does not exist still gets a type from its name.
  EXPECT_EQ(type_of_file(in_home("gone.qqq")), "application/x-extension-qqq");
  // Opening a pipe without a writer for reading would block, so it has to be judged by its name
  // alone.
  ASSERT_EQ(mkfifo(in_home("pipe").c_str(), 0600), 0);
  EXPECT_EQ(type_of_file(in_home("pipe")), "application/x-extension-pipe");

  // The same file gave application/pdf above; a quick look does not read it and has no name to go
  // by either.
  EXPECT_EQ(type_of_file(in_home("paper"), true), "application/octet-stream");
  // A quick look goes by ".gz" here, whereas the full lookup by name knows ".tar.gz" as a type of
  // its own.
  EXPECT_EQ(type_of_file("/a.tar.gz", true), "application/gzip");
  EXPECT_EQ(type_of_file("/Makefile", true), "text/x-makefile");
}

// "*.otf", "*.dot" and "*.key" each have lines for two types. Those of "*.key" differ in weight,
// which the "globs" file keeps only as the order of its lines.
TEST_F(MimeDatabase, LetsTheContentChooseAmongTheTypesOfOnePattern) {
  // The 4 bytes of the signature and 26 zeros make up the 30 bytes of a zip entry's fixed header.
  // The entry's name "mimetype" follows at offset 30, and its content, the type itself, at offset
  // 38.
  const std::string zip = "PK\3\4"s + std::string(26, '\0') + "mimetype";
  const std::string ole = "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"s + std::string(24, '\0');
  // The contents are strings with a length, as several hold zero bytes. Where the content fits
  // neither type of the pattern, one of the two is still expected, not a type made up from the
  // content.
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"font.otf", "OTTO\0\x0a\0\x80"s, "font/otf"},
      {"formula.otf", zip + "application/vnd.oasis.opendocument.formula-template",
       "application/vnd.oasis.opendocument.formula-template"},
      {"any.otf", "\1\2\3\4", "application/vnd.oasis.opendocument.formula-template"},
      {"words.otf", "plain words\n", "application/vnd.oasis.opendocument.formula-template"},
      {"graph.dot", "digraph G { a -> b }\n", "text/vnd.graphviz"},
      {"letter.dot", ole, "application/msword-template"},
      {"public.key", "-----BEGIN PGP PUBLIC KEY BLOCK-----\n", "application/pgp-keys"},
      {"notes.key", "plain words\n", "application/pgp-keys"},
      {"slides.key", zip, "application/vnd.apple.keynote"},
      {"empty.key", "", "application/vnd.apple.keynote"},
      {"any.gpg", "plain words\n", "application/pgp-encrypted"},
  };
  for (const auto& [name, content, type] : cases) {
    EXPECT_EQ(type_of_file(make_file(name, content)), type) << name;
    // Quick records never look into the file.
    EXPECT_EQ(type_of_file(in_home(name), true), type_of_name(name)) << name;
  }
  // The pattern leaves a choice that only the content could settle, yet a pipe must not be opened
  // for it.
  ASSERT_EQ(mkfifo(in_home("pipe.otf").c_str(), 0600), 0);
  EXPECT_EQ(type_of_file(in_home("pipe.otf")),
            "application/vnd.oasis.opendocument.formula-template");

  for (const std::string& font : fonts_on_the_system("otf"))
    EXPECT_EQ(type_of_file(font), "font/otf") << font;
}

TEST_F(MimeDatabase, BelievesTheTypeAttribute) {
  const std::string path = make_file("words", "plain words");
  const auto declare = [&](std::string_view type) {
    // Only the characters are stored, without a final zero. Flags of 0 let the second call replace
    // the first value.
    return setxattr(path.c_str(), "user.mime_type", type.data(), type.size(), 0) == 0;
  };
  if (!declare("made/up"))
    GTEST_SKIP() << "no extended attributes here";
  // A declared type need not be known to the database to win over the content.
  EXPECT_EQ(type_of_file(path), "made/up");
  // With nothing behind the slash this is no type, so detection goes on as if the attribute were
  // absent.
  ASSERT_TRUE(declare("a/"));
  EXPECT_EQ(type_of_file(path), "text/plain");
}

TEST(MimeText, MayEndInTheMiddleOfACharacterButHoldsNoNul) {
  const auto is_text = [](std::string_view data) {
    return korvan_vfs_mime_looks_like_text(data.data(), data.size());
  };
  EXPECT_TRUE(is_text("Größe"));
  // These are the first two of a three-byte character's bytes, as left when a buffer ends within
  // it.
  EXPECT_TRUE(is_text("price: \xe2\x82"));
  EXPECT_FALSE(is_text("text\0"s));
  // The zero byte follows an unfinished character and must not be excused as a cut at the end.
  EXPECT_FALSE(is_text("text\xe2\0"s));
  EXPECT_FALSE(is_text("\xff\xfe text"));
}

TEST_F(MimeDatabase, InternsOneRecordPerTypeInAllThreads) {
  // An alias leads to the very record of its target, and names without exactly one slash share
  // that of the unknown type.
  EXPECT_EQ(named("application/x-gzip"), named("application/gzip"));
  EXPECT_EQ(named("nonsense"), named("application/octet-stream"));
  EXPECT_EQ(named("a/b/c"), named("application/octet-stream"));

  std::vector<Ref<KorvanVfsMimeInfo>> seen[2];
  const auto intern = [&](std::vector<Ref<KorvanVfsMimeInfo>>& infos) {
    for (int i = 0; i < 2000; ++i)
      infos.push_back(named(format_text("new/%d", i).c_str()));
  };
  // Both threads ask for the same 2000 new names at once, each filling a list of its own. The
  // lists hold references, so no record can go and have its address used again before they are
  // compared.
  std::thread other(intern, std::ref(seen[0]));
  intern(seen[1]);
  other.join();
  EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(MimeDatabase, ListsDirectParentsAndTheFallbacks) {
  EXPECT_THAT(lineage("image/svg+xml"),
              ElementsAre("image/svg+xml", "application/xml", "application/octet-stream"));
  // An unknown type below text/ still gets text/plain as a parent, and the unknown type closes
  // each list without being repeated for itself.
  EXPECT_THAT(lineage("text/x-new"),
              ElementsAre("text/x-new", "text/plain", "application/octet-stream"));
  EXPECT_THAT(lineage("application/octet-stream"), ElementsAre("application/octet-stream"));
}

TEST_F(MimeDatabase, DescribesTypes) {
  const auto comment = [&](const char* type) {
    return korvan_vfs_mime_info_get_comment(named(type).get());
  };
  EXPECT_STREQ(comment("image/png"), "PNG image");
  // Types made up from an extension are described by it; others without a description show their
  // own name.
  EXPECT_STREQ(comment("application/x-extension-xyz"), "xyz document");
  EXPECT_STREQ(comment("made/up"), "made/up");
}

// The tests run in C.UTF-8, which "C" matches in part.
TEST(MimeComment, PrefersTheUsersLanguage) {
  const auto comment = [](const std::string& body, GError** error = nullptr) {
    return korvan_vfs_mime_parser_get_comment(make_file("type.xml", body).c_str(), error);
  };
  const std::string plain = "<comment>plain<b>not this</b></comment>";
  const std::string near = "<comment xml:lang='C'>near</comment>";
  const std::string exact = "<comment xml:lang='C.UTF-8'>exact</comment>";
  const std::string foreign =
      "<comment xml:lang='de'>fremd</comment><x><comment>nor this</comment></x>";
  // Text of nested elements, other languages and comments deeper in the tree are all passed over.
  EXPECT_EQ(comment("<mime-type>" + plain + foreign + "</mime-type>"), "plain");
  EXPECT_EQ(comment("<mime-type>" + plain + near + "</mime-type>"), "near");
  // The best match comes first here, so the later and weaker ones must not replace it.
  EXPECT_EQ(comment("<mime-type>" + exact + near + plain + "</mime-type>"), "exact");

  Error error;
  EXPECT_FALSE(comment("<html/>", error.out()));
  EXPECT_STREQ(error.message(), "Unknown element <html>");
}

TEST_F(MimeDatabase, ChoosesIconsAgainWhenTheThemeChanges) {
  start_toolkit();
  const auto theme = adopt(gtk_icon_theme_new());
  const auto icon = [&](const char* type) -> std::string {
    return korvan_vfs_mime_info_lookup_icon_name(named(type).get(), theme);
  };
  const auto offer = [&](const std::string& name) {
    const std::string folder = in_home("icons-" + name);
    make_file(folder + "/" + name + ".png");
    // Changing the search path makes the theme report a change. The pending events have to run
    // before an icon is asked for again.
    gtk_icon_theme_append_search_path(theme, folder.c_str());
    run_pending();
  };
  // An empty search path leaves only the icons offered below to be found.
  gtk_icon_theme_set_search_path(theme, nullptr, 0);

  EXPECT_EQ(icon("a/b"), "gnome-mime-application-octet-stream");
  // The names go from the weakest to the strongest, so each new one must replace an answer given
  // before, although the older icons remain.
  for (const char* name :
       {"gnome-fs-regular", "gnome-mime-a", "gnome-mime-a-b", "a-x-generic", "a-b"}) {
    offer(name);
    EXPECT_EQ(icon("a/b"), name);
  }
  // "gnome-fs-regular" is available by now, but it stands for files and must not be chosen for a
  // folder.
  EXPECT_EQ(icon("inode/directory"), "gnome-mime-application-octet-stream");
  offer("gnome-fs-directory");
  EXPECT_EQ(icon("inode/directory"), "gnome-fs-directory");
}

} // namespace
