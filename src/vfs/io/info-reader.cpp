/*
 * Builds the record of one file from its status, access checks, its MIME type and, for a launcher,
 * its desktop entry. The steps of read() depend on their order: the status gives the type and
 * mode, which decide what access is asked for and how the MIME type is found. A quick reader
 * believes type hints and mode bits as they stand, while a full one follows links and has the
 * kernel confirm access. What is learnt about program types stays with the reader, so a long
 * listing asks the database once for a type.
 */
#include "vfs/io/info-reader.h"

#include "base/kit.h"
#include "vfs/apps/desktop-entries.h"
#include "vfs/korvan-vfs.h"
#include "vfs/mime/korvan-vfs-mime-database.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr mode_t read_bits = S_IRUSR | S_IRGRP | S_IROTH;
constexpr mode_t write_bits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t execute_bits = S_IXUSR | S_IXGRP | S_IXOTH;

Ref<KorvanVfsMimeInfo> mime_type(const char* name) {
  return korvan_vfs_mime_database_get_info(_korvan_vfs_mime_database(), name);
}

Ref<KorvanVfsMimeInfo> inode_type(KorvanVfsFileType type) {
  switch (type) {
  case KORVAN_VFS_FILE_TYPE_DIRECTORY: return _korvan_vfs_well_known_types().directory;
  case KORVAN_VFS_FILE_TYPE_FIFO: return mime_type("inode/fifo");
  case KORVAN_VFS_FILE_TYPE_CHARDEV: return mime_type("inode/chardevice");
  case KORVAN_VFS_FILE_TYPE_BLOCKDEV: return mime_type("inode/blockdevice");
  case KORVAN_VFS_FILE_TYPE_SYMLINK: return mime_type("inode/symlink");
  case KORVAN_VFS_FILE_TYPE_SOCKET: return mime_type("inode/socket");
  case KORVAN_VFS_FILE_TYPE_DOOR: return mime_type("inode/door");
  case KORVAN_VFS_FILE_TYPE_PORT: return mime_type("inode/port");
  default: return _korvan_vfs_well_known_types().octet_stream;
  }
}

// Full permission bits let a guessed file pass the access checks, because a quick reader decides
// those from the mode alone.
void guess_status(KorvanVfsInfo& info, KorvanVfsFileType hint) {
  const bool is_exotic = hint == KORVAN_VFS_FILE_TYPE_DOOR || hint == KORVAN_VFS_FILE_TYPE_PORT;
  info.type = is_exotic ? KORVAN_VFS_FILE_TYPE_DIRECTORY : hint;
  info.mode = KorvanVfsFileMode(ACCESSPERMS);
  info.is_guess = true;
}

// IFTODT shifts the file type bits down to the DT_ values that the enum shares: st_mode 0100644
// gives type 8, DT_REG, and mode 0644.
void copy_status(KorvanVfsInfo& info, const struct stat& status) {
  info.type = KorvanVfsFileType(IFTODT(status.st_mode));
  info.mode = KorvanVfsFileMode(status.st_mode & ALLPERMS);
  info.uid = status.st_uid;
  info.gid = status.st_gid;
  info.size = status.st_size;
  info.atime = status.st_atime;
  info.mtime = status.st_mtime;
  info.ctime = status.st_ctime;
  info.device = status.st_dev;
  info.inode = status.st_ino;
  info.mtime_nsec = guint32(status.st_mtim.tv_nsec);
  info.ctime_nsec = guint32(status.st_ctim.tv_nsec);
}

// Themed names may hold dots of their own, as in "org.example.App".
const char* launcher_icon(const ZelkRc* entry) {
  std::string icon = zelk_rc_read_entry_untranslated(entry, "Icon", "");
  const bool names_picture =
      icon.ends_with(".png") || icon.ends_with(".xpm") || icon.ends_with(".svg");
  // "editor.png" becomes the themed name "editor", while "/opt/editor.png" stays a path and
  // "org.example.App" keeps its dots.
  if (names_picture && !icon.starts_with('/'))
    icon.erase(icon.rfind('.'));
  // Interned, because the record keeps a bare pointer that must outlive the local string.
  return icon.empty() ? nullptr : g_intern_string(icon.c_str());
}

// An entry without a Type is taken for an application, but it still needs an Exec line.
bool can_launch(const ZelkRc* entry) {
  const std::string_view type = zelk_rc_read_entry_untranslated(entry, "Type", "Application");
  return (type == "Application" && zelk_rc_has_entry(entry, "Exec")) ||
         (type == "Link" && zelk_rc_has_entry(entry, "URL"));
}

// A launcher entitled "invoice.pdf" wants to be taken for a document.
bool is_disguise(const KorvanVfsInfo& launcher, const char* title) {
  const Ref<KorvanVfsMimeInfo> apparent =
      korvan_vfs_mime_database_get_info_for_name(_korvan_vfs_mime_database(), title);
  return apparent != _korvan_vfs_well_known_types().octet_stream && apparent != launcher.mime_info;
}

// Needs info.mime_info to be set already, since the title's apparent type is compared with it.
void read_launcher(KorvanVfsInfo& info, const char* filename) {
  const Owned<ZelkRc> entry = open_desktop_entry(filename);
  if (!entry)
    return;
  info.custom_icon = launcher_icon(entry.get());
  if (can_launch(entry.get()))
    info.flags = info.flags | KORVAN_VFS_FILE_FLAGS_EXECUTABLE;

  const char* title = zelk_rc_read_entry(entry.get(), "Name", "");
  // A title refused here leaves the file name on display, but the icon and the executable flag set
  // above remain.
  if (is_empty(title) || !g_utf8_validate(title, -1, nullptr) || strchr(title, '/'))
    return;
  if ((info.flags & KORVAN_VFS_FILE_FLAGS_EXECUTABLE) && is_disguise(info, title)) {
    info.mime_info = mime_type("x-korvan/suspected-malware");
    // Without the flag, the title or the icon, the file shows under its real name and no longer
    // counts as a program.
    info.flags = without(info.flags, KORVAN_VFS_FILE_FLAGS_EXECUTABLE);
    info.custom_icon = nullptr;
  } else {
    _korvan_vfs_info_set_display_name(&info, title);
  }
}

} // namespace

