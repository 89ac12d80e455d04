/*
 * Checks compare_names on lists written in ascending order, with and without regard to case,
 * including accented letters and numbers too long for a 64-bit integer.
 */
#include "model-and-views/model/name-order.h"
#include "support/test.h"

namespace {

// Compares each name with all later ones, not just its neighbour, and in both directions. Twenty
// names give 190 pairs, so an order that contradicts itself further apart is found too.
void expect_ascending(const Strings& names, bool case_sensitive) {
  for (size_t a = 0; a < names.size(); ++a)
    for (size_t b = a + 1; b < names.size(); ++b) {
      SCOPED_TRACE(names[a] + " before " + names[b]);
      EXPECT_LT(compare_names(names[a].c_str(), names[b].c_str(), case_sensitive), 0);
      EXPECT_GT(compare_names(names[b].c_str(), names[a].c_str(), case_sensitive), 0);
    }
}

// Equal numbers are told apart by their leading zeros before the rest of the name counts: a1b
// comes before a01.
TEST(NameOrder, WholeRunsOfDigitsAreNumbersOfAnyLength) {
  for (const bool case_sensitive : {false, true})
    expect_ascending({"a",
                      "a.",
                      "a0",
                      "a00",
                      "a1",
                      "a1b",
                      "a01",
                      "a001",
                      "a9",
                      "a12",
                      "a19",
                      "a100",
                      "a101",
                      "a110",
                      "a1000",
                      "a20240101120000",
                      "a20240101120001",
                      "a99999999999999999999998",
                      "a99999999999999999999999",
                      "ab"},
                     case_sensitive);
}

TEST(NameOrder, CaseCountsOnlyOnRequest) {
  expect_ascending({"B", "a", "Ä", "ä"}, true);
  expect_ascending({"_", "a", "B", "ä1", "Ä2", "ä10"}, false);
  EXPECT_EQ(compare_names("Äpple", "äPPLE", false), 0);
  EXPECT_EQ(compare_names("äpple", "äpple", true), 0);
}

} // namespace
