/*
 * Finds the type of a file from its name, a declared attribute or its first bytes, by asking one
 * provider per data folder in the order of the folders. A question about names goes to the next
 * provider only when the one before has no answer, whereas magic is compared across them by
 * priority. The names found pass through named(), which resolves aliases and keeps a single record
 * per name, so records can be compared by pointer. The mutex covers the tables of records and
 * extensions, not the providers.
 */
#include "vfs/mime/mime-types.h"

#include "base/files.h"
#include "vfs/mime/korvan-vfs-mime-cache.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "vfs/mime/korvan-vfs-mime-legacy.h"
#include "vfs/mime/mime-names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr size_t min_bytes_to_sniff = 64;
constexpr size_t max_bytes_to_sniff = 256;
constexpr size_t max_parents = 128;

std::unique_ptr<KorvanVfsMimeProvider> open_provider(const std::string& folder) {
  auto cache = korvan_vfs_mime_cache_new(folder.c_str());
  // Without a cache the legacy provider is tried; when that gives null too, the constructor passes
  // over the folder.
  return cache ? std::move(cache) : korvan_vfs_mime_legacy_new(folder.c_str());
}

OptionalText declared_type(const Descriptor& file) {
  constexpr const char* attribute = "user.mime_type";
  constexpr ssize_t shortest_type = 3;
  const ssize_t size = fgetxattr(file.get(), attribute, nullptr, 0);
  // This also catches the -1 for a missing attribute. The shortest name that makes sense is like
  // "a/b".
  if (size < shortest_type)
    return std::nullopt;
  std::string type(size, '\0');
  // The attribute may have grown since its size was asked; the call then fails and the attribute
  // counts as absent.
  if (fgetxattr(file.get(), attribute, type.data(), type.size()) < 0 ||
      !g_utf8_validate(type.c_str(), -1, nullptr))
    return std::nullopt;
  return type;
}

// "Photo.XYZ" gives the extension "xyz". A name without a dot, or with nothing after its last one,
// is used whole: "README" gives "readme".
std::string made_up_type(const char* name) {
  const char* dot = strrchr(name, '.');
  const char* extension = dot && dot[1] ? dot + 1 : name;
  return std::string(extension_type_prefix) + take_text(g_utf8_strdown(extension, -1));
}

} // namespace

MimeTypes::MimeTypes(const Strings& data_folders) : bytes_to_sniff_(min_bytes_to_sniff) {
  // No provider is open yet, so no alias can redirect this name. It has to be set before named()
  // can fall back to it.
  unknown_ = named(octet_stream_type);
  for (const std::string& folder : data_folders) {
    auto provider = open_provider(join_path(folder, "mime"));
    if (!provider)
      continue;
    for (const char character : provider->get_stop_characters())
      if (stop_characters_.find(character) == std::string::npos)
        stop_characters_ += character;
    // The amount grows to the largest need of the providers but stays within the limit: needs of
    // 100, 80 and 1000 give 100, 100 and 256.
    bytes_to_sniff_ =
        std::clamp(provider->get_max_buffer_extents(), bytes_to_sniff_, max_bytes_to_sniff);
    providers_.push_back(std::move(provider));
  }
}

const char* MimeTypes::first_answer(const auto& question) const {
  for (const auto& provider : providers_)
    if (const char* type = question(*provider))
      return type;
  return nullptr;
}

// The lists of several providers are not merged: the first that is not empty stands alone.
MimeTypes::Types MimeTypes::first_types(const auto& question) const {
  for (const auto& provider : providers_)
    if (Types types = question(*provider); !types.empty())
      return types;
  return {};
}

// An alias that names the type itself counts as no answer, so later providers are still asked. The
// target is not looked up again, and without one the caller's own pointer comes back.
const char* MimeTypes::canonical(const char* type) const {
  const char* target = first_answer([&](const KorvanVfsMimeProvider& provider) {
    const char* target = provider.lookup_alias(type);
    return target && strcmp(target, type) != 0 ? target : nullptr;
  });
  return target ? target : type;
}