// The length test keeps a bare "~" or "." visible, while "a~" and ".a" are hidden.
bool is_hidden_name(std::string_view name) {
  return name.size() > 1 && (name.starts_with('.') || name.ends_with('~'));
}

Ref<KorvanVfsInfo> InfoReader::read(KorvanVfsPath* path, const char* name, GError** error) {
  Ref<KorvanVfsInfo> result = _korvan_vfs_info_new(path);
  KorvanVfsInfo& info = *result.get();
  if (!read_status(info, name)) {
    set_errno_error(error, errno);
    return nullptr;
  }
  if (quick_)
    info.flags = info.flags | _KORVAN_VFS_FILE_FLAGS_QUICK;
  if (is_hidden_name(korvan_vfs_path_get_name(path)))
    info.flags = info.flags | KORVAN_VFS_FILE_FLAGS_HIDDEN;
  // The bits of a link say nothing about its target, which a quick record does not visit.
  if (quick_ && info.type == KORVAN_VFS_FILE_TYPE_SYMLINK)
    info.mode = {};
  // Comes after the mode of a quick link was cleared, so such a record is marked neither readable
  // nor writable.
  read_access(info, name);

  if (info.type == KORVAN_VFS_FILE_TYPE_REGULAR)
    read_regular_file(info, name);
  else
    info.mime_info = inode_type(info.type);

  // Only a reader of absolute names gets here, as no name within a folder holds a slash.
  if (std::string_view(name) == "/") {
    info.custom_icon = "gnome-dev-harddisk";
    _korvan_vfs_info_set_display_name(&info, _("File System"));
  }
  return result;
}

bool InfoReader::read_status(KorvanVfsInfo& info, const char* name) const {
  // A hint of zero means the type is unknown, and then even a quick reader has to ask the kernel.
  if (const KorvanVfsFileType hint = _korvan_vfs_path_get_type_hint(info.path); quick_ && hint) {
    guess_status(info, hint);
    return true;
  }

  struct stat status {};
  if (fstatat(folder_, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
    return false;
  copy_status(info, status);
  // The record takes on the target's status and keeps the link flag. If the target cannot be
  // reached, the status of the link itself stays and the read still succeeds.
  if (!quick_ && S_ISLNK(status.st_mode)) {
    info.flags = info.flags | KORVAN_VFS_FILE_FLAGS_SYMLINK;
    if (fstatat(folder_, name, &status, 0) == 0)
      copy_status(info, status);
  }
  return true;
}

// Mode 0444 costs one call: without write bits the joint question and the write question end
// early. Mode 0644 on another user's file costs three, as the joint question fails and each is
// then asked alone.
void InfoReader::read_access(KorvanVfsInfo& info, const char* name) const {
  // Most files allow both, and then one question to the kernel is enough.
  const bool both = (info.mode & read_bits) && permits(info, name, write_bits, R_OK | W_OK);
  if (both || permits(info, name, read_bits, R_OK))
    info.flags = info.flags | KORVAN_VFS_FILE_FLAGS_READABLE;
  if (both || permits(info, name, write_bits, W_OK))
    info.flags = info.flags | KORVAN_VFS_FILE_FLAGS_WRITABLE;
}

void InfoReader::read_regular_file(KorvanVfsInfo& info, const char* name) {
  // A quick look at the type opens no file, and so needs no way to it.
  const std::string joined = quick_ || folder_ == AT_FDCWD ? "" : join_path(folder_name_, name);
  // The database takes a file name rather than a folder descriptor, so a full reader of an open
  // folder must hand it the joined path.
  const char* filename = joined.empty() ? name : joined.c_str();

  info.mime_info = korvan_vfs_mime_database_get_info_for_file_po(
      _korvan_vfs_mime_database(), filename, info.display_name, quick_);
  if (is_program_type(info.mime_info) && permits(info, name, execute_bits, X_OK))
    info.flags = info.flags | KORVAN_VFS_FILE_FLAGS_EXECUTABLE;
  // Runs last, because it relies on the MIME type and may take back the executable flag.
  if (!quick_ && korvan_vfs_info_is_launcher(&info))
    read_launcher(info, filename);
}

// The bits are tested first, which saves a call and refuses a mode without them even where the
// kernel would let root through. Any one of the three bits is enough, since faccessat settles
// which applies to this user.
bool InfoReader::permits(const KorvanVfsInfo& info, const char* name, mode_t bits,
                         int access) const {
  return (info.mode & bits) && (quick_ || faccessat(folder_, name, access, 0) == 0);
}

bool InfoReader::is_program_type(KorvanVfsMimeInfo* type) {
  if (const auto known = program_types_.find(type); known != program_types_.end())
    return known->second;

  const WellKnownTypes& well_known = _korvan_vfs_well_known_types();
  const RefList<KorvanVfsMimeInfo> types =
      korvan_vfs_mime_database_get_infos_for_info(_korvan_vfs_mime_database(), type);
  // The key holds a reference, so the address it is found by cannot pass to another type while the
  // reader lives.
  return program_types_[share(type)] =
             std::any_of(types.begin(), types.end(), [&](KorvanVfsMimeInfo* each) {
               return well_known.executable == each || well_known.shellscript == each;
             });
}
