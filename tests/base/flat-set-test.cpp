/*
 * Tests FlatSet by running it beside a std::set that serves as the model. Random insertions and
 * removals go to both, and expect_same compares them after each step. Further tests cover two
 * items with one key, growth, reserving and clearing. The set stores pointers, so the entries have
 * to stay where they are while it is in use.
 */
#include "base/flat-set.h"

#include "support/test.h"

#include <random>
#include <set>

namespace {

struct Entry {
  int key;
};

// Few hashes for many keys, so that runs of probes cross each other and the end of the array.
struct ByCollidingKey {
  static int key(const Entry* entry) { return entry->key; }
  // The 60 keys of the random test share five hashes, twelve keys to each: 2, 7 and 12 all give 2.
  static size_t hash(int key) { return size_t(key % 5); }
  static bool equal(int a, int b) { return a == b; }
};

using Set = FlatSet<Entry, ByCollidingKey>;

// Looks up absent keys too, and compares addresses rather than keys. An ASSERT here leaves only
// this function, so the random test asks HasFailure itself.
void expect_same(const Set& set, const std::set<int>& expected, const std::vector<Entry>& entries) {
  ASSERT_EQ(set.size(), expected.size());
  for (const Entry& entry : entries) {
    const Entry* found = set.find(entry.key);
    EXPECT_EQ(found, expected.contains(entry.key) ? &entry : nullptr) << "key " << entry.key;
  }
  size_t visited = 0;
  set.for_each([&](const Entry* entry) {
    ++visited;
    EXPECT_TRUE(expected.contains(entry->key));
  });
  // The count catches an item visited twice, which the lookups above can't notice.
  EXPECT_EQ(visited, expected.size());
}

} // namespace

TEST(FlatSet, FindsWhatStaysAfterAnyMixOfInsertionsAndRemovals) {
  std::vector<Entry> entries;
  for (int key = 0; key < 60; ++key)
    entries.push_back({key});

  Set set;
  std::set<int> expected;
  // The fixed seed repeats the same steps in each run, so a reported step can be reached again.
  std::mt19937 random(7);
  for (int step = 0; step < 3000; ++step) {
    Entry& entry = entries[random() % entries.size()];
    // Two insertions to one removal keep about 40 of the 60 entries in the set.
    if (random() % 3 != 0)
      EXPECT_EQ(set.insert(&entry), expected.insert(entry.key).second);
    else
      EXPECT_EQ(set.erase(&entry), expected.erase(entry.key) == 1);
    expect_same(set, expected, entries);
    if (HasFailure())
      FAIL() << "at step " << step;
  }
}

TEST(FlatSet, AKeyBelongsToOneItem) {
  Entry first{3};
  Entry second{3};
  Set set;
  ASSERT_TRUE(set.insert(&first));
  EXPECT_FALSE(set.insert(&second));
  // Removal goes by the item and not just its key, so the second entry can't remove the first.
  EXPECT_FALSE(set.erase(&second));
  EXPECT_EQ(set.find(3), &first);
  EXPECT_TRUE(set.erase(&first));
  EXPECT_EQ(set.find(3), nullptr);
  EXPECT_FALSE(set.erase(&first));
}

TEST(FlatSet, KeepsItsItemsThroughGrowthAndReserving) {
  std::vector<Entry> entries;
  for (int key = 0; key < 1000; ++key)
    entries.push_back({key});
  Set set;
  set.reserve(10);
  for (Entry& entry : entries)
    set.insert(&entry);
  // Reserving with 1000 items already inside must keep them all findable.
  set.reserve(5000);
  std::set<int> expected;
  for (const Entry& entry : entries)
    expected.insert(entry.key);
  expect_same(set, expected, entries);

  set.clear();
  expect_same(set, {}, entries);
}
