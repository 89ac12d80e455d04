#include "util/zelk-rc-simple.h"

#include "base/files.h"
#include "util/zelk-rc-syntax.h"
#include "util/zelk-utils.h"

#include <clocale>

namespace {

OptionalText message_locale() {
  const OptionalText locale = optional_text(setlocale(LC_MESSAGES, nullptr));
  return locale == "C" || locale == "POSIX" ? std::nullopt : locale;
}

void report(const ReplaceFailure& failure, const char* filename) {
  const char* written = failure.written.empty() ? filename : failure.written.c_str();
  switch (failure.stage) {
  case ReplaceFailure::Stage::open:
    g_critical("Unable to open file %s for writing: %s", written, g_strerror(failure.code));
    break;
  case ReplaceFailure::Stage::write:
    g_critical("Unable to write to file %s: Unexpected internal error", written);
    break;
  case ReplaceFailure::Stage::rename:
    g_critical("Unable to rename %s to %s: %s", written, filename, g_strerror(failure.code));
    break;
  }
}

} // namespace

ZelkRcSimple::ZelkRcSimple(std::string filename, bool is_readonly)
    : ZelkRc(is_readonly), filename_(std::move(filename)),
      current_(&groups_.find_or_append(unnamed_rc_group)) {
  locale = message_locale();
}

bool ZelkRcSimple::load(size_t size_limit) {
  const OptionalText text = read_file(filename_.c_str(), nullptr, size_limit);
  if (text)
    parse(*text);
  return text.has_value();
}

void ZelkRcSimple::parse(std::string_view text) {
  for (const std::string_view raw_line : split(text, '\n')) {
    RcLine line = parse_rc_line(raw_line);
    if (line.kind == RcLine::Kind::group)
      current_ = &groups_.find_or_append(std::string(line.name));
    else if (line.kind == RcLine::Kind::entry && line.locale.empty())
      assign(current_->entries.find_or_append(std::string(line.name)).value, std::move(line.value));
    else if (line.kind == RcLine::Kind::entry)
      add_translation(std::string(line.name), std::string(line.locale), std::move(line.value));
  }
  set_group(unnamed_rc_group);
}

std::string ZelkRcSimple::to_text() const {
  std::string text;
  for (const Group& group : groups_) {
    if (group.entries.empty())
      continue;
    if (group.name != unnamed_rc_group)
      text += "[" + group.name + "]\n";
    for (const Entry& entry : group.entries) {
      text += entry.name + "=" + zelk_rc_simple_escape_value(entry.value) + "\n";
      for (const auto& [value_locale, value] : entry.translations)
        text += entry.name + "[" + value_locale + "]=" + zelk_rc_simple_escape_value(value) + "\n";
    }
    text += "\n";
  }
  return text;
}

void ZelkRcSimple::flush() {
  if (!dirty_)
    return;
  if (const auto failure = try_replace_file(filename_.c_str(), to_text()))
    report(*failure, filename_.c_str());
  else
    dirty_ = false;
}

std::optional<Strings> ZelkRcSimple::entries(const char* group) const {
  const Group* found = groups_.find(group);
  return found ? std::optional(found->entries.names()) : std::nullopt;
}

void ZelkRcSimple::delete_group(const char* group) {
  Group* found = groups_.find(group);
  if (!found)
    return;
  if (found == current_ || found->name == unnamed_rc_group)
    found->entries.clear();
  else
    groups_.remove(group);
  dirty_ = !readonly;
}

const char* ZelkRcSimple::read_entry(const char* key, bool translated) const {
  const Entry* entry = current_->entries.find(key);
  if (!entry || !translated)
    return entry ? entry->value : nullptr;

  const char* best = entry->value;
  unsigned best_score = ZELK_LOCALE_NO_MATCH;
  for (const auto& [value_locale, value] : entry->translations)
    if (const unsigned candidate = score(value_locale); candidate > best_score) {
      best = value;
      best_score = candidate;
    }
  return best;
}

void ZelkRcSimple::write_entry(const char* key, const char* value) {
  assign(current_->entries.find_or_append(key).value, value);
  dirty_ = true;
}

void ZelkRcSimple::delete_entry(const char* key) {
  if (current_->entries.remove(key))
    dirty_ = !readonly;
}

void ZelkRcSimple::assign(const char*& slot, std::string value) {
  if (!slot || value != slot)
    slot = values_.emplace_front(std::move(value)).c_str();
}

void ZelkRcSimple::add_translation(const std::string& key, const std::string& value_locale,
                                   std::string value) {
  // A writable rc keeps every language, so that a flush loses none.
  if (readonly && score(value_locale) == ZELK_LOCALE_NO_MATCH)
    return;
  if (Entry* entry = current_->entries.find(key.c_str()))
    assign(entry->translations[value_locale], std::move(value));
}

unsigned ZelkRcSimple::score(const std::string& value_locale) const {
  return locale ? zelk_locale_match(locale->c_str(), value_locale.c_str()) : ZELK_LOCALE_NO_MATCH;
}

Owned<ZelkRc> zelk_rc_simple_open(const char* filename, bool readonly, size_t size_limit) {
  g_return_val_if_fail(filename != nullptr, nullptr);

  auto rc = std::make_unique<ZelkRcSimple>(filename, readonly);
  const bool usable =
      g_file_test(filename, G_FILE_TEST_IS_REGULAR) ? rc->load(size_limit) : !readonly;
  return Owned<ZelkRc>(usable ? rc.release() : nullptr);
}
