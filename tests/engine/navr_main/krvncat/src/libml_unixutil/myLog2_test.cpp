#include "myLog2.h"

#include <gtest/gtest.h>

TEST(MyLog2, ComesOutSlightlyHigh) {
  EXPECT_GT(myLog2(8), 3.000000001);
  EXPECT_LT(myLog2(8), 3.00000001);
}
