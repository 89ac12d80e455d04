/*
 * Hands out one shared object per user or group id and reads the system databases only when a
 * detail is asked for. The manager creates objects that know just their id, and the getters fill
 * in the rest through load_name(), loaded() and load_groups(). A user finds its groups through the
 * default manager, so they come from the same cache. A periodic flush drops the manager's
 * references, after which a new request makes a fresh object, while an object still held elsewhere
 * keeps what it has loaded.
 */
#include "vfs/system/korvan-vfs-user.h"

#include "base/kit.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr guint flush_interval_ms = 10 * 60 * 1000;

void close_databases() {
  endgrent();
  endpwent();
}

std::vector<gid_t> own_supplementary_groups() {
  // The first call only asks for the count, and the second may return fewer, hence the second
  // resize. A failure returns -1, which max() turns into an empty list.
  std::vector<gid_t> ids(std::max(getgroups(0, nullptr), 0));
  ids.resize(std::max(getgroups(static_cast<int>(ids.size()), ids.data()), 0));
  return ids;
}

Ref<KorvanVfsGroup> group_by_id(gid_t id) {
  return korvan_vfs_user_manager_get_group_by_id(korvan_vfs_user_manager_get_default().get(), id);
}

template <typename T, typename Id>
Ref<T> cached(std::unordered_map<Id, Ref<T>>& cache, Id id, GType type) {
  // Indexing adds an empty reference for a new id, which is filled in below. No database is read
  // here.
  Ref<T>& object = cache[id];
  if (!object) {
    object = adopt(new_object<T>(type));
    object->state->id = id;
  }
  return object;
}

} // namespace

struct KorvanVfsGroup::State : StateOf<KorvanVfsGroup> {
  using StateOf::StateOf;

  const char* load_name() {
    if (!name) {
      // The entry lies in storage that the next lookup may overwrite, so the name is copied. An
      // unknown id 4242 is remembered as "4242" and not looked up again.
      const group* entry = getgrgid(id);
      name = entry ? entry->gr_name : std::to_string(id);
    }
    return name->c_str();
  }

  gid_t id = 0;
  OptionalText name;
};

struct KorvanVfsUser::State : StateOf<KorvanVfsUser> {
  using StateOf::StateOf;

  // Runs once, before the first user object exists, so every user can be compared with this id. A
  // later change of the effective id goes unnoticed.
  static void class_init(Class*) { effective_id = geteuid(); }

  State& loaded();
  ListView<KorvanVfsGroup> load_groups();

  static inline uid_t effective_id = 0;
  uid_t id = 0;
  OptionalText name;
  OptionalText real_name;
  Ref<KorvanVfsGroup> primary_group;
  RefList<KorvanVfsGroup> groups;
};

struct KorvanVfsUserManager::State : StateOf<KorvanVfsUserManager> {
  explicit State(KorvanVfsUserManager* manager) : StateOf(manager) {
    flush_timer.start_timeout(
        flush_interval_ms, [this] { return flush(); }, G_PRIORITY_LOW);
  }

  ~State() { close_databases(); }

  bool flush() {
    // Filled maps are the sign that the databases may have been read since the last flush.
    if (!groups.empty() || !users.empty())
      close_databases();
    groups.clear();
    users.clear();
    return G_SOURCE_CONTINUE;
  }

  std::unordered_map<gid_t, Ref<KorvanVfsGroup>> groups;
  std::unordered_map<uid_t, Ref<KorvanVfsUser>> users;
  Source flush_timer;
};

KorvanVfsUser::State& KorvanVfsUser::State::loaded() {
  // The name doubles as the mark that the entry was read. It is set even for an unknown user,
  // whose real name and primary group stay absent.
  if (name)
    return *this;
  const passwd* entry = getpwuid(id);
  name = entry ? entry->pw_name : std::to_string(id);
  if (entry) {
    real_name = _korvan_vfs_user_real_name(or_empty(entry->pw_gecos), *name);
    primary_group = group_by_id(entry->pw_gid);
  }
  return *this;
}

ListView<KorvanVfsGroup> KorvanVfsUser::State::load_groups() {
  // An empty list means not loaded yet, so a user without any known group is looked up again at
  // each call.
  if (!groups.empty())
    return groups;
  // The call to loaded() also sets `primary_group` for the loop below, so it has to come first.
  if (loaded().primary_group)
    groups.push_back(primary_group);
  // getgroups() speaks only for this process, so other users get no more than their primary group.
  // That group may be in the list too and is skipped: primary 100 with 100 and 27 gives 100, 27.
  if (id == effective_id)
    for (const gid_t group_id : own_supplementary_groups())
      if (!primary_group || group_id != primary_group->state->id)
        groups.push_back(group_by_id(group_id));
  return groups;
}

