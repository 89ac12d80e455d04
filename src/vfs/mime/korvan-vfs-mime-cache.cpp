/*
 * Answers MIME type lookups straight from the bytes of a mime.cache file, without first turning it
 * into objects. Each lookup makes its own Reader, finds a section through the header's words and
 * follows offsets from record to record, by binary search where the records are sorted and one by
 * one elsewhere. Reader checks the references and reads as empty from the first bad one on, so the
 * lookups need few checks of their own. The cache object holds nothing that a lookup changes.
 */
#include "vfs/mime/korvan-vfs-mime-cache.h"

#include "base/files.h"

#include <fnmatch.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>

template <> struct Deleter<GMappedFile> : FreedBy<g_mapped_file_unref> {};

namespace {

// The length is given because the text starts with a zero byte, where a plain literal would end.
constexpr std::string_view version_1_0("\0\1\0\0", 4);
constexpr size_t word_size = sizeof(guint32);

// The file consists of records of big-endian words. These name the words of each kind of record.
struct Header {
  // Enumerators are word indexes and must keep the file's order: `literals` is 3, so the offset of
  // that section is read from byte 12.
  enum { version, aliases, parents, literals, suffixes, globs, magic };
};
struct Pair {
  // Coming last, `words` equals the number of fields before it, here 2, which makes a record 8
  // bytes long.
  enum { key, value, words };
};
struct SuffixTree {
  enum { root_count, first_root };
};
struct Node {
  enum { character, type, child_count, first_child, words };
};
struct Magic {
  enum { match_count, max_extent, first_match };
};
struct Match {
  enum { priority, type, matchlet_count, first_matchlet, words };
};
struct Matchlet {
  enum { start, range, word_length, length, value, mask, child_count, first_child, words };
};

// Records that lie one after another.
struct Table {
  size_t first = 0;
  size_t count = 0;
  size_t words = 0;

  // With `first` 100 and 2 words to a record, index 3 gives 100 + 3 * 2 * 4 = 124. The index isn't
  // checked, so it must be below `count`.
  size_t operator[](size_t index) const { return first + index * words * word_size; }
};

// One lookup's view of the file. After a reference that points outside, or more work than any sound
// file takes, everything reads as empty, so that the lookup runs out without an answer.
class Reader {
public:
  explicit Reader(std::string_view file) : file_(file) {}

  bool broken() const { return broken_; }

  std::string_view bytes(size_t offset, size_t length) {
    // Subtracting keeps a huge length from wrapping round: in a file of 100 bytes, offset 90 takes
    // a length of 10 but not 11. Once set, the flag stays set.
    broken_ |= offset > file_.size() || length > file_.size() - offset || ++reads_ > max_reads;
    return broken_ ? std::string_view() : file_.substr(offset, length);
  }

  // Bytes 0, 0, 1, 2 give 258, at any alignment. A broken reader gives 0.
  size_t word(size_t record, size_t index) {
    size_t number = 0;
    for (const char byte : bytes(record + index * word_size, word_size))
      number = number << CHAR_BIT | static_cast<guchar>(byte);
    return number;
  }

  // The text that a word points to, or an empty one.
  const char* text(size_t record, size_t index) {
    const size_t offset = word(record, index);
    // A text must end inside the file, or strcmp() and fnmatch() would run past its end.
    broken_ |= file_.find('\0', offset) == std::string_view::npos;
    return broken_ ? "" : &file_[offset];
  }

  const char* type(size_t record, size_t index) {
    const char* name = text(record, index);
    // Offset 0 gives null too, since the version that open_cache() insists on begins with a zero
    // byte.
    return is_empty(name) ? nullptr : name;
  }

  Table table(size_t first, size_t count, size_t words) {
    // The whole table is checked here as a single read, so a count that is too large gives an
    // empty table and not a loop that fails midway.
    bytes(first, count * words * word_size);
    return broken_ ? Table() : Table{first, count, words};
  }

  // A table that follows its own length.
  Table list(size_t offset, size_t words) {
    return table(offset + word_size, word(offset, 0), words);
  }

  // A table that a record describes by a count and an offset.
  Table children(size_t record, size_t count, size_t first, size_t words) {
    return table(word(record, first), word(record, count), words);
  }

  size_t section(size_t index) { return word(0, index); }

  Table suffix_roots() {
    return children(section(Header::suffixes), SuffixTree::root_count, SuffixTree::first_root,
                    Node::words);
  }

private:
  static constexpr size_t max_reads = 1'000'000;

