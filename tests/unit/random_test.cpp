#include <gtest/gtest.h>

#include "core/random.h"

TEST(Random, SeedOneGivesTheKnownSequence) {
  SeedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(Random(), value);
}

TEST(Random, StaysInRangeAndWraps) {
  SeedRandom(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) {
    int r = Random();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}
