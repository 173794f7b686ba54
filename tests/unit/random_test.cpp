/*
 * Checks the game's random generator: seed 1 must give a fixed five-value sequence, and an
 * all-ones seed must keep 1000 draws in 0 to 32767.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "tests/test_game.h"

TEST(Random, SeedOneGivesTheKnownSequence) {
  SeedRandom(game.random, 1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(Random(game.random), value);
}

TEST(Random, StaysInRangeAndWraps) {
  SeedRandom(game.random, 0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) {
    int r = Random(game.random);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}