  std::string_view file_;
  size_t reads_ = 0;
  bool broken_ = false;
};

// `order` tells how what is sought compares to a record.
std::optional<size_t> search(const Table& table, const auto& order) {
  for (size_t low = 0, high = table.count; low < high;) {
    const size_t middle = low + (high - low) / 2;
    const auto result = order(table[middle]);
    if (result == 0)
      return table[middle];
    if (result < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return std::nullopt;
}

bool value_found(Reader& reader, size_t matchlet, std::string_view data) {
  const size_t start = reader.word(matchlet, Matchlet::start);
  const size_t range = reader.word(matchlet, Matchlet::range);
  const size_t length = reader.word(matchlet, Matchlet::length);
  const size_t mask_offset = reader.word(matchlet, Matchlet::mask);
  const std::string_view value = reader.bytes(reader.word(matchlet, Matchlet::value), length);
  // A mask offset of 0 means that there is no mask. Otherwise the mask is as long as the value.
  const std::string_view mask = mask_offset ? reader.bytes(mask_offset, length) : "";
  return !reader.broken() && start + range <= G_MAXUINT32 &&
         find_magic_value(data, start, range, value, mask);
}

// The depth is limited because a damaged file can make a matchlet its own child.
bool any_matches(Reader& reader, const Table& matchlets, std::string_view data, int depth = 0) {
  constexpr int max_depth = 64;
  // The depth limit protects the stack. The work is bounded by the reader's count of reads, as a
  // matchlet listed twice among its own children would double it at each level.
  for (size_t i = 0; i < matchlets.count && depth < max_depth && !reader.broken(); ++i) {
    if (!value_found(reader, matchlets[i], data))
      continue;
    const Table children = reader.children(matchlets[i], Matchlet::child_count,
                                           Matchlet::first_child, Matchlet::words);
    // Siblings are alternatives and children a further condition: A with children B and C matches
    // if A does and also B or C. A table that broke the reader has no children either and counts
    // as a match, but lookup_data_among() then gets no type from that reader.
    if (children.count == 0 || any_matches(reader, children, data, depth + 1))
      return true;
  }
  return false;
}

class KorvanVfsMimeCache final : public KorvanVfsMimeProvider {
public:
  KorvanVfsMimeCache(std::string_view file, Owned<GMappedFile> mapping)
      : file_(file), mapping_(std::move(mapping)) {}

  MagicMatch lookup_data_among(std::string_view data, const TypeFilter& wanted) const override {
    Reader reader(file_);
    const Table matches = reader.children(reader.section(Header::magic), Magic::match_count,
                                          Magic::first_match, Match::words);
    // The first match in file order with a wanted type wins. Priorities aren't compared, so the
    // file has to list the higher ones first.
    for (size_t i = 0; i < matches.count; ++i) {
      const Table matchlets = reader.children(matches[i], Match::matchlet_count,
                                              Match::first_matchlet, Matchlet::words);
      if (!any_matches(reader, matchlets, data))
        continue;
      if (const char* type = reader.type(matches[i], Match::type); type && wanted(type))
        return {type, static_cast<guint32>(reader.word(matches[i], Match::priority))};
    }
    return {};
  }

  // A cache of this version keeps one type for each pattern.
  Types lookup_literal(const char* name) const override {
    return one_type(lookup_sorted(Header::literals, name));
  }

  Types lookup_suffix(const char* suffix, bool ignore_case) const override {
    return one_type(find_suffix(suffix, ignore_case));
  }

  Types lookup_glob(const char* name) const override {
    Reader reader(file_);
    const Table globs = reader.list(reader.section(Header::globs), Pair::words);
    // Patterns can't be searched by order, so each is tried in turn and the first that fits
    // decides, even if it has no type.
    for (size_t i = 0; i < globs.count; ++i)
      if (fnmatch(reader.text(globs[i], Pair::key), name, 0) == 0)
        return one_type(reader.type(globs[i], Pair::value));
    return {};
  }

  const char* lookup_alias(const char* alias) const override {
    return lookup_sorted(Header::aliases, alias);
  }

  size_t get_parents(const char* type, std::span<const char*> parents) const override {
    Reader reader(file_);
    size_t count = 0;
    const Table entries = reader.list(reader.section(Header::parents), Pair::words);
    for (size_t i = 0; i < entries.count; ++i) {
      if (strcmp(reader.text(entries[i], Pair::key), type) != 0)
        continue;
      // Here the value points to a list, not to a text: a count, then that many offsets of names.
      const Table names = reader.list(reader.word(entries[i], Pair::value), 1);
      for (size_t j = 0; j < names.count && count < parents.size(); ++j)
        parents[count++] = reader.text(names[j], 0);
    }
    // Names read after a break are empty strings, so the entries already written are disowned by
    // returning 0. Parents beyond the size of the span are dropped.
    return reader.broken() ? 0 : count;
  }

  std::string get_stop_characters() const override {
    Reader reader(file_);
    std::string characters;
    const Table roots = reader.suffix_roots();
    for (size_t i = 0; i < roots.count; ++i) {
      const size_t character = reader.word(roots[i], Node::character);
      // Suffixes are stored from their first character on, so the roots hold the characters that
      // can start one. Those beyond ASCII don't fit in one char and are left out.
      if (character > 0 && character <= SCHAR_MAX)
        characters += static_cast<char>(character);
    }
    return characters;
  }

  size_t get_max_buffer_extents() const override {
    Reader reader(file_);
    return reader.word(reader.section(Header::magic), Magic::max_extent);
  }

private:
  static Types one_type(const char* type) { return type ? Types{type} : Types(); }

  const char* find_suffix(const char* suffix, bool ignore_case) const {
    // The UTF-8 steps below don't check their input and could step over the final zero byte of a
    // malformed suffix.
    g_return_val_if_fail(g_utf8_validate(suffix, -1, nullptr), nullptr);
    Reader reader(file_);
    // Goes down one level for each character: ".gz" takes the nodes for '.', 'g' and 'z', and the
    // type of the last is the answer. A suffix that ends at a node without a type, or is empty,
    // gives null.
    for (Table siblings = reader.suffix_roots(); *suffix;) {
      const gunichar given = g_utf8_get_char(suffix);
      // Only the sought character is lowered, so ".GZ" finds ".gz", but a capital in the file is
      // never found this way.
      const size_t sought = ignore_case ? g_unichar_tolower(given) : given;
      const auto node = search(
          siblings, [&](size_t record) { return sought <=> reader.word(record, Node::character); });
      if (!node)
        break;
      suffix = g_utf8_next_char(suffix);
      if (*suffix == '\0')
        return reader.type(*node, Node::type);
      siblings = reader.children(*node, Node::child_count, Node::first_child, Node::words);
    }
    return nullptr;
  }

  // Fits only sections sorted by key in strcmp() order.
  const char* lookup_sorted(size_t section, const char* key) const {
    Reader reader(file_);
    const auto pair = search(reader.list(reader.section(section), Pair::words), [&](size_t record) {
      return strcmp(key, reader.text(record, Pair::key));
    });
    return pair ? reader.type(*pair, Pair::value) : nullptr;
  }

  std::string_view file_;
  // Keeps the pages behind `file_` alive. It is null if the bytes belong to the caller.
  Owned<GMappedFile> mapping_;
};

std::unique_ptr<KorvanVfsMimeProvider> open_cache(std::string_view file,
                                                  Owned<GMappedFile> mapping) {
  // Also turns away empty files, so the mapping below has contents to advise on. That advice is
  // only a hint, and its failure is ignored.
  if (!file.starts_with(version_1_0))
    return nullptr;
  if (mapping)
    madvise(g_mapped_file_get_contents(mapping.get()), file.size(), MADV_WILLNEED);
  return std::make_unique<KorvanVfsMimeCache>(file, std::move(mapping));
}

} // namespace

std::unique_ptr<KorvanVfsMimeProvider> korvan_vfs_mime_cache_new(const char* folder) {
  const Descriptor file = open_regular_file(join_path(folder, "mime.cache").c_str());
  auto mapping = own(file ? g_mapped_file_new_from_fd(file.get(), false, nullptr) : nullptr);
  if (!mapping)
    return nullptr;
  const std::string_view bytes(g_mapped_file_get_contents(mapping.get()),
                               g_mapped_file_get_length(mapping.get()));
  // Moving the mapping hands over the pointer and leaves the pages where they are, so `bytes`
  // stays valid.
  return open_cache(bytes, std::move(mapping));
}

// The bytes aren't copied, so they must outlive the provider.
std::unique_ptr<KorvanVfsMimeProvider> korvan_vfs_mime_cache_new_for_bytes(std::string_view bytes) {
  return open_cache(bytes, nullptr);
}
