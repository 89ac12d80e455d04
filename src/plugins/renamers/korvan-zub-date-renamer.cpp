#include "plugins/renamers/korvan-zub-date-renamer.h"

#include "plugins/renamers/renamer-state.h"

#include <ctime>

namespace {

constexpr const char* default_format = "%Y%m%d";
constexpr size_t longest_time_text = 1024;

GType type;

std::string format_time(time_t time, const std::string& format) {
  const Owned<char> local_format =
      own(g_locale_from_utf8(format.c_str(), -1, nullptr, nullptr, nullptr));
  tm local_time{};
  if (!local_format || !localtime_r(&time, &local_time))
    return {};

  char text[longest_time_text];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const size_t length = strftime(text, sizeof text, local_format.get(), &local_time);
#pragma GCC diagnostic pop
  return take_text(g_locale_to_utf8(text, static_cast<gssize>(length), nullptr, nullptr, nullptr));
}

} // namespace

struct KorvanZubDateRenamer::State : RenamerState<KorvanZubDateRenamer> {
  using RenamerState::RenamerState;

  static void class_init(Class* klass) {
    klass->process = process_slot;
    install_properties<State>(
        klass, {
                   {choice_spec("mode", korvan_zub_date_mode_get_type()), &State::mode,
                    korvan_zub_date_renamer_set_mode},
                   {text_spec("format", default_format), &State::format,
                    korvan_zub_date_renamer_set_format},
                   {offset_spec("offset"), &State::offset, korvan_zub_date_renamer_set_offset},
                   {choice_spec("offset-mode", korvan_zub_offset_mode_get_type()),
                    &State::offset_mode, korvan_zub_date_renamer_set_offset_mode},
               });
  }

  void constructed() {
    GtkWidget* combo = bound_combo(self, "mode");
    GtkWidget* entry = with_tooltip(
        bound_entry(self, "format"),
        _("The format describes the date and time parts to insert into the file name. For example, "
          "%Y will be substituted with the year, %m with the month and %d with the day. See the "
          "documentation of the date utility for additional information."));
    GtkWidget* spin = bound_spin(self, "offset");

    GtkWidget* what =
        hbox(control_spacing, {mnemonic_label(_("Insert _time:"), combo), combo,
                               mnemonic_label(_("_Format:"), entry), expanding(entry)});
    GtkWidget* where = hbox(control_spacing, {mnemonic_label(_("_At position:"), spin), spin,
                                              bound_combo(self, "offset-mode")});
    pack(self, {expanding(vbox(row_spacing, {what, where}))});
  }

  time_t time_of(KorvanxFileInfo* file) const {
    if (mode == KORVAN_ZUB_DATE_MODE_NOW)
      return time(nullptr);
    const Ref<KorvanVfsInfo> info = korvanx_file_info_get_vfs_info(file);
    return mode == KORVAN_ZUB_DATE_MODE_ATIME ? info->atime : info->mtime;
  }

  std::string process(KorvanxFileInfo* file, const char* text, guint) const {
    const char* position = position_in(text, offset, offset_mode);
    const time_t time = time_of(file);
    if (format.empty() || !position || time == 0)
      return text;
    return spliced(text, position, position, format_time(time, format));
  }

  KorvanZubDateMode mode = KORVAN_ZUB_DATE_MODE_NOW;
  std::string format = default_format;
  guint offset = 0;
  KorvanZubOffsetMode offset_mode = KORVAN_ZUB_OFFSET_MODE_LEFT;
};

GType korvan_zub_date_renamer_get_type() {
  return type;
}

void korvan_zub_date_renamer_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanZubDateRenamer>(plugin, "KorvanZubDateRenamer",
                                                    korvanx_renamer_get_type());
}

GtkWidget* korvan_zub_date_renamer_new() {
  return new_object<GtkWidget>(type, "name", _("Insert Date / Time"));
}

KorvanZubDateMode korvan_zub_date_renamer_get_mode(KorvanZubDateRenamer* renamer) {
  return renamer->state->mode;
}

void korvan_zub_date_renamer_set_mode(KorvanZubDateRenamer* renamer, KorvanZubDateMode mode) {
  renamer->state->change("mode", renamer->state->mode, mode);
}

const char* korvan_zub_date_renamer_get_format(KorvanZubDateRenamer* renamer) {
  return renamer->state->format.c_str();
}

void korvan_zub_date_renamer_set_format(KorvanZubDateRenamer* renamer, const char* format) {
  g_return_if_fail(!format || g_utf8_validate(format, -1, nullptr));
  renamer->state->change("format", renamer->state->format, or_empty(format));
}

guint korvan_zub_date_renamer_get_offset(KorvanZubDateRenamer* renamer) {
  return renamer->state->offset;
}

void korvan_zub_date_renamer_set_offset(KorvanZubDateRenamer* renamer, guint offset) {
  renamer->state->change("offset", renamer->state->offset, offset);
}

KorvanZubOffsetMode korvan_zub_date_renamer_get_offset_mode(KorvanZubDateRenamer* renamer) {
  return renamer->state->offset_mode;
}

void korvan_zub_date_renamer_set_offset_mode(KorvanZubDateRenamer* renamer,
                                             KorvanZubOffsetMode offset_mode) {
  renamer->state->change("offset-mode", renamer->state->offset_mode, offset_mode);
}
