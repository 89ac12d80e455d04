// Attaches files to a new message in the user's mail reader.

#include "base/kit.h"
#include "tools/sendto-email/archive.h"
#include "tools/sendto-email/dialogs.h"
#include "tools/tools.h"
#include "util/zelk-utils.h"
#include "vfs/apps/korvan-vfs-open-uri.h"
#include "vfs/korvan-vfs.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "vfs/system/korvan-icon-theme.h"
#include "vfs/system/korvan-vfs-install-dirs.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <span>

namespace {

// Up to this many bytes, a single file is sent as it is without a question.
constexpr gint64 small_enough = gint64{200} * 1024;

// If all the files are of these types, they are attached as they are, without a question.
constexpr const char* archive_types[] = {
    "application/x-ar",
    "application/x-arj",
    "application/x-bzip",
    "application/x-bzip-compressed-tar",
    "application/x-compress",
    "application/x-compressed-tar",
    "application/x-deb",
    "application/x-gtar",
    "application/x-gzip",
    "application/x-lha",
    "application/x-lhz",
    "application/x-rar",
    "application/x-rar-compressed",
    "application/x-tar",
    "application/x-zip",
    "application/x-zip-compressed",
    "application/zip",
    "multipart/x-zip",
    "application/x-rpm",
    "application/x-jar",
    "application/x-java-archive",
    "application/x-lzop",
    "application/x-zoo",
    "application/x-cd-image",
};

// Asked of the database, since several of the names are aliases by now.
bool is_archive(const KorvanVfsInfo* file) {
  // Compares the objects, not the names, and so relies on the database giving the same object for
  // an alias and its type.
  return std::ranges::any_of(archive_types, [&](const char* type) {
    return korvan_vfs_mime_database_get_info(_korvan_vfs_mime_database(), type) == file->mime_info;
  });
}

bool is_folder(const KorvanVfsInfo* file) {
  return file->type == KORVAN_VFS_FILE_TYPE_DIRECTORY;
}

// Asks the user only when the files themselves do not settle the matter.
Delivery choose_delivery(ListView<KorvanVfsInfo> files) {
  // Must come before the size test: a folder's own size, often 4096 bytes, would pass as a small
  // file, but a folder has to be packed to be attached.
  if (std::any_of(files.begin(), files.end(), is_folder))
    return Delivery::compressed;
  // The limit is 204800 bytes, and a file of exactly that size still counts as small. Two small
  // files do lead to the question, unless both are archives.
  const bool is_small = files.has_one() && files.front()->size <= small_enough;
  if (is_small || std::all_of(files.begin(), files.end(), is_archive))
    return Delivery::directly;
  return ask_how_to_send(files);
}

// Gives null with the error set if the argument is no valid path, is the root folder, or cannot be
// examined.
Ref<KorvanVfsInfo> info_for_argument(const char* argument, GError** error) {
  const Ref<KorvanVfsPath> path = korvan_vfs_path_new(argument, error);
  if (path && !korvan_vfs_path_is_root(path))
    return korvan_vfs_info_new_for_path(path, error);
  // A path that gets this far is the root. It is refused as too large, and this also spares
  // archive_stem() a path without a parent.
  if (path)
    set_errno_error(error, EFBIG);
  return nullptr;
}

// These characters are allowed in a URI, but would start another field of the message.
std::string attachment_field(const KorvanVfsPath* path) {
  // For example, "a&b.txt" becomes "a%26b.txt". The percent sign is not in the set, so escapes
  // already in the URI are not escaped twice.
  constexpr std::string_view separators = "&=,'";
  std::string field = "attach=";
  for (const char character : korvan_vfs_path_dup_uri(path))
    if (separators.find(character) == std::string_view::npos)
      field += character;
    else
      field += format_text("%%%02X", character);
  return field;
}

bool compose(const Strings& fields) {
  Error error;
  // Two files give "mailto:?attach=...&attach=...", with one field for each.
  if (korvan_vfs_mime_open_URI(("mailto:?" + join(fields, "&")).c_str(), nullptr, error.out()))
    return true;
  show_error(error.get(), _("Failed to compose new email"));
  return false;
}

bool send_directly(ListView<KorvanVfsInfo> files) {
  Strings fields;
  for (const KorvanVfsInfo* file : files)
    fields.push_back(attachment_field(file->path));
  return compose(fields);
}

bool send_compressed(ListView<KorvanVfsInfo> files) {
  const Archive archive = compress_files(files);
  // After a failure the user has already seen a dialog, so only the result is passed on. A cancel
  // counts as success.
  if (!archive.path)
    return !archive.failed;
  return compose({attachment_field(korvan_vfs_path_new(archive.path->c_str(), nullptr).get())});
}

// A cancel is no failure.
bool send(const char* program, std::span<char*> arguments) {
  RefList<KorvanVfsInfo> files;
  // All arguments are checked before anything is asked or sent, and a single bad one ends the run.
  for (const char* argument : arguments) {
    Error error;
    Ref<KorvanVfsInfo> file = info_for_argument(argument, error.out());
    if (!file) {
      g_printerr("%s: Invalid argument \"%s\": %s\n", program, argument, error.message());
      return false;
    }
    files.push_back(std::move(file));
  }

  const Delivery delivery = choose_delivery(files);
  if (delivery == Delivery::cancelled)
    return true;
  return delivery == Delivery::compressed ? send_compressed(files) : send_directly(files);
}

} // namespace

int sendto_email_main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "sorbanel-sendto-email";
  // Must come before the next call, which asks for one of these directories.
  korvan_vfs_install_dirs_init(program, KORVAN_VFS_INSTALL_DIR_LIBEXECDIR);
  zelk_textdomain(GETTEXT_PACKAGE, korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_LOCALEDIR),
                  "UTF-8");
  // Takes GTK's own options out of argv and lowers argc, so the arguments are counted only
  // afterwards.
  gtk_init(&argc, &argv);
  korvan_icon_theme_init();
  korvan_vfs_init();
  const ScopeExit shutdown(korvan_vfs_shutdown);
  gtk_window_set_default_icon_name("internet-mail");

  if (argc <= 1) {
    g_printerr("Usage: %s [FILES...]\n", program);
    return EXIT_FAILURE;
  }
  // At least one argument is left here, so the functions that look at the first file never get an
  // empty list.
  return send(program, std::span(argv, argc).subspan(1)) ? EXIT_SUCCESS : EXIT_FAILURE;
}
