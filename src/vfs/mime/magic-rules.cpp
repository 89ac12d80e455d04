/*
 * Parses a magic file into prioritised matches and tests data against them. MagicParser eats its
 * text from the front: the read_ functions take what they recognise and report failure, and
 * read_matches() resumes at a later section when one is damaged. The constructor sorts the result,
 * so lookup() can stop at the first match that fits and is wanted.
 */
#include "vfs/mime/magic-rules.h"

#include <algorithm>
#include <bit>
#include <charconv>

namespace {

using Match = MagicRules::Match;
using Matchlet = MagicRules::Matchlet;

// The explicit length keeps the NUL inside the literal; without it the view would end after ten
// characters.
constexpr std::string_view magic_header("MIME-Magic\0\n", 12);

// Words are stored big-endian, but describe data in the host's order.
bool words_to_host_order(std::string& bytes, size_t word_size) {
  if (word_size <= 1)
    return true;
  // An empty mask passes, as 0 is a multiple of any word size. On a little-endian host the bytes
  // 12 34 with word size 2 become 34 12.
  if ((word_size != sizeof(guint16) && word_size != sizeof(guint32)) || bytes.size() % word_size)
    return false;
  if constexpr (std::endian::native == std::endian::little)
    for (size_t i = 0; i < bytes.size(); i += word_size)
      std::ranges::reverse(std::span(bytes).subspan(i, word_size));
  return true;
}

class MagicParser {
public:
  explicit MagicParser(std::string_view text) : rest_(text) {}

  std::vector<Match> read_matches() {
    std::vector<Match> matches;
    while (find_section())
      if (Match match; read_section(match))
        matches.push_back(std::move(match));
      else
        take_line();
    return matches;
  }

private:
  bool find_section() {
    while (!rest_.empty() && !rest_.starts_with('['))
      take_line();
    return skip('[');
  }

  bool read_section(Match& match) {
    if (!read_heading(match))
      return false;
    while (!rest_.empty() && !rest_.starts_with('[')) {
      if (skip('\n'))
        continue;
      Matchlet matchlet;
      // A failure with text left over rejects the whole section.
      if (!read_matchlet(matchlet))
        return rest_.empty(); // a file that is cut short loses its last matchlet only
      match.matchlets.push_back(std::move(matchlet));
    }
    return true;
  }

  bool read_heading(Match& match) {
    if (!read_number(match.priority) || !skip(':'))
      return false;
    const size_t end = rest_.find_first_of("]\n");
    if (end == std::string_view::npos || rest_[end] != ']')
      return false;
    match.type = take_line().substr(0, end);
    return true;
  }

  bool read_matchlet(Matchlet& matchlet) {
    guint32 word_size = 1;
    // The indent may be missing; a failed read leaves the default 0 and takes nothing.
    read_number(matchlet.indent);
    // The optional parts must come in this order. One whose sign is absent counts as read and
    // keeps its default. Value and mask are taken by length, so a newline inside them does not end
    // the matchlet.
    return skip('>') && read_number(matchlet.offset) && skip('=') && read_value(matchlet.value) &&
           (!skip('&') || read_bytes(matchlet.mask, matchlet.value.size())) &&
           (!skip('~') || read_number(word_size)) && (!skip('+') || read_number(matchlet.range)) &&
           words_to_host_order(matchlet.value, word_size) &&
           words_to_host_order(matchlet.mask, word_size) && skip('\n');
  }

  bool read_value(std::string& value) {
    std::string length;
    // The two length bytes 01 02 give 258. The casts keep bytes above 127 from turning negative.
    return read_bytes(length, sizeof(guint16)) &&
           read_bytes(value,
                      static_cast<guchar>(length[0]) << CHAR_BIT | static_cast<guchar>(length[1]));
  }

  // Input that is too short is used up whole, and by the empty rest read_section() knows a file
  // that was cut short.
  bool read_bytes(std::string& bytes, size_t count) {
    bytes = rest_.substr(0, count);
    rest_.remove_prefix(bytes.size());
    return bytes.size() == count;
  }

  bool read_number(guint32& number) {
    const auto [end, problem] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
    if (problem != std::errc())
      return false;
    rest_.remove_prefix(end - rest_.data());
    return true;
  }

  bool skip(char expected) {
    if (!rest_.starts_with(expected))
      return false;
    rest_.remove_prefix(1);
    return true;
  }

  std::string_view take_line() {
    const std::string_view line = rest_.substr(0, rest_.find('\n'));
    rest_.remove_prefix(line.size());
    skip('\n');
    return line;
  }

  std::string_view rest_;
};

// True when every matchlet on some way from the top down to one without children is found.
bool matches(const std::vector<Matchlet>& matchlets, std::string_view data) {
  // The greatest indent that may be tested now. With indents 0, 1, 2, 1, where the first is found
  // and the second is not, it stays 1: the third is skipped and the fourth gets its turn.
  size_t reachable = 0;
  for (size_t i = 0; i < matchlets.size(); ++i) {
    const Matchlet& matchlet = matchlets[i];
    if (matchlet.indent > reachable)
      continue;
    reachable = matchlet.indent;
    if (!find_magic_value(data, matchlet.offset, matchlet.range, matchlet.value, matchlet.mask))
      continue;
    if (i + 1 == matchlets.size() || matchlets[i + 1].indent <= matchlet.indent)
      return true;
    ++reachable;
  }
  return false;
}

} // namespace

MagicRules::MagicRules(std::string_view file) {
  if (!file.starts_with(magic_header))
    return;
  matches_ = MagicParser(file.substr(magic_header.size())).read_matches();
  // Stable, so that matches of equal priority keep the order of the file.
  std::ranges::stable_sort(matches_, std::greater(), &Match::priority);
}

KorvanVfsMimeProvider::MagicMatch
MagicRules::lookup(std::string_view data, const KorvanVfsMimeProvider::TypeFilter& wanted) const {
  // The answer points into matches_, so it must not outlive this object.
  for (const Match& match : matches_)
    if (matches(match.matchlets, data) && wanted(match.type.c_str()))
      return {match.type.c_str(), match.priority};
  return {};
}

size_t MagicRules::max_extent() const {
  size_t extent = 0;
  for (const Match& match : matches_)
    for (const Matchlet& matchlet : match.matchlets)
      extent = std::max(extent, matchlet.value.size() + matchlet.offset + matchlet.range);
  return extent;
}
