#include "window-and-dialogs/location/typed-path.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-util.h"
#include "util/zelk-utils.h"
#include "vfs/system/korvan-vfs-util.h"

namespace {

OptionalText absolute_name(const char* text) {
  OptionalText name = take_optional_text(g_filename_from_utf8(text, -1, nullptr, nullptr, nullptr));
  if (!name || name->starts_with('/'))
    return name;
  if (name->starts_with('~'))
    return korvan_vfs_expand_filename(name->c_str(), nullptr);
  return join_path(zelk_get_homedir(), *name);
}

} // namespace

TypedPath parse_typed_path(const char* text) {
  if (korvan_util_looks_like_an_uri(text))
    return {nullptr, korvan_file_get_for_uri(text)};

  const OptionalText name = absolute_name(text);
  if (!name)
    return {};
  Ref<KorvanFile> folder = korvan_file_get_for_uri(name->substr(0, name->rfind('/') + 1).c_str());
  if (folder && !korvan_file_is_directory(folder))
    folder.reset();
  return {std::move(folder), korvan_file_get_for_uri(name->c_str())};
}

std::string text_for_file(KorvanFile* file) {
  if (!file)
    return "";
  if (korvan_file_is_trashed(file))
    return korvan_file_dup_uri(file);

  std::string text = korvan_vfs_path_dup_string(korvan_file_get_path(file));
  if (!g_utf8_validate(text.c_str(), -1, nullptr))
    return korvan_file_dup_uri(file);
  if (korvan_file_is_directory(file) && !text.ends_with('/'))
    text += '/';
  return text;
}