KorvanVfsMimeInfo* MimeTypes::named(const char* type) {
  const std::string_view name = canonical(type);

  // Held from the search to the insertion, or two threads could make two records for one name.
  const std::lock_guard lock(mutex_);
  if (const auto known = infos_.find(name); known != infos_.end())
    return known->second;
  // "plain" and "a/b/c" are no type names; they get the unknown record and no entry of their own.
  if (std::ranges::count(name, '/') != 1)
    return unknown_;
  // The view covers a whole C string, so its data ends with a NUL.
  return infos_.emplace(name, korvan_vfs_mime_info_new(name.data())).first->second;
}

KorvanVfsMimeInfo* MimeTypes::for_name(const char* name) {
  const Types types = types_of_name(name);
  return named_or_unknown(types.empty() ? nullptr : types.front());
}

KorvanVfsMimeInfo* MimeTypes::for_data(std::string_view data) {
  return named_or_unknown(type_of_data(data));
}

// For "a.tar.gz" this asks about ".gz", whereas for_name() begins with ".tar.gz". Literal names
// and globs have their turn only when the last extension is unknown.
KorvanVfsMimeInfo* MimeTypes::quickly_for_name(const char* name) {
  const char* dot = strrchr(name, '.');
  KorvanVfsMimeInfo* info = dot ? for_extension(dot) : nullptr;
  return info ? info : for_name(name);
}

KorvanVfsMimeInfo* MimeTypes::for_file(const char* path, const char* name) {
  // A single type from the name settles it without opening the file; several are decided by
  // content.
  if (const Types types = types_of_name(name); !types.empty())
    return named(types.size() == 1 ? types.front() : type_among(types, path));
  const OptionalText type = type_of_content(path);
  // The made-up name is a temporary that lives until named() has returned.
  return named(type ? type->c_str() : made_up_type(name).c_str());
}

std::vector<KorvanVfsMimeInfo*> MimeTypes::lineage(KorvanVfsMimeInfo* info) {
  std::vector<KorvanVfsMimeInfo*> infos{info};
  const auto add = [&](const char* type) {
    // Comparing pointers is enough, since named() gives aliases of one type the same record.
    if (KorvanVfsMimeInfo* relative = named(type); std::ranges::count(infos, relative) == 0)
      infos.push_back(relative);
  };

  const char* name = korvan_vfs_mime_info_get_name(info);
  std::array<const char*, max_parents> parents{};
  for (const auto& provider : providers_)
    std::for_each_n(parents.begin(), provider->get_parents(name, parents), add);
  // These general types come last, and add() leaves them out if a provider has already named them
  // as parents.
  if (g_str_has_prefix(name, "text/"))
    add(plain_text_type);
  add(octet_stream_type);
  return infos;
}

void MimeTypes::forget_icon_names() {
  // Keeps named() in another thread from inserting while the table is walked.
  const std::lock_guard lock(mutex_);
  for (const auto& [name, info] : infos_)
    _korvan_vfs_mime_info_invalidate_icon_name(info);
}

KorvanVfsMimeInfo* MimeTypes::for_extension(const char* suffix) {
  std::unique_lock lock(mutex_);
  if (const auto known = by_extension_.find(std::string_view(suffix)); known != by_extension_.end())
    return known->second;
  // named() takes the same mutex, which is not recursive, so holding on to it here would deadlock.
  lock.unlock();

  const Types types = types_of_suffix(suffix);
  if (types.empty())
    return nullptr;
  KorvanVfsMimeInfo* info = named(types.front());
  lock.lock();
  // Another thread may have stored the suffix meanwhile. Its entry then stays, and both point to
  // an interned record.
  by_extension_.emplace(suffix, info);
  return info;
}

// A literal name beats a suffix, and a suffix beats a glob, even when the weaker kind of pattern
// is in an earlier folder.
MimeTypes::Types MimeTypes::types_of_name(const char* name) const {
  if (Types types = first_types([&](auto& provider) { return provider.lookup_literal(name); });
      !types.empty())
    return types;
  if (Types types = types_of_suffix(name); !types.empty())
    return types;
  return first_types([&](auto& provider) { return provider.lookup_glob(name); });
}

