/*
 * Drives a RowSequence and a plain vector of row pointers through the same changes and compares
 * them after each one. The sequence works with pointers to rows owned by the test, so the vector
 * of rows gets its full size first and does not grow afterwards.
 */
#include "model-and-views/model/list-model/rows.h"

#include "support/test.h"

#include <random>

namespace {

// Walks every way of reaching a row, forwards and backwards, against the plain list.
void expect_same(const RowSequence& sequence, const std::vector<Row*>& expected) {
  ASSERT_EQ(sequence.size(), int(expected.size()));
  for (int position = 0; position < int(expected.size()); ++position) {
    const Row* row = expected[position];
    ASSERT_EQ(sequence.at(position), row) << "at " << position;
    ASSERT_EQ(RowSequence::position_of(row), position);
    ASSERT_EQ(RowSequence::next(row),
              position + 1 < int(expected.size()) ? expected[position + 1] : nullptr);
    ASSERT_EQ(RowSequence::previous(row), position > 0 ? expected[position - 1] : nullptr);
  }
  // Positions just outside the sequence give null; for an empty one these are -1 and 0.
  EXPECT_EQ(sequence.at(-1), nullptr);
  EXPECT_EQ(sequence.at(int(expected.size())), nullptr);
}

} // namespace

TEST(RowSequence, StaysInStepThroughInsertionsAndRemovalsAnywhere) {
  std::vector<Row> rows(700);
  std::vector<Row*> unused;
  for (Row& row : rows)
    unused.push_back(&row);

  RowSequence sequence;
  std::vector<Row*> expected;
  std::mt19937 random(3);
  // Mostly growing at first and mostly shrinking later, so that blocks split and vanish.
  for (int step = 0; step < 2400; ++step) {
    // The chance to grow falls steadily, from nearly 1 at the start to about 3/4 at step 600 and
    // almost 0 at the end. An empty sequence has to grow and one holding all 700 rows has to
    // shrink.
    const bool grows = !unused.empty() && (expected.empty() || int(random() % 2400) > step);
    if (grows) {
      Row* row = unused.back();
      unused.pop_back();
      const int choice = int(random() % 4);
      const int position = choice == 0   ? 0
                           : choice == 1 ? int(expected.size())
                                         : int(random() % (expected.size() + 1));
      sequence.insert(row, position);
      expected.insert(expected.begin() + position, row);
    } else {
      const size_t position = random() % expected.size();
      sequence.remove(expected[position]);
      unused.push_back(expected[position]);
      expected.erase(expected.begin() + std::ptrdiff_t(position));
    }
    expect_same(sequence, expected);
    // A failed ASSERT leaves just expect_same, so the loop has to stop itself.
    if (HasFatalFailure())
      FAIL() << "at step " << step;
  }
}

TEST(RowSequence, TakesAWholeOrderAtOnceAndFindsWhereARowBelongs) {
  std::vector<Row> rows(300);
  std::vector<Row*> order;
  for (Row& row : rows) {
    // Three rows in a row share each size: 0 0 0 1 1 1 up to 99.
    row.counted_size = gint64(order.size() / 3);
    order.push_back(&row);
  }
  RowSequence sequence;
  // Leaves a row in place that the order contains as well, so assign must replace the content, not
  // add to it.
  sequence.insert(&rows[5], 0);
  sequence.assign(order);
  expect_same(sequence, order);

  // After every row that compares equal.
  for (const gint64 size : {gint64(-1), gint64(0), gint64(42), gint64(99), gint64(100)})
    EXPECT_EQ(sequence.place_after_equals([&](const Row* row) { return row->counted_size > size; }),
              std::clamp(int(size + 1) * 3, 0, 300))
        << size;

  sequence.clear();
  expect_same(sequence, {});
}
