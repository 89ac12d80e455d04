/*
 * Builds a table from MIME type to command line when constructed, then fills in and runs the
 * command for a given file. The commands come from a built-in list of programs, the font and
 * picture helpers, and desktop entries. They all go in through add, which resolves the type names
 * in the MIME database, so that knows and run can look them up by the name a file's type carries.
 * Commands are stored with their percent codes, which run replaces by the paths and the box.
 */
#include "vfs/thumbnails/thumbnailers.h"

#include "vfs/apps/desktop-entries.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "vfs/mime/mime-names.h"
#include "vfs/system/command-template.h"
#include "vfs/system/extra-resource.h"
#include "vfs/system/korvan-vfs-exec.h"
#include "vfs/system/korvan-vfs-util.h"

#include <algorithm>

namespace {

constexpr int thumbnailer_niceness = 5;

constexpr const char* font_types =
    "application/x-font-otf;application/x-font-pcf;application/x-font-ttf;application/x-font-type1";

// The arguments use the codes of value_of_code, and the types are separated by semicolons, as add
// expects.
struct KnownProgram {
  const char* name;
  const char* arguments;
  const char* types;
};

constexpr KnownProgram known_programs[] = {
    {"evince-thumbnailer", "-s %s %u %o", "application/pdf;application/x-dvi"},
    {"totem-video-thumbnailer", "-s %s %u %o",
     "application/ogg;application/vnd.rn-realmedia;application/x-extension-m4a;"
     "application/x-extension-mp4;application/x-matroska;application/x-ogg;"
     "application/x-shockwave-flash;application/x-shorten;audio/x-pn-realaudio;"
     "image/vnd.rn-realpix;misc/ultravox;video/3gpp;video/dv;video/mp4;video/mpeg;video/msvideo;"
     "video/quicktime;video/vnd.rn-realvideo;video/x-anim;video/x-avi;video/x-flc;video/x-fli;"
     "video/x-mpeg;video/x-ms-asf;video/x-ms-wmv;video/x-msvideo;video/x-nsv"},
    {"gsf-office-thumbnailer", "-i %i -o %o -s %s",
     "application/vnd.ms-excel;application/vnd.ms-powerpoint;"
     "application/vnd.oasis.opendocument.presentation;"
     "application/vnd.oasis.opendocument.presentation-template;"
     "application/vnd.oasis.opendocument.spreadsheet;"
     "application/vnd.oasis.opendocument.spreadsheet-template;"
     "application/vnd.oasis.opendocument.text;application/vnd.oasis.opendocument.text-template"},
    {"gnome-thumbnail-font", "%u %o", font_types},
    {"gnome-theme-thumbnailer", "%u %o",
     "application/x-gnome-theme;application/x-gnome-theme-installed"},
};

OptionalText command_of(const ZelkRc* entry) {
  const auto read = [&](const char* key) {
    return optional_text(zelk_rc_read_entry_untranslated(entry, key, nullptr));
  };
  const OptionalText required = read("TryExec");
  // An entry without TryExec passes, while one whose program cannot be found is refused. A missing
  // Type is refused too.
  if (read("Type") != "X-Thumbnailer" || (required && !find_program(required->c_str())))
    return std::nullopt;
  // The first key that is present wins. Variables are expanded for the second one alone, and once,
  // while the table is built.
  if (OptionalText command = read("X-Thumbnailer-Sorbanel-Command-Exec"))
    return command;
  if (const OptionalText command = read("X-Thumbnailer-Sorbanel-Env-Exec"))
    return expand_environment(*command);
  return read("X-Thumbnailer-Exec");
}

std::string_view without_dangling_percent(std::string_view command) {
  // Percent signs at the end pair up, and an odd one out would start a code without a letter. So
  // "x %" loses its sign, "x %%" stays, and "x %%%" keeps two. In a text of nothing but percent
  // signs, npos + 1 wraps to 0 and the count is the whole length.
  const size_t trailing = command.size() - (command.find_last_not_of('%') + 1);
  return command.substr(0, command.size() - trailing % 2);
}

// %s is the width and %h the height, so a 256x128 box turns "-s %s" into "-s 256". An unknown code
// yields no words.
Strings value_of_code(char code, const std::string& input, const std::string& output,
                      PixelSize box) {
  switch (code) {
  case 'i': return {input};
  case 'o': return {output};
  case 's': return {std::to_string(box.width)};
  case 'h': return {std::to_string(box.height)};
  case 'u':
    // The conversion fails for a path that is not absolute, and the code then yields nothing.
    if (const auto uri = take_optional_text(g_filename_to_uri(input.c_str(), nullptr, nullptr)))
      return {*uri};
    return {};
  default: return {};
  }
}

} // namespace

