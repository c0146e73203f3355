/*
 * Checks that a default-constructed CAttrCalc reports itself ready at once.
 */
#include <gtest/gtest.h>

#include "frame/attr_calc.h"

TEST(Smoke, Constructs) {
  CAttrCalc calc;
  EXPECT_TRUE(calc.IsReady());
}
