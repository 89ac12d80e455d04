/*
 * Builds small cache images by hand and checks what the cache reader answers from them. A builder
 * lays out strings and words behind a fixed header and hands back offsets, so inner lists are
 * written before the outer ones that point to them. One sample image serves the lookups by name
 * and by content, is cut short at many lengths, and is at last put beside a text file to see which
 * of the two the database uses.
 */
#include "support/pictures.h"
#include "support/test.h"
#include "vfs/mime/korvan-vfs-mime-cache.h"
#include "vfs/mime/korvan-vfs-mime-database.h"

namespace {

Strings names_of(const KorvanVfsMimeProvider::Types& types) {
  return {types.begin(), types.end()};
}

// Everything is appended behind the header, and tells its offset.
class CacheBuilder {
public:
  size_t text(const std::string& text) { return append(text + '\0'); }

  size_t words(std::initializer_list<size_t> words) { return append(bytes_of(words)); }

  size_t end() const { return header_size + body_.size(); }

  // Needs seven sections: one version word and seven offsets of 4 bytes make up the 32 bytes of
  // the header. With another count the offsets handed out before would be wrong.
  std::string finish(std::initializer_list<size_t> sections) const {
    return bytes_of({0x00010000}) + bytes_of(sections) + body_;
  }

private:
  static constexpr size_t header_size = 32;

  static std::string bytes_of(std::initializer_list<size_t> words) {
    std::string bytes;
    for (const size_t word : words)
      bytes += big_endian_bytes(word, 4);
    return bytes;
  }

  size_t append(const std::string& bytes) {
    body_ += bytes;
    return end() - bytes.size();
  }