// A later command for a type replaces an earlier one.
Thumbnailers::Thumbnailers() {
  // The order sets the priority: picture formats override fonts and known programs, and desktop
  // entries override all of these.
  add_known_programs();
  add_fonts();
  add_image_formats();
  // The entry named here is skipped, so it cannot replace the commands added above.
  for (const std::string& resource :
       extra_resource_match(ZELK_RESOURCE_DATA, "thumbnailers/*.desktop", true))
    if (!resource.ends_with("/korvan-vfs-font-thumbnailer-1.desktop"))
      add_desktop_entry(resource.c_str());
}

bool Thumbnailers::knows(const KorvanVfsMimeInfo* type) const {
  return commands_.contains(korvan_vfs_mime_info_get_name(type));
}

bool Thumbnailers::run(const KorvanVfsMimeInfo* type, const std::string& input,
                       const std::string& output, PixelSize box) const {
  const auto known = commands_.find(korvan_vfs_mime_info_get_name(type));
  // Callers need not ask knows first, as a type without a command ends here.
  if (known == commands_.end())
    return false;
  const OptionalText command =
      expand_command_template(without_dangling_percent(known->second), CommandReader::shell,
                              [&](char code) { return value_of_code(code, input, output, box); });
  // The raised nice value makes the command yield the processor to other programs. Nothing runs
  // when the expansion fails.
  return command && korvan_vfs_run_command_niced(command->c_str(), thumbnailer_niceness);
}

// Types get renamed over the years, and files are typed by the current name.
void Thumbnailers::add(std::string_view types, const std::string& command) {
  const auto database = korvan_vfs_mime_database_get_default();
  for (const std::string_view name : split(types, ';')) {
    // A piece without exactly one slash is no MIME type, and neither is an empty one.
    if (std::ranges::count(name, '/') != 1)
      continue;
    // The piece is a view into the list and need not end in a null character, so a string is made
    // of it.
    const auto type = korvan_vfs_mime_database_get_info(database, std::string(name).c_str());
    commands_[korvan_vfs_mime_info_get_name(type)] = command;
  }
}

void Thumbnailers::add_known_programs() {
  // Programs that are not found are left out, so that knows does not promise what they would make.
  // The search is done once, when the table is built.
  for (const auto& [name, arguments, types] : known_programs)
    if (const OptionalText path = find_program(name))
      add(types, program_word(*path) + " " + arguments);
}

void Thumbnailers::add_fonts() {
  constexpr const char* command = "sorbanel-vfs-font-thumbnailer-1 -i %i -o %o -s %s";
  add(font_types, command);
  // OpenType shares its extension with a rare kind of office template, and may lose it to that.
  const auto database = korvan_vfs_mime_database_get_default();
  const auto by_name = korvan_vfs_mime_database_get_info_for_name(database, "font.otf");
  // The name alone is looked up, and no such file has to exist. A plain octet-stream answer means
  // the name is unknown, and adding that type would send unrecognised files of every sort to the
  // font command.
  if (const char* type = korvan_vfs_mime_info_get_name(by_name);
      !g_str_equal(type, octet_stream_type))
    add(type, command);
}

void Thumbnailers::add_image_formats() {
  GSList* formats = gdk_pixbuf_get_formats();
  // The formats in the list belong to gdk-pixbuf, so just the links are freed.
  const ScopeExit free_links([formats] { g_slist_free(formats); });
  for (const GSList* link = formats; link; link = link->next)
    for (const std::string& type :
         take_strings(gdk_pixbuf_format_get_mime_types(static_cast<GdkPixbufFormat*>(link->data))))
      add(type, "sorbanel-vfs-pixbuf-thumbnailer-1 %s %i %o %h");
}

void Thumbnailers::add_desktop_entry(const char* resource) {
  const Owned<ZelkRc> entry = zelk_rc_config_open(ZELK_RESOURCE_DATA, resource, true);
  if (!entry)
    return;
  // command_of and the MimeType look-up read from the current group, so it has to be set first.
  zelk_rc_set_group(entry.get(), desktop_entry_group);
  if (const OptionalText command = command_of(entry.get()))
    add(zelk_rc_read_entry_untranslated(entry.get(), "MimeType", ""), *command);
}
