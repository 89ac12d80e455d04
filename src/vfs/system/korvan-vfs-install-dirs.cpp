/*
 * Works out where each install folder lies by moving the compiled defaults along with the place of
 * the running executable. korvan_vfs_install_dirs_init() records how the program was started, and
 * the first korvan_vfs_get_install_dir() then computes all folders at once, exports them and keeps
 * them for the life of the process. Initialisation must therefore come before any other request
 * for a folder, or the result is fixed without argv[0] and the anchor kind.
 */
#include "vfs/system/korvan-vfs-install-dirs.h"

#include "base/files.h"
#include "vfs/system/extra-resource.h"
#include "vfs/system/korvan-vfs-util.h"

#include <algorithm>

namespace {

constexpr char program_name[] = "Sorbanel";

struct InstallDir {
  const char* compiled_default;
  const char* variable;
};

// Indexed by KorvanVfsInstallDir, so the rows must keep the order of that enum.
constexpr InstallDir install_dirs[] = {
    {"/usr", "SORBANEL_PREFIXDIR"},
    {"/usr/bin", "SORBANEL_BINDIR"},
    {"/usr/lib", "SORBANEL_LIBDIR"},
    {"/usr/libexec", "SORBANEL_LIBEXECDIR"},
    {"/usr/share", "SORBANEL_DATADIR"},
    {"/etc", "SORBANEL_SYSCONFDIR"},
    {"/usr/share/locale", "SORBANEL_LOCALEDIR"},
    {"/usr/lib/sorbanelx-1", "SORBANEL_KORVANXDIR"},
};

constexpr const char* default_prefix = install_dirs[KORVAN_VFS_INSTALL_DIR_PREFIX].compiled_default;

// A file or a folder whose place is known, and the kind of folder that it is or lies in.
struct Anchor {
  std::string path;
  KorvanVfsInstallDir kind;
};

std::optional<Anchor> started_as;
OptionalText self_exe;

// An absolute name begins with an empty component.
Strings components(std::string_view name) {
  Strings pieces;
  if (name.starts_with('/'))
    pieces.emplace_back();
  const std::string canonical = korvan_vfs_canonicalize_filename(join_path("", name).c_str());
  for (const std::string_view piece : split(canonical, '/'))
    if (!piece.empty())
      pieces.emplace_back(piece);
  return pieces;
}

// Tries the kernel's link first, then an argv[0] that holds a slash. The last resort is the
// variable "_", believed only if it ends in this program's name, since it may name another
// command.
OptionalText find_executable(const std::string& argv0) {
  if (OptionalText executable = korvan_vfs_read_self_exe())
    return executable;
  if (argv0.find('/') != argv0.npos)
    return argv0;
  const std::string last_command = or_empty(g_getenv("_"));
  return last_command.ends_with("/" + argv0) ? last_command : OptionalText();
}

// An explicit prefix in the environment wins over the executable's own folder, and the compiled
// prefix is used when neither is known.
Anchor find_anchor() {
  if (const char* prefix = g_getenv("SORBANEL_PREFIX"))
    return {prefix, KORVAN_VFS_INSTALL_DIR_PREFIX};
  const Anchor start = started_as.value_or(Anchor{program_name, KORVAN_VFS_INSTALL_DIR_BINDIR});
  if (const OptionalText executable = find_executable(start.path))
    return {take_text(g_path_get_dirname(executable->c_str())), start.kind};
  return {default_prefix, KORVAN_VFS_INSTALL_DIR_PREFIX};
}

Strings locate_and_export() {
  const Anchor anchor = find_anchor();
  Strings folders;
  for (const InstallDir& dir : install_dirs) {
    const auto kind = KorvanVfsInstallDir(&dir - install_dirs);
    folders.push_back(_korvan_vfs_relocate(kind, anchor.path, anchor.kind));
    g_setenv(dir.variable, folders.back().c_str(), true);
  }
  return folders;
}

// The user's own files still come before the installed ones.
void add_resource_folder(ZelkResourceType type, const std::string& folder) {
  // Pushed folders are searched before all the usual ones, so the user's folder has to be pushed
  // as well, and first.
  extra_resource_push_path(type, c_str(zelk_resource_save_location(type, nullptr, false)));
  extra_resource_push_path(type, folder.c_str());
}

} // namespace

// Climbs from the anchor to the part that both defaults share, then descends to the wanted folder.
// With the bin folder at /opt/s/bin, the data folder shares "/usr" with it: one step up gives
// /opt/s, and "share" makes /opt/s/share. For /etc only the root is shared, so two steps up give
// /opt/etc.
std::string _korvan_vfs_relocate(KorvanVfsInstallDir kind, std::string_view anchor,
                                 KorvanVfsInstallDir anchor_kind) {
  const Strings from = components(install_dirs[anchor_kind].compiled_default);
  const Strings to = components(install_dirs[kind].compiled_default);
  const auto [way_up, way_down] = std::ranges::mismatch(from, to);

  Strings head = components(anchor);
  // An anchor with fewer components than steps to climb is cut to nothing, where a plain
  // subtraction would wrap around.
  head.resize(head.size() - std::min<size_t>(head.size(), from.end() - way_up));
  std::string folder = join(head, "/");
  for (auto name = way_down; name != to.end(); ++name)
    folder += "/" + *name;
  return folder.empty() ? "/" : folder;
}

void korvan_vfs_install_dirs_init(const char* argv0, KorvanVfsInstallDir anchor_kind) {
  if (started_as)
    return;
  started_as = Anchor{argv0 ? argv0 : program_name, anchor_kind};
  // This first request also computes and exports the folders, so `started_as` must be set above
  // it.
  if (g_str_equal(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_PREFIX), default_prefix))
    return;

  const char* data = korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_DATADIR);
  const char* config = korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_SYSCONFDIR);
  add_resource_folder(ZELK_RESOURCE_DATA, data);
  add_resource_folder(ZELK_RESOURCE_CONFIG, join_path(config, "xdg"));
  add_resource_folder(ZELK_RESOURCE_ICONS, join_path(data, "icons"));
  add_resource_folder(ZELK_RESOURCE_THEMES, join_path(data, "themes"));
}

const char* korvan_vfs_get_install_dir(KorvanVfsInstallDir kind) {
  static const Strings folders = locate_and_export();
  return folders[kind].c_str();
}

void korvan_vfs_set_self_exe(const char* argv0) {
  if (!self_exe)
    self_exe = korvan_vfs_read_self_exe().value_or(argv0 ? argv0 : program_name);
}

// A call made before the executable is set gets the installed path, and a later
// korvan_vfs_set_self_exe() still takes effect.
const char* korvan_vfs_get_self_exe() {
  if (self_exe)
    return self_exe->c_str();
  static const std::string installed =
      join_path(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_BINDIR), program_name);
  return installed.c_str();
}

OptionalText korvan_vfs_read_self_exe() {
  return take_optional_text(g_file_read_link("/proc/self/exe", nullptr));
}
