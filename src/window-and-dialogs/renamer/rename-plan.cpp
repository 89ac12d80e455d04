#include "window-and-dialogs/renamer/rename-plan.h"

#include "base/kit.h"

#include <algorithm>

namespace {

constexpr std::string_view replacement_character = "\uFFFD";

// The bytes of the name on disk that each character of its display name stands for: a character
// for a valid one, and U+FFFD for any other byte.
std::vector<std::string_view> shown_characters(std::string_view filename) {
  std::vector<std::string_view> characters;
  for (std::string_view rest = filename; !rest.empty();) {
    const char* end = nullptr;
    g_utf8_validate(rest.data(), std::ssize(rest), &end);
    const size_t length = end == rest.data() ? 1 : g_utf8_next_char(rest.data()) - rest.data();
    characters.push_back(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  return characters;
}

std::string_view shown_as(std::string_view bytes) {
  return g_utf8_validate(bytes.data(), std::ssize(bytes), nullptr) ? bytes : replacement_character;
}

std::vector<std::string_view> characters_of(const char* name) {
  std::vector<std::string_view> characters;
  for (const char* character = name; *character; character = g_utf8_next_char(character))
    characters.emplace_back(character, g_utf8_next_char(character) - character);
  return characters;
}

// A renamer works on the display name, where U+FFFD stands for every byte that is not UTF-8. Where
// the new name holds as many of them as the old one, they stand for the same bytes in the same
// order; otherwise only those at either end that the renamer left alone do. Where kept bytes would
// show otherwise, the name is written as shown. Null where the new name cannot be written.
OptionalText filename_for(std::string_view filename, std::string_view shown, const char* name) {
  const std::vector<std::string_view> old_characters = shown_characters(filename);
  std::string old_shown;
  std::vector<std::string_view> replaced;
  for (const std::string_view character : old_characters) {
    old_shown += shown_as(character);
    if (shown_as(character) == replacement_character)
      replaced.push_back(character);
  }
  const std::vector<std::string_view> new_characters = characters_of(name);
  if (old_shown != shown)
    return take_optional_text(g_filename_from_utf8(name, -1, nullptr, nullptr, nullptr));

  std::vector<std::string_view> kept(new_characters.size());
  if (std::ranges::count(new_characters, replacement_character) == std::ssize(replaced)) {
    auto next = replaced.begin();
    for (size_t i = 0; i < new_characters.size(); ++i)
      if (new_characters[i] == replacement_character)
        kept[i] = *next++;
  } else {
    const size_t shorter = std::min(old_characters.size(), new_characters.size());
    for (size_t i = 0; i < shorter && new_characters[i] == shown_as(old_characters[i]); ++i)
      kept[i] = old_characters[i];
    for (size_t i = 1; i <= shorter && kept[new_characters.size() - i].empty() &&
                       new_characters[new_characters.size() - i] ==
                           shown_as(old_characters[old_characters.size() - i]);
         ++i)
      kept[new_characters.size() - i] = old_characters[old_characters.size() - i];
  }

  std::string result;
  for (size_t i = 0; i < new_characters.size(); ++i) {
    if (!kept[i].empty()) {
      result += kept[i];
      continue;
    }
    const std::string character(new_characters[i]);
    const OptionalText written =
        take_optional_text(g_filename_from_utf8(character.c_str(), -1, nullptr, nullptr, nullptr));
    if (!written)
      return std::nullopt;
    result += *written;
  }
  // Two kept bytes side by side may make a character that the preview never showed.
  if (take_text(g_filename_display_name(result.c_str())) != name)
    return take_optional_text(g_filename_from_utf8(name, -1, nullptr, nullptr, nullptr));
  return result;
}

// A launcher's title is its name, and any other file is renamed by its name on disk.
bool is_renamed_on_disk(KorvanFile* file) {
  return !korvan_file_is_desktop_file(file);
}

// Where the file would go, or null where the name cannot be written or is no name.
Ref<KorvanVfsPath> destination(KorvanRenamerPair& pair) {
  KorvanVfsPath* path = korvan_file_get_path(pair.file);
  if (!pair.filename)
    pair.filename = filename_for(korvan_vfs_path_get_name(path),
                                 korvan_file_get_display_name(pair.file), pair.name.c_str());
  if (!pair.filename || pair.filename->empty() || pair.filename->find('/') != std::string::npos ||
      korvan_vfs_path_is_root(path))
    return nullptr;
  return korvan_vfs_path_relative(korvan_vfs_path_get_parent(path), pair.filename->c_str());
}

} // namespace

RenamePlanner::RenamePlanner(RenamerPairs pairs)
    : pairs_(std::move(pairs)), destinations_(pairs_.size()), waits_for_(pairs_.size()),
      marks_(pairs_.size(), Mark::unseen) {}

bool RenamePlanner::advance(gint64 deadline) {
  while (phase_ != Phase::done && g_get_monotonic_time() < deadline) {
    if (next_pair_ == pairs_.size()) {
      phase_ = Phase(int(phase_) + 1);
      next_pair_ = 0;
      continue;
    }
    const size_t pair = next_pair_++;
    switch (phase_) {
    case Phase::indexing: index(pair); break;
    case Phase::linking: link(pair); break;
    case Phase::ordering: order_from(pair); break;
    case Phase::done: break;
    }
  }
  if (phase_ == Phase::done)
    holders_.clear();
  return phase_ == Phase::done;
}

void RenamePlanner::index(size_t pair) {
  KorvanRenamerPair& renamed = pairs_[pair];
  korvan_file_ensure_info(renamed.file);
  if (!is_renamed_on_disk(renamed.file))
    return;
  holders_.emplace(share(korvan_file_get_path(renamed.file)), pair);
  destinations_[pair] = destination(renamed);
}

void RenamePlanner::link(size_t pair) {
  if (Ref<KorvanVfsPath> destination = std::move(destinations_[pair]))
    if (const auto holder = holders_.find(destination.get());
        holder != holders_.end() && holder->second != pair)
      waits_for_[pair] = holder->second;
}

void RenamePlanner::order_from(size_t start) {
  walk_.clear();
  const std::optional<size_t> cycle = walk_from(start);
  const size_t chain_end = cycle.value_or(walk_.size());
  if (cycle)
    plan_cycle(std::span(walk_).subspan(chain_end));
  // The end of a chain renames onto a name that is free, or that a step already planned frees.
  for (size_t at = chain_end; at-- > 0;)
    add_step(walk_[at]);
}

// Follows the pairs that wait for each other as far as none is planned, and returns where in the
// walk it met itself, if it did.
std::optional<size_t> RenamePlanner::walk_from(size_t start) {
  for (std::optional<size_t> at = start; at; at = waits_for_[*at]) {
    if (marks_[*at] == Mark::planned)
      break;
    if (marks_[*at] == Mark::on_walk)
      return std::ranges::find(walk_, *at) - walk_.begin();
    marks_[*at] = Mark::on_walk;
    walk_.push_back(*at);
  }
  return std::nullopt;
}

// The first file steps aside; the others each take the name of the one after them, from the end,
// and the first takes its own new name last.
void RenamePlanner::plan_cycle(std::span<const size_t> cycle) {
  steps_.push_back({pairs_[cycle.front()], cycle.size(), false});
  for (size_t at = cycle.size(); at-- > 1;)
    add_step(cycle[at]);
  add_step(cycle.front());
}

void RenamePlanner::add_step(size_t pair) {
  marks_[pair] = Mark::planned;
  steps_.push_back({std::move(pairs_[pair])});
}