// From left to right, so that ".tar.gz" is found before ".gz".
MimeTypes::Types MimeTypes::types_of_suffix(const char* name) const {
  const char* stops = stop_characters_.c_str();
  for (const char* suffix = strpbrk(name, stops); suffix; suffix = strpbrk(suffix + 1, stops))
    for (const bool ignore_case : {false, true})
      if (Types types = first_types(
              [&](auto& provider) { return provider.lookup_suffix(suffix, ignore_case); });
          !types.empty())
        return types;
  return {};
}

const char* MimeTypes::type_of_data(std::string_view data) const {
  if (data.empty())
    return plain_text_type;
  KorvanVfsMimeProvider::MagicMatch best;
  for (const auto& provider : providers_) {
    const auto match = provider->lookup_data(data);
    // On equal priority the earlier provider keeps its place.
    if (match.type && (!best.type || match.priority > best.priority))
      best = match;
  }
  if (best.type)
    return best.type;
  return korvan_vfs_mime_looks_like_text(data.data(), data.size()) ? plain_text_type : nullptr;
}

OptionalText MimeTypes::type_of_content(const char* path) const {
  // O_NONBLOCK keeps the opening of a FIFO from waiting for a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  const Descriptor file(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!file)
    return std::nullopt;
  if (OptionalText type = declared_type(file))
    return type;

  const OptionalText head = head_of(file.get());
  if (const char* type = head ? type_of_data(*head) : nullptr)
    return type;
  struct stat status {};
  // A head means that this is a regular file, so the search permission of a folder is not mistaken
  // for a program's. An empty file never gets here, as it already counts as plain text.
  if (head && fstat(file.get(), &status) == 0 && (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
    return "application/x-executable";
  return std::nullopt;
}

// Only a regular file is read, since a FIFO would wait.
OptionalText MimeTypes::head_of(int file) const {
  struct stat status {};
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  // Files of the kernel claim to be empty, and reading one may take away what it holds.
  return read_all(file, std::min<size_t>(status.st_size, bytes_to_sniff_));
}

// Where the lines of one pattern give several types, the content chooses, as the shared database
// lays down: the type whose magic matches, or that is a kind of the type that matches; for text,
// the first type that is text. Where it cannot choose, the first line has it.
const char* MimeTypes::type_among(const Types& types, const char* path) const {
  const Descriptor file = open_regular_file(path);
  const OptionalText head = file ? head_of(file.get()) : std::nullopt;
  if (!head || head->empty())
    return types.front();

  // Gives the first listed type that is the found one or descends from it, or null. If magic finds
  // only a general parent format, the answer is thus the listed type derived from it.
  const auto kind_of = [&](const char* found) -> const char* {
    const auto type =
        std::ranges::find_if(types, [&](const char* type) { return is_a(type, found); });
    return type == types.end() ? nullptr : *type;
  };
  KorvanVfsMimeProvider::MagicMatch best;
  for (const auto& provider : providers_) {
    // The filter goes into the lookup, so that a strong match of an unrelated type cannot hide a
    // weaker one that fits.
    const auto match = provider->lookup_data_among(
        *head, [&](const char* found) { return kind_of(found) != nullptr; });
    if (match.type && (!best.type || match.priority > best.priority))
      best = match;
  }
  if (best.type)
    return kind_of(best.type);
  const char* text = korvan_vfs_mime_looks_like_text(head->data(), head->size())
                         ? kind_of(plain_text_type)
                         : nullptr;
  return text ? text : types.front();
}

// Parents of parents count, and a cycle in the database ends the search.
bool MimeTypes::is_a(const char* type, const char* ancestor) const {
  // Both sides are made canonical, or an alias in the list of parents would break the chain. A
  // type counts as a kind of itself.
  const std::string_view sought = canonical(ancestor);
  std::vector<std::string_view> seen;
  std::vector<const char*> unvisited{type};
  std::array<const char*, max_parents> parents{};
  while (!unvisited.empty()) {
    const char* next = canonical(unvisited.back());
    unvisited.pop_back();
    if (sought == next)
      return true;
    if (std::ranges::count(seen, next) > 0)
      continue;
    seen.emplace_back(next);
    // The buffer is used again for the next provider, so its pointers are moved to the stack at
    // once.
    for (const auto& provider : providers_)
      for (const char* parent : std::span(parents).first(provider->get_parents(next, parents)))
        unvisited.push_back(parent);
  }
  return false;
}
