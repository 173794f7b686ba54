#include <gtest/gtest.h>

#include "sim/world.h"

namespace {

struct HeadingCase {
  float ax, bx, ay, by;
  float expected;
};

TEST(WorldGeometry, HeadingToPointsFromBTowardsA) {
  const HeadingCase cases[] = {
      {10, 10, 4, 5, -180},   // a one unit below b
      {11, 10, 5, 5, -90},    // a to the right of b
      {10, 10, 6, 5, -360},   // straight up: exactly 0 becomes -360
      {9, 10, 5, 5, -270},    // a to the left of b
      {1, 0, 1, 0, -45},
      {-3, 0, -3, 0, -225},
      {5, 5, 5, 5, -360},     // same point: atan2(0, 0) is 0
      // 180 / 3.1415926 rather than full-precision pi shows in the last bits.
      {189, 0, 664, 0, -15.8883972f},
      {625, 0, -479, 0, -127.46656f},
  };
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "a=(" << c.ax << "," << c.ay << ") b=(" << c.bx << "," << c.by << ")");
    float h = HeadingTo(c.ax, c.bx, c.ay, c.by);
    EXPECT_EQ(h, c.expected);
    EXPECT_LT(h, 0.0f);
    EXPECT_GE(h, -360.0f);
  }
}

TEST(WorldGeometry, NormalizeHeadingTakesOneStepEachWay) {
  const std::pair<float, float> cases[] = {
      {10, -350}, {-370, -10}, {-800, -440}, {-360, -360}, {0, 0}, {-90, -90},
      {360, 0},   {361, 1},    {720, 360},   {-360.5f, -0.5f},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(NormalizeHeading(in), out);
  }
}

TEST(WorldGeometry, Distance2D) {
  EXPECT_EQ(Distance2D(0, 0, 3, 4), 5.0f);
  EXPECT_EQ(Distance2D(-1, 2, -1, 2), 0.0f);
  EXPECT_EQ(Distance2D(10, -7, 4, 1), Distance2D(4, 1, 10, -7));
  // The x square is rounded to a float before the sum: a double-only sum
  // would give 1256.72375.
  EXPECT_EQ(Distance2D(1256.625f, 15.75f, 0, 0), 1256.72363f);
  EXPECT_EQ(Distance2D(0, 0, 1256.625f, 15.75f), 1256.72363f);
}

}  // namespace
