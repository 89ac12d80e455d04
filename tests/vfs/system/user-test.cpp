/*
 * Looks up users and groups through the default manager and checks the names and memberships it
 * reports. Expected values come from root's entry, from a number that should belong to nobody, and
 * from groups that the test gives its own process.
 */
#include "support/test.h"
#include "vfs/system/korvan-vfs-user.h"

#include <grp.h>
#include <unistd.h>

namespace {

class Users : public testing::Test {
protected:
  Ref<KorvanVfsUser> user(uid_t id) { return korvan_vfs_user_manager_get_user_by_id(manager, id); }

  Ref<KorvanVfsUserManager> manager = korvan_vfs_user_manager_get_default();
};

TEST_F(Users, AreNamedByTheDatabaseOrByTheirNumber) {
  EXPECT_EQ(user(0), user(0));
  EXPECT_STREQ(korvan_vfs_user_get_name(user(0).get()), "root");
  KorvanVfsGroup* primary = korvan_vfs_user_get_primary_group(user(0).get());
  EXPECT_STREQ(korvan_vfs_group_get_name(primary), "root");
  // g_list_find() compares pointers, so the user's primary group has to be the very object that
  // the manager lists.
  EXPECT_TRUE(g_list_find(korvan_vfs_user_manager_get_all_groups(manager).get(), primary));

  // An id without an entry still yields a user: its number serves as the name, while real name and
  // groups stay empty.
  const Ref<KorvanVfsUser> unknown = user(4'000'000'000);
  EXPECT_STREQ(korvan_vfs_user_get_name(unknown), "4000000000");
  EXPECT_EQ(korvan_vfs_user_get_real_name(unknown), nullptr);
  EXPECT_TRUE(korvan_vfs_user_get_groups(unknown).empty());
  EXPECT_FALSE(korvan_vfs_user_is_me(unknown));
}

TEST_F(Users, OwnGroupsBeginWithThePrimaryOne) {
  const gid_t groups[] = {0, 7, 4242};
  // The call changes the groups of this process, which is allowed to root, so elsewhere the test
  // is skipped. The primary group 0 is also in the list but must appear once, at the front.
  if (setgroups(std::size(groups), groups) != 0)
    GTEST_SKIP() << "only root can choose its groups";

  std::vector<gid_t> ids;
  for (KorvanVfsGroup* group : korvan_vfs_user_get_groups(user(0).get()))
    ids.push_back(korvan_vfs_group_get_id(group));
  EXPECT_THAT(ids, ElementsAre(0, 7, 4242));
}

TEST_F(Users, OthersHaveOnlyTheirPrimaryGroup) {
  EXPECT_TRUE(korvan_vfs_user_get_groups(user(1).get()).has_one());
}

TEST_F(Users, FullNamesComeFromTheGecosField) {
  // The name ends at the first comma, and '&' stands for the login name with a capital: "&
  // Miller,Room 5" for anna gives "Anna Miller".
  EXPECT_EQ(_korvan_vfs_user_real_name("& Miller,Room 5", "anna"), "Anna Miller");
  EXPECT_EQ(_korvan_vfs_user_real_name("", "anna"), std::nullopt);
}

} // namespace