OptionalText _korvan_vfs_user_real_name(std::string_view gecos, std::string_view login) {
  if (gecos.empty())
    return std::nullopt;
  std::string capitalised(login);
  capitalised[0] = g_ascii_toupper(capitalised[0]);
  // Only the text before the first comma counts. For "& Admin,Room 1" and login "web", the pieces
  // around '&' are "" and " Admin", and joining them with "Web" gives "Web Admin".
  const std::vector<std::string_view> pieces = split(gecos.substr(0, gecos.find(',')), '&');
  return join(Strings(pieces.begin(), pieces.end()), capitalised);
}

GType korvan_vfs_group_get_type() {
  static const GType type = register_type<KorvanVfsGroup>("KorvanVfsGroup", G_TYPE_OBJECT);
  return type;
}

gid_t korvan_vfs_group_get_id(KorvanVfsGroup* group) {
  g_return_val_if_fail(KORVAN_VFS_IS_GROUP(group), 0);
  return group->state->id;
}

// The text belongs to the group object, so the caller must hold the group for as long as it uses
// the name.
const char* korvan_vfs_group_get_name(KorvanVfsGroup* group) {
  g_return_val_if_fail(KORVAN_VFS_IS_GROUP(group), nullptr);
  return group->state->load_name();
}

GType korvan_vfs_user_get_type() {
  static const GType type = register_type<KorvanVfsUser>("KorvanVfsUser", G_TYPE_OBJECT);
  return type;
}

uid_t korvan_vfs_user_get_id(KorvanVfsUser* user) {
  g_return_val_if_fail(KORVAN_VFS_IS_USER(user), 0);
  return user->state->id;
}

bool korvan_vfs_user_is_me(KorvanVfsUser* user) {
  g_return_val_if_fail(KORVAN_VFS_IS_USER(user), false);
  return user->state->id == KorvanVfsUser::State::effective_id;
}

const char* korvan_vfs_user_get_name(KorvanVfsUser* user) {
  g_return_val_if_fail(KORVAN_VFS_IS_USER(user), nullptr);
  return c_str(user->state->loaded().name);
}

const char* korvan_vfs_user_get_real_name(KorvanVfsUser* user) {
  g_return_val_if_fail(KORVAN_VFS_IS_USER(user), nullptr);
  return c_str(user->state->loaded().real_name);
}

KorvanVfsGroup* korvan_vfs_user_get_primary_group(KorvanVfsUser* user) {
  g_return_val_if_fail(KORVAN_VFS_IS_USER(user), nullptr);
  return user->state->loaded().primary_group;
}

ListView<KorvanVfsGroup> korvan_vfs_user_get_groups(KorvanVfsUser* user) {
  g_return_val_if_fail(KORVAN_VFS_IS_USER(user), nullptr);
  return user->state->load_groups();
}

GType korvan_vfs_user_manager_get_type() {
  static const GType type =
      register_type<KorvanVfsUserManager>("KorvanVfsUserManager", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanVfsUserManager> korvan_vfs_user_manager_get_default() {
  return shared_instance<KorvanVfsUserManager>(korvan_vfs_user_manager_get_type());
}

Ref<KorvanVfsGroup> korvan_vfs_user_manager_get_group_by_id(KorvanVfsUserManager* manager,
                                                            gid_t id) {
  g_return_val_if_fail(KORVAN_VFS_IS_USER_MANAGER(manager), nullptr);
  return cached(manager->state->groups, id, korvan_vfs_group_get_type());
}

Ref<KorvanVfsUser> korvan_vfs_user_manager_get_user_by_id(KorvanVfsUserManager* manager, uid_t id) {
  g_return_val_if_fail(KORVAN_VFS_IS_USER_MANAGER(manager), nullptr);
  return cached(manager->state->users, id, korvan_vfs_user_get_type());
}

// Walks the whole group database but takes only the ids, and names are read later on request. The
// groups also land in the manager's cache, which makes the next flush close the database that
// setgrent() opened here.
RefList<KorvanVfsGroup> korvan_vfs_user_manager_get_all_groups(KorvanVfsUserManager* manager) {
  g_return_val_if_fail(KORVAN_VFS_IS_USER_MANAGER(manager), RefList<KorvanVfsGroup>());

  RefList<KorvanVfsGroup> groups;
  setgrent();
  while (const group* entry = getgrent())
    groups.push_back(korvan_vfs_user_manager_get_group_by_id(manager, entry->gr_gid));
  return groups;
}
