// Users and groups by id, read from the system's databases on first request. GUI thread only.
#pragma once

#include "base/list.h"
#include "base/object.h"
#include "base/text.h"

#include <sys/types.h>

struct KorvanVfsGroup : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsGroup, korvan_vfs_group, KORVAN_VFS, GROUP)

gid_t korvan_vfs_group_get_id(KorvanVfsGroup* group);
// An unknown group, like an unknown user, is named by its number.
const char* korvan_vfs_group_get_name(KorvanVfsGroup* group);

struct KorvanVfsUser : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsUser, korvan_vfs_user, KORVAN_VFS, USER)

uid_t korvan_vfs_user_get_id(KorvanVfsUser* user);
bool korvan_vfs_user_is_me(KorvanVfsUser* user);
const char* korvan_vfs_user_get_name(KorvanVfsUser* user);
// Both may be null.
const char* korvan_vfs_user_get_real_name(KorvanVfsUser* user);
KorvanVfsGroup* korvan_vfs_user_get_primary_group(KorvanVfsUser* user);
// The primary group first. The other groups are known only for the user who runs the program.
ListView<KorvanVfsGroup> korvan_vfs_user_get_groups(KorvanVfsUser* user);

// The cache, which forgets everything every ten minutes.
struct KorvanVfsUserManager : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsUserManager, korvan_vfs_user_manager, KORVAN_VFS, USER_MANAGER)

Ref<KorvanVfsUserManager> korvan_vfs_user_manager_get_default();
Ref<KorvanVfsGroup> korvan_vfs_user_manager_get_group_by_id(KorvanVfsUserManager* manager,
                                                            gid_t id);
Ref<KorvanVfsUser> korvan_vfs_user_manager_get_user_by_id(KorvanVfsUserManager* manager, uid_t id);
RefList<KorvanVfsGroup> korvan_vfs_user_manager_get_all_groups(KorvanVfsUserManager* manager);

// The full name in a password entry's GECOS field, where '&' stands for the login name.
OptionalText _korvan_vfs_user_real_name(std::string_view gecos, std::string_view login);