  std::string body_;
};

// The suffixes ".gz" and ".t.gz".
size_t add_suffixes(CacheBuilder& c) {
  const size_t none = c.text("");
  // A node is a character, its type, the number of its children and the offset of the first child.
  // The tree runs forwards from the dot, so ".t.gz" is the path '.', 't', '.', 'g', 'z'.
  const size_t z = c.words({'z', c.text("a/gzip"), 0, 0});
  const size_t t_z = c.words({'z', c.text("a/tarball"), 0, 0});
  const size_t t_dot = c.words({'.', none, 1, c.words({'g', none, 1, t_z})});
  const size_t letters = c.words({'g', none, 1, z, 't', none, 1, t_dot});
  return c.words({1, c.words({'.', none, 2, letters})});
}

// "PK" followed by "1" or "2", a masked "Q" at offset 1 or 2, and an "L" that is its own child.
size_t add_magic(CacheBuilder& c) {
  const size_t children =
      c.words({2, 1, 1, 1, c.text("1"), 0, 0, 0, 2, 1, 1, 1, c.text("2"), 0, 0, 0});
  // The eight words are the first offset, the number of offsets to try, the word size, the value's
  // length, the value, the mask, the number of children and the first child.
  const size_t pk = c.words({0, 1, 1, 2, c.text("PK"), 0, 2, children});
  const size_t q = c.words({1, 2, 1, 1, c.text("Q"), c.text("\xdf"), 0, 0});
  const size_t l = c.text("L");
  // The list is evaluated before it is appended, so end() is still the offset at which this record
  // will start. The text "L" has to be stored earlier, or it would take that place.
  const size_t loop = c.words({0, 1, 1, 1, l, 0, 2, c.end(), 0, 1, 1, 1, l, 0, 2, c.end()});
  return c.words({3, 99,
                  c.words({80, c.text("a/zip"), 1, pk, 40, c.text("a/q"), 1, q, 10,
                           c.text("a/loop"), 1, loop})});
}

std::string sample_cache() {
  CacheBuilder c;
  return c.finish({
      c.words({3, c.text("o/a"), c.text("n/a"), c.text("o/b"), c.text("n/b"), c.text("o/c"),
               c.text("n/c")}),
      c.words({2, c.text("a/zip"), c.words({1, c.text("p/1")}), c.text("a/zip"),
               c.words({2, c.text("p/2"), c.text("p/3")})}),
      c.words({1, c.text("core"), c.text("a/core")}),
      add_suffixes(c),
      c.words({2, c.text("*~"), c.text("a/backup"), c.text("x*"), c.text("a/x")}),
      add_magic(c),
      c.words({0}),
  });
}

TEST(CacheReader, AnswersByName) {
  const std::string bytes = sample_cache();
  const auto cache = korvan_vfs_mime_cache_new_for_bytes(bytes);
  EXPECT_STREQ(cache->lookup_alias("o/a"), "n/a");
  EXPECT_STREQ(cache->lookup_alias("o/c"), "n/c");
  EXPECT_STREQ(cache->lookup_alias("o/d"), nullptr);
  EXPECT_THAT(names_of(cache->lookup_literal("core")), ElementsAre("a/core"));
  EXPECT_THAT(names_of(cache->lookup_suffix(".t.gz", false)), ElementsAre("a/tarball"));
  EXPECT_THAT(names_of(cache->lookup_suffix(".GZ", true)), ElementsAre("a/gzip"));
  for (const char* suffix : {".GZ", ".g", ".gzz"})
    EXPECT_THAT(names_of(cache->lookup_suffix(suffix, false)), IsEmpty());
  // "x~" fits both "*~" and "x*"; the pattern listed first wins.
  EXPECT_THAT(names_of(cache->lookup_glob("x~")), ElementsAre("a/backup"));
  EXPECT_EQ(cache->get_stop_characters(), ".");

  const char* parents[2];
  // Both entries for a/zip count: p/1 and p/2 fill the two places, and p/3 finds no room.
  ASSERT_EQ(cache->get_parents("a/zip", parents), 2U);
  EXPECT_STREQ(parents[1], "p/2");
}

TEST(CacheReader, AnswersByContent) {
  const std::string bytes = sample_cache();
  const auto cache = korvan_vfs_mime_cache_new_for_bytes(bytes);
  EXPECT_STREQ(cache->lookup_data("PK2").type, "a/zip");
  EXPECT_EQ(cache->lookup_data("PK2").priority, 80U);
  EXPECT_STREQ(cache->lookup_data("PKq").type, "a/q");
  // "PK3" fits the parent but neither child, and the "Q" of "xxxQ" stands at offset 3, just behind
  // its range.
  for (const char* data : {"PK3", " PK1", "xxxQ", "L"})
    EXPECT_STREQ(cache->lookup_data(data).type, nullptr) << data;
  EXPECT_EQ(cache->get_max_buffer_extents(), 99U);
}

TEST(CacheReader, NeverAnswersFromBeyondTheEnd) {
  const std::string bytes = sample_cache();
  // The magic section is the last but one, and the empty one after it is never read.
  for (size_t size = 4; size < bytes.size() - 4; ++size) {
    // Even the longest piece lacks the last byte of the magic section, which belongs to the offset
    // of its list of types.
    const auto cache = korvan_vfs_mime_cache_new_for_bytes(std::string_view(bytes).substr(0, size));
    EXPECT_STREQ(cache->lookup_data("PK1").type, nullptr) << size;
  }
}

TEST(CacheReader, IsPreferredToTheTextFilesOnlyInItsOwnVersion) {
  const auto type_with = [](const std::string& cache) -> std::string {
    make_file(".local/share/mime/mime.cache", cache);
    const auto database = korvan_vfs_mime_database_get_default();
    return korvan_vfs_mime_info_get_name(
        korvan_vfs_mime_database_get_info_for_name(database, "a.gz").get());
  };
  make_file(".local/share/mime/globs", "a/from-text:*.gz\n");
  EXPECT_EQ(type_with(sample_cache()), "a/gzip");
  // Byte 3 is the lowest of the big-endian version word, so 0x00010000 becomes 0x00010001 while
  // the rest stays valid.
  EXPECT_EQ(type_with(sample_cache().replace(3, 1, "\1")), "a/from-text");
  EXPECT_EQ(type_with(""), "a/from-text");
}

} // namespace
