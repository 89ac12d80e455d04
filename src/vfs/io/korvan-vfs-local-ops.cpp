#include "vfs/io/korvan-vfs-local-ops.h"

#include "base/kit.h"
#include "vfs/io/file-identity.h"

#include <array>
#include <cerrno>

namespace {

struct DuplicateFormats {
  const char* copy;
  const char* link;
};

constexpr std::array first_duplicates = {
    DuplicateFormats{N_("copy of %s"), N_("link to %s")},
    DuplicateFormats{N_("another copy of %s"), N_("another link to %s")},
    DuplicateFormats{N_("third copy of %s"), N_("third link to %s")},
};

const char* numbered_format(unsigned number, bool link) {
  return link ? plural("%uth link to %s", "%uth link to %s", number)
              : plural("%uth copy of %s", "%uth copy of %s", number);
}

// A translated format as it is written among file names. A name need not be text in any encoding,
// so the name of its copy is made from its own bytes, and only the words around it are converted.
OptionalText in_file_names(const char* format, GError** error = nullptr) {
  return take_optional_text(g_filename_from_utf8(format, -1, nullptr, nullptr, error));
}

// What stands in place of "%s", if the name is the format filled in. Both are compared byte for
// byte.
OptionalText name_within(const std::string& name, const OptionalText& format) {
  if (!format)
    return std::nullopt;
  const std::string literal =
      take_text(g_regex_escape_string(format->c_str(), int(format->size())));
  const std::string pattern = replace_all(replace_all(literal, "%u", "[0-9]+"), "%s", "(.+)");
  const Strings pieces =
      take_strings(g_regex_split_simple(("\\A" + pattern + "\\z").c_str(), name.c_str(),
                                        GRegexCompileFlags(G_REGEX_DOTALL | G_REGEX_RAW), {}));
  // A match splits the name into nothing, the captured text and nothing.
  return pieces.size() > 1 ? OptionalText(pieces[1]) : std::nullopt;
}

// So that a copy of "copy of a" is not named "copy of copy of a".
std::string without_copy_prefix(const std::string& name) {
  for (const DuplicateFormats& formats : first_duplicates)
    if (OptionalText base = name_within(name, in_file_names(_(formats.copy))))
      return *base;
  return name_within(name, in_file_names(numbered_format(first_duplicates.size() + 1, false)))
      .value_or(name);
}

OptionalText duplicate_name(const std::string& name, unsigned number, bool link, GError** error) {
  const std::string base = link ? name : without_copy_prefix(name);
  const bool numbered = number > first_duplicates.size();
  const OptionalText format =
      in_file_names(numbered ? numbered_format(number, link)
                             : _(link ? first_duplicates.at(number - 1).link
                                      : first_duplicates.at(number - 1).copy),
                    error);
  if (!format)
    return std::nullopt;
  return numbered ? format_text(format->c_str(), number, base.c_str())
                  : format_text(format->c_str(), base.c_str());
}

// `make(path, is_duplicate, error)` creates the object.
Ref<KorvanVfsPath> make_at_free_name(KorvanVfsPath* source, KorvanVfsPath* target, bool link,
                                     const auto& make, GError** error) {
  Error reason;
  if (make(target, false, reason.out()))
    return share(target);

  const bool onto_itself = reason.matches(G_FILE_ERROR_EXIST) && is_same_entry(source, target);
  for (unsigned number = 1; onto_itself && reason.matches(G_FILE_ERROR_EXIST); ++number) {
    Ref<KorvanVfsPath> duplicate = _korvan_vfs_local_duplicate_path(
        source, korvan_vfs_path_get_parent(target), number, link, reason.out());
    if (duplicate && make(duplicate, true, reason.out()))
      return duplicate;
  }
  reason.propagate(error);
  return nullptr;
}

} // namespace

Ref<KorvanVfsPath> _korvan_vfs_local_duplicate_path(KorvanVfsPath* path, KorvanVfsPath* parent,
                                                    unsigned number, bool link, GError** error) {
  const OptionalText duplicate =
      duplicate_name(korvan_vfs_path_get_name(path), number, link, error);
  return duplicate ? korvan_vfs_path_relative(parent, duplicate->c_str()) : nullptr;
}

Ref<KorvanVfsPath> _korvan_vfs_local_copy(KorvanVfsPath* source, KorvanVfsPath* target,
                                          const CopyProgress& progress, CopyDetails& details,
                                          GError** error) {
  const auto copy = [&](KorvanVfsPath* path, bool is_duplicate, GError** reason) {
    return _korvan_vfs_local_copy_object(source, path, progress, !is_duplicate, details, reason);
  };
  return make_at_free_name(source, target, false, copy, error);
}

Ref<KorvanVfsPath> _korvan_vfs_local_link(KorvanVfsPath* source, KorvanVfsPath* target,
                                          GError** error) {
  const auto link = [&](KorvanVfsPath* path, bool, GError** reason) {
    return _korvan_vfs_local_symlink(source, path, reason);
  };
  return make_at_free_name(source, target, true, link, error);
}

bool _korvan_vfs_local_move(KorvanVfsPath* source, KorvanVfsPath* target, GError** error) {
  const std::string from = korvan_vfs_path_dup_string(source);
  const std::string to = korvan_vfs_path_dup_string(target);
  return rename_without_replacing(from.c_str(), to.c_str()) || set_errno_error(error, errno);
}

bool _korvan_vfs_local_remove(const std::string& file, GError** error) {
  if (remove(file.c_str()) == 0)
    return true;
  if (errno != ENOTEMPTY)
    return set_errno_error(error, errno);
  // GLib has no code for this one, and the callers must tell it from a busy or a failing disk.
  g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_EXIST, g_strerror(ENOTEMPTY));
  return false;
}
