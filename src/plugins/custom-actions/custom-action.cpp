#include "plugins/custom-actions/custom-action.h"

#include "base/i18n.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "vfs/system/command-template.h"

#include <fnmatch.h>

#include <algorithm>
#include <array>

namespace {

KorvanWoxTypes types_of_name(std::string_view mime_type) {
  static constexpr std::pair<std::string_view, KorvanWoxTypes> classes[] = {
      {"inode/directory", KORVAN_WOX_TYPE_DIRECTORIES},
      {"audio/", KORVAN_WOX_TYPE_AUDIO_FILES},
      {"image/", KORVAN_WOX_TYPE_IMAGE_FILES},
      {"text/", KORVAN_WOX_TYPE_TEXT_FILES},
      {"video/", KORVAN_WOX_TYPE_VIDEO_FILES},
      {"application/javascript", KORVAN_WOX_TYPE_TEXT_FILES},
      {"application/x-awk", KORVAN_WOX_TYPE_TEXT_FILES},
      {"application/x-csh", KORVAN_WOX_TYPE_TEXT_FILES},
      {"application/xhtml+xml", KORVAN_WOX_TYPE_TEXT_FILES},
      {"application/xml", KORVAN_WOX_TYPE_TEXT_FILES},
      {"application/ogg", KORVAN_WOX_TYPE_AUDIO_FILES},
  };
  for (const auto& [name, types] : classes)
    if (name.ends_with('/') ? mime_type.starts_with(name) : mime_type == name)
      return types;
  return {};
}

KorvanWoxTypes types_of(KorvanxFileInfo* file) {
  // Unlike the file's record as it stands, this follows a link.
  const std::string mime_type = korvanx_file_info_get_mime_type(file).value_or("");
  if (const KorvanWoxTypes own_types = types_of_name(mime_type))
    return own_types;

  const Ref<KorvanVfsMimeDatabase> database = korvan_vfs_mime_database_get_default();
  const Ref<KorvanVfsMimeInfo> info =
      korvan_vfs_mime_database_get_info(database, mime_type.c_str());
  KorvanWoxTypes inherited{};
  for (KorvanVfsMimeInfo* parent : korvan_vfs_mime_database_get_infos_for_info(database, info))
    inherited |= types_of_name(korvan_vfs_mime_info_get_name(parent));
  return inherited ? inherited : KORVAN_WOX_TYPE_OTHER_FILES;
}

bool takes_many_files(std::string_view command) {
  return std::ranges::any_of(std::array{"%F", "%D", "%N", "%U"}, [command](const char* code) {
    return command.find(code) != std::string_view::npos;
  });
}

OptionalText field_of(KorvanxFileInfo* file, char code, GError** error) {
  if (code == 'n')
    return korvanx_file_info_get_name(file);
  const std::string uri = korvanx_file_info_get_uri(file);
  if (code == 'u')
    return uri;
  const OptionalText path = take_optional_text(g_filename_from_uri(uri.c_str(), nullptr, error));
  return path && code == 'd' ? take_text(g_path_get_dirname(path->c_str())) : path;
}

// A capital code stands for every file, and a small one for the first.
std::optional<Strings> words_for(char code, ListView<KorvanxFileInfo> files, GError** error) {
  Strings words;
  const char field = g_ascii_tolower(code);
  if (std::string_view("fdnu").find(field) == std::string_view::npos)
    return words;

  for (KorvanxFileInfo* file : files) {
    OptionalText word = field_of(file, field, error);
    if (!word)
      return std::nullopt;
    words.push_back(std::move(*word));
    if (code == field)
      break;
  }
  return words;
}

} // namespace

void CustomAction::set_patterns(std::string_view list) {
  patterns.clear();
  for (const std::string_view piece : split(list.empty() ? "*" : list, ';'))
    if (!piece.empty())
      patterns.emplace_back(trimmed(piece));
}

OptionalText CustomAction::script_for(ListView<KorvanxFileInfo> files, GError** error) const {
  if (command.empty()) {
    g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_INVAL, _("Command not configured"));
    return std::nullopt;
  }
  return expand_command_template(command, CommandReader::shell, [files, error](char code) {
    return words_for(code, files, error);
  });
}

ActionTargets::ActionTargets(ListView<KorvanxFileInfo> files) : next_untyped_(files.begin()) {
  for (KorvanxFileInfo* file : files) {
    const Ref<KorvanVfsInfo> info = korvanx_file_info_get_vfs_info(file);
    any_trashed_ |= korvan_vfs_path_is_trash(info->path);
    names_.emplace_back(korvan_vfs_path_get_name(info->path));
  }
}

bool ActionTargets::suit(const CustomAction& action) const {
  return !any_trashed_ && !action.patterns.empty() &&
         (names_.size() <= 1 || takes_many_files(action.command)) && have_names(action.patterns) &&
         have_types(action.types);
}

bool ActionTargets::have_types(KorvanWoxTypes types) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (i == types_.size())
      types_.push_back(types_of(*next_untyped_++));
    if (!(types_[i] & types))
      return false;
  }
  return true;
}

bool ActionTargets::have_names(const Strings& patterns) const {
  return std::ranges::all_of(names_, [&patterns](const std::string& name) {
    return std::ranges::any_of(patterns, [&name](const std::string& pattern) {
      return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    });
  });
}
