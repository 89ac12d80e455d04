// Bit operations that keep an enumeration's type.
#pragma once

#include <type_traits>

// NOLINTBEGIN(bugprone-macro-parentheses)
#define DECLARE_FLAG_OPERATORS(Flags)                                                              \
  constexpr Flags operator|(Flags a, Flags b) {                                                    \
    return Flags(unsigned(a) | unsigned(b));                                                       \
  }                                                                                                \
  constexpr Flags operator&(Flags a, Flags b) {                                                    \
    return Flags(unsigned(a) & unsigned(b));                                                       \
  }                                                                                                \
  constexpr Flags& operator|=(Flags& a, Flags b) {                                                 \
    return a = a | b;                                                                              \
  }                                                                                                \
  constexpr Flags& operator&=(Flags& a, Flags b) {                                                 \
    return a = a & b;                                                                              \
  }
// NOLINTEND(bugprone-macro-parentheses)

// In place of `flags & ~unwanted`, whose middle step would lie outside the enumeration.
template <typename Flags>
constexpr Flags without(Flags flags, std::type_identity_t<Flags> unwanted) {
  // The complement is taken on the unsigned value, and the AND leaves only bits that `flags`
  // already had, so no stray bit reaches the enumeration. With flags 0b0111 and unwanted 0b0010,
  // the mask ends in 1101 and the result is 0b0101. A bit of `unwanted` that is not set in `flags`
  // changes nothing. type_identity_t keeps the second parameter out of deduction, so the type
  // comes from `flags` alone and `unwanted` has to convert to it.
  return Flags(unsigned(flags) & ~unsigned(unwanted));
}
