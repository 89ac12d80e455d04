// Random choices that a seed repeats.
#pragma once

#include <iterator>
#include <random>

// Draws every choice from one generator, so the same seed and the same order of calls give the
// same results.
class Dice {
public:
  explicit Dice(unsigned seed) : generator_(seed) {}

  int below(int limit) { return limit > 0 ? int(generator_() % unsigned(limit)) : 0; }
  bool one_in(int count) { return below(count) == 0; }

  // The range must not be empty: below(0) is 0, so a first element is read in any case.
  template <typename Range> auto one_of(const Range& choices) {
    return *std::next(std::begin(choices), below(int(std::size(choices))));
  }
  // A braced list deduces no Range, and the <> picks the template rather than this overload again.
  const char* one_of(std::initializer_list<const char*> choices) { return one_of<>(choices); }

private:
  std::mt19937 generator_;
};
