// The points of the linearisation table: their number, and X(n) for each point n from 0 to
// kTablePoints - 1, in ascending order, for the rules that make one item or row per point.
#pragma once

inline constexpr int kTablePoints = 32;

#define DD_FOR_EACH_TABLE_POINT(X)                                                                       \
  X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) \
  X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31)

#define DD_TABLE_POINT_COUNT_(n) +1
static_assert(0 DD_FOR_EACH_TABLE_POINT(DD_TABLE_POINT_COUNT_) == kTablePoints);
#undef DD_TABLE_POINT_COUNT_
