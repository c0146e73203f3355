// The runtime's value variant: kinds, comparisons across numeric kinds and products.
#include "runtime/variant.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A variant keeps its kind through copy and through assignment over a variant of another kind.
TEST(Variant, KeepsTheKindItWasBuiltFrom) {
  struct Case {
    CDDCommonVariant value;
    DDVariantKind kind;
  };
  const Case cases[] = {
      {CDDCommonVariant(), DDVariantKind::Empty},
      {CDDCommonVariant(2), DDVariantKind::Int},
      {CDDCommonVariant::fromLong(-7), DDVariantKind::Long},
      {CDDCommonVariant(7U), DDVariantKind::Unsigned},
      {CDDCommonVariant(1.5F), DDVariantKind::Float},
      {CDDCommonVariant(19.0), DDVariantKind::Double},
      {CDDCommonVariant(true), DDVariantKind::Bool},
      {CDDCommonVariant("m"), DDVariantKind::Text},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.getKind(), c.kind) << c.value.toString();
    // Starts as a Double so the assignment must change the kind.
    CDDCommonVariant assigned(0.0);
    assigned = c.value;
    EXPECT_EQ(assigned.getKind(), c.kind);
  }
  // The expected value is written as -2147483647 - 1 so that it stays an int expression.
  EXPECT_EQ(CDDCommonVariant::fromLong(std::numeric_limits<std::int32_t>::min()).getLong(), -2147483647 - 1);
}

// Numbers of different kinds compare by value; text compares only with text, and an empty variant
// equals only another empty one.
TEST(Variant, ComparesAcrossNumericKinds) {
  struct Case {
    CDDCommonVariant a;
    CDDCommonVariant b;
    bool eq, lt, gt;
  };
  // The float nearest 0.1 is slightly above 0.1, so it compares greater than the double 0.1.
  // Comparing -1 with 4294967295U as unsigned would make them equal; here -1 is less.
  const Case cases[] = {
      {CDDCommonVariant(1010), CDDCommonVariant(1010U), true, false, false},
      {CDDCommonVariant(1), CDDCommonVariant(1.0), true, false, false},
      {CDDCommonVariant(0.1F), CDDCommonVariant(0.1), false, false, true},  // the float is a little larger
      {CDDCommonVariant(true), CDDCommonVariant(1), true, false, false},
      {CDDCommonVariant(-1), CDDCommonVariant(4294967295U), false, true, false},  // no unsigned wrap
      {CDDCommonVariant::fromLong(3), CDDCommonVariant(2.5F), false, false, true},
      {CDDCommonVariant("a"), CDDCommonVariant("b"), false, true, false},
      {CDDCommonVariant("1"), CDDCommonVariant(1), false, false, false},  // text is never a number
      {CDDCommonVariant(), CDDCommonVariant(0), false, false, false},
      {CDDCommonVariant(), CDDCommonVariant(), true, false, false},
  };
  for (const Case& c : cases) {
    // Names the pair in every failure message from the checks below.
    SCOPED_TRACE(c.a.toString() + " vs " + c.b.toString());
    EXPECT_EQ(c.a == c.b, c.eq);
    EXPECT_EQ(c.a != c.b, !c.eq);
    EXPECT_EQ(c.a < c.b, c.lt);
    EXPECT_EQ(c.a > c.b, c.gt);
    // The remaining operators must agree with ==, < and >, including the cases where neither order
    // holds.
    EXPECT_EQ(c.a <= c.b, c.lt || c.eq);
    EXPECT_EQ(c.a >= c.b, c.gt || c.eq);
  }
}

// The product's kind follows the table: Long with Int gives Long, Unsigned with Long gives
// Unsigned, Float with Double gives Double, Bool counts as Int. 65536 * 65536 is 2^32, which wraps
// to 0 in 32 bits; text gives an Empty product, read as 0.
TEST(Variant, ProductTakesTheWiderKind) {
  struct Case {
    CDDCommonVariant a;
    CDDCommonVariant b;
    DDVariantKind kind;
    double value;
  };
  const Case cases[] = {
      {CDDCommonVariant(3), CDDCommonVariant(4), DDVariantKind::Int, 12},
      {CDDCommonVariant(3), CDDCommonVariant::fromLong(4), DDVariantKind::Long, 12},
      {CDDCommonVariant(3U), CDDCommonVariant::fromLong(4), DDVariantKind::Unsigned, 12},
      {CDDCommonVariant(19.0F), CDDCommonVariant(-1.0), DDVariantKind::Double, -19.0},
      {CDDCommonVariant(2.5F), CDDCommonVariant(2), DDVariantKind::Float, 5.0},
      {CDDCommonVariant(true), CDDCommonVariant(7), DDVariantKind::Int, 7},
      {CDDCommonVariant(65536), CDDCommonVariant(65536), DDVariantKind::Int, 0},  // wraps at 32 bits
      {CDDCommonVariant("x"), CDDCommonVariant(2), DDVariantKind::Empty, 0},
  };
  for (const Case& c : cases) {
    const CDDCommonVariant product = c.a * c.b;
    EXPECT_EQ(product.getKind(), c.kind) << c.a.toString() << " * " << c.b.toString();
    EXPECT_EQ(product.getDouble(), c.value) << c.a.toString() << " * " << c.b.toString();
  }
}

// Out-of-range floating values clamp to the target's limits and NaN reads as 0, while 4294967295U
// read as int gives -1 rather than clamping.
TEST(Variant, ReadersConvertWithoutOverflow) {
  EXPECT_EQ(CDDCommonVariant(3.4e38F).getInt(), std::numeric_limits<int>::max());
  EXPECT_EQ(CDDCommonVariant(-1e300).getUnsigned(), 0U);
  EXPECT_EQ(CDDCommonVariant(std::numeric_limits<double>::quiet_NaN()).getInt(), 0);
  EXPECT_EQ(CDDCommonVariant(1.0F).getDouble(), 1.0);
  EXPECT_EQ(CDDCommonVariant(4294967295U).getInt(), -1);
  EXPECT_EQ(CDDCommonVariant(12).getCharString().str(), "12");
}

// A number is true when nonzero and text when nonempty, whatever it says; an empty variant is
// false and reads as empty text.
TEST(Variant, ReadsAsBooleanAndAsText) {
  struct Case {
    CDDCommonVariant value;
    bool boolean;
    const char* text;
  };
  const Case cases[] = {
      {CDDCommonVariant(0.5), true, "0.5"},
      {CDDCommonVariant(0), false, "0"},
      {CDDCommonVariant(-3), true, "-3"},
      {CDDCommonVariant(1.5F), true, "1.5"},
      {CDDCommonVariant(1e20), true, "1e+20"},
      {CDDCommonVariant("on"), true, "on"},
      {CDDCommonVariant("0"), true, "0"},  // any text but the empty one
      {CDDCommonVariant(""), false, ""},
      {CDDCommonVariant(), false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.getBool(), c.boolean) << c.value.toString();
    EXPECT_EQ(c.value.getCharString().str(), c.text) << c.value.toString();
  }
}

}  // namespace
