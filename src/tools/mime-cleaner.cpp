// Tidies the desktop entries that were made for the user's custom commands: those whose program is
// gone are deleted, and those that run the same command become one.

#include "base/kit.h"
#include "tools/tools.h"
#include "vfs/apps/application-list.h"
#include "vfs/apps/desktop-entries.h"
#include "vfs/system/korvan-vfs-util.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr const char* defaults_file = "defaults.list";

// Always false.
G_GNUC_PRINTF(1, 2) bool complain(const char* format, ...) {
  // The arguments are formatted in one step between va_start and va_end. The fixed false lets a
  // caller write `return complain(...)` or put the call at the end of an `||` chain.
  va_list arguments;
  va_start(arguments, format);
  g_printerr("korvan-vfs-mime-cleaner: %s\n", format_text_list(format, arguments).c_str());
  va_end(arguments);
  return false;
}

bool is_usercreated(const char* name) {
  // Accepts "foo-usercreated.desktop" and "foo-usercreated-2.desktop", but not
  // "foo-usercreated-x.desktop". The raw flag matches plain bytes, since a file name need not be
  // valid UTF-8. With the dollar flag, a name that has a newline after ".desktop" does not match.
  return g_regex_match_simple(R"(^.*-usercreated(-[0-9]+)?\.desktop$)", name,
                              GRegexCompileFlags(G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY),
                              GRegexMatchFlags(0));
}

bool remove_entry(const std::string& name) {
  // An entry that is already gone counts as removed, so ENOENT gives true without a message.
  return unlink(name.c_str()) == 0 || errno == ENOENT ||
         complain("Failed to unlink %s: %s", name.c_str(), g_strerror(errno));
}

std::string types_of(const ZelkRc* entry) {
  return zelk_rc_read_entry_untranslated(entry, "MimeType", "");
}

// Whether the types are safely on the disk.
bool add_types(const std::string& name, const std::string& more) {
  // False here makes the caller keep both entries instead of merging them.
  const Owned<ZelkRc> entry = zelk_rc_simple_open(name.c_str(), false);
  if (!entry)
    return false;
  zelk_rc_set_group(entry.get(), desktop_entry_group);
  std::string types = types_of(entry.get());
  // The list needs a semicolon between its parts: "text/plain" and "image/png;" become
  // "text/plain;image/png;".
  if (!types.empty() && !types.ends_with(';'))
    types += ';';
  if (!more.empty())
    zelk_rc_write_entry(entry.get(), "MimeType", (types + more).c_str());

  zelk_rc_flush(entry.get());
  // Read between the flush and the rollback: changes that are still pending after the flush were
  // not written, and the rollback then discards them.
  const bool saved = !zelk_rc_is_dirty(entry.get());
  zelk_rc_rollback(entry.get());
  return saved;
}

bool is_installed(const std::string& desktop_id) {
  const OptionalText path = find_desktop_entry(desktop_id);
  return path && access(path->c_str(), R_OK) == 0;
}

// Works in the current folder.
class Cleaner {
public:
  // The first entry seen for a command is the one kept. Later ones hand their types over to it and
  // are deleted.
  void examine(const std::string& name) {
    const Owned<ZelkRc> entry = open_desktop_entry(name.c_str());
    if (!entry)
      return;
    const char* command = desktop_entry_command(entry.get());
    // Such an entry is only noted here. Its file stays until remove_obsolete().
    if (!command || desktop_entry_missing_program(entry.get())) {
      obsolete_.push_back(name);
      return;
    }

    // A command that is new to the map gets an empty string, which marks it as not seen yet. Being
    // a reference, `known` also writes the name back into the map.
    std::string& known = by_command_[command];
    // The types must be saved in the kept entry before this one is deleted, or they would be lost.
    // If saving fails, both files stay, and this one takes the later duplicates.
    if (known.empty() || !add_types(known, types_of(entry.get()))) {
      known = name;
      return;
    }
    remove_entry(name);
    merged_into_[name] = known;
  }

  void rewrite_defaults() const {
    Error error;
    if (auto defaults = read_application_list(defaults_file, error.out())) {
      // Each type keeps its place, and only its list of ids is replaced.
      for (auto& [type, ids] : *defaults)
        ids = surviving(ids);
      if (replace_file(defaults_file, format_defaults_list(*defaults), error.out()))
        return;
    }
    // Reached when either the reading or the writing fails. The message is all that follows, as
    // the exit status does not depend on this step.
    complain("Failed to write defaults.list: %s", error.message());
  }

  bool remove_obsolete(const std::string& folder) const {
    if (obsolete_.empty())
      return true;
    Error error;
    // Stops at the first entry that cannot be deleted, and then the database is not updated
    // either.
    return std::ranges::all_of(obsolete_, remove_entry) &&
           (update_desktop_database(folder, error.out()) ||
            complain("Failed to execute %s: %s", desktop_database_updater, error.message()));
  }

private:
  // Puts the kept entry in the place of a merged one, then drops repeats and ids without a
  // readable file. If b was merged into a, the list a, b, c becomes a, c. One lookup is enough,
  // because a kept entry is never merged itself.
  Strings surviving(const Strings& ids) const {
    Strings survivors;
    for (const std::string& id : ids) {
      const auto merged = merged_into_.find(id);
      const std::string& current = merged == merged_into_.end() ? id : merged->second;
      if (std::ranges::count(survivors, current) == 0 && is_installed(current))
        survivors.push_back(current);
    }
    return survivors;
  }

  // From a command to the file name of the entry kept for it.
  TextMap<std::string> by_command_;
  // From the name of a merged entry to the name of the entry that took its types.
  TextMap<std::string> merged_into_;
  Strings obsolete_;
};

// Listed in full first, since saving an entry may bring its name up a second time.
Strings usercreated_entries(GDir* listing) {
  Strings names;
  // GLib owns the returned name and may overwrite it at the next call, so a copy is stored.
  while (const char* name = g_dir_read_name(listing))
    if (is_usercreated(name))
      names.emplace_back(name);
  return names;
}

bool clean() {
  const OptionalText folder = user_applications_folder();
  if (!folder)
    return complain("Failed to determine the user's applications directory.");
  // The entries and defaults.list are opened and deleted by bare name from here on, so nothing may
  // be touched before this succeeds.
  if (chdir(folder->c_str()) != 0)
    return complain("Failed to enter directory %s: %s", folder->c_str(), g_strerror(errno));
  Error error;
  const Owned<GDir> listing(g_dir_open(".", 0, error.out()));
  if (!listing)
    return complain("Failed to open directory %s: %s", folder->c_str(), error.message());

  Cleaner cleaner;
  for (const std::string& name : usercreated_entries(listing.get()))
    cleaner.examine(name);
  cleaner.rewrite_defaults();
  return cleaner.remove_obsolete(*folder);
}

} // namespace

int mime_cleaner_main(int, char**) {
  return clean() ? EXIT_SUCCESS : EXIT_FAILURE;
}
