// The manual and the about dialog.
#include "base/kit.h"
#include "config.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "util/zelk-utils.h"
#include "vfs/apps/korvan-vfs-open-uri.h"
#include "vfs/system/korvan-vfs-install-dirs.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

#include <unistd.h>

#include <array>
#include <clocale>

namespace {

constexpr int plain_logo_size = 48;
constexpr guint32 plain_logo_colour = 0xd9622bff;

std::string data_file(std::string_view name) {
  return join_path(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_DATADIR), name);
}

OptionalText find_help_page(const char* page) {
  // With a null argument setlocale() reads the current locale and changes nothing.
  const std::string locale = optional_text(setlocale(LC_ALL, nullptr)).value_or("C");
  std::string file;
  // Goes from the most exact to the most general: "de_DE.UTF-8", then "de", then "C". Without an
  // underscore substr() returns the whole name, so the same directory is just tried twice.
  for (const std::string& language :
       {locale, locale.substr(0, locale.find('_')), std::string("C")}) {
    file = data_file(format_text("doc/Sorbanel/html/%s/%s.html", language.c_str(), page));
    if (access(file.c_str(), R_OK) == 0)
      return file;
  }
  // The loop leaves the last path it tried in the variable, so the message names the one under
  // "C".
  g_critical("Failed to access help file %s", file.c_str());
  return std::nullopt;
}

Ref<GdkPixbuf> load_logo() {
  const std::string file = data_file("pixmaps/Sorbanel/Sorbanel-about-logo.png");
  Ref<GdkPixbuf> logo = adopt(gdk_pixbuf_new_from_file(file.c_str(), nullptr));
  // A missing or unreadable logo is no error: a plain opaque square of 48 by 48 takes its place.
  if (!logo) {
    logo = adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, plain_logo_size, plain_logo_size));
    gdk_pixbuf_fill(logo, plain_logo_colour);
  }
  return logo;
}

} // namespace

void korvan_dialogs_show_help(gpointer parent, const char* page, const char* anchor) {
  OptionalText location = find_help_page(page ? page : "index");
  // The failure has been logged by now, and no dialog is shown for it.
  if (!location)
    return;
  // Added after the search, which tests real file names and would not find one that ends in an
  // anchor.
  if (anchor)
    location->append("#").append(anchor);
  if (Error error; !korvan_vfs_mime_open_URI_as(location->c_str(), korvan_util_parse_parent(parent),
                                                "WebBrowser", error.out()))
    korvan_dialogs_show_error(parent, error.get(), _("Failed to open the documentation browser"));
}

void korvan_dialogs_show_about(gpointer parent, const char* program_name, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string comments = format_text_list(format, arguments);
  va_end(arguments);

  GtkWindow* window = nullptr;
  // Only the window is wanted here, so the returned screen is ignored.
  korvan_util_parse_parent(parent, &window);
  // GTK finds the end of the authors by the null entry.
  const std::array<const char*, 2> authors = {_(korvan_makers), nullptr};
  // The temporary logo reference lasts until this call ends, by which time the dialog holds its
  // own.
  gtk_show_about_dialog(window, "program-name", program_name, "comments", comments.c_str(),
                        "version", SORBANEL_VERSION, "logo", load_logo().get(), "authors",
                        authors.data(), "copyright", _(korvan_rights_notice), "license",
                        zelk_get_license_text(ZELK_LICENSE_TEXT_GPL), "translator-credits",
                        _("translator-credits"), "destroy-with-parent", TRUE, nullptr);
}
