#include <gtest/gtest.h>

#include "app/reset.h"
#include "core/clock.h"

namespace {

double fakeNow = 0;
double FakeClock() { return fakeNow; }

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    fakeNow = 0;
    SetClockSource(FakeClock);
  }
  void TearDown() override { SetClockSource(nullptr); }
};

TEST_F(ClockTest, FactorIsElapsedTenthsOfASecond) {
  fakeNow = 2.0;
  TickFrameClock();
  fakeNow = 2.05;
  TickFrameClock();
  EXPECT_NEAR(frameFactor, 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(gameTime, 2.05);
}

TEST_F(ClockTest, ClockThatDidNotAdvanceGivesZero) {
  fakeNow = 1.5;
  TickFrameClock();
  TickFrameClock();
  EXPECT_EQ(frameFactor, 0.0);
}

TEST_F(ClockTest, FrameRateSampleNeedsStrictlyMoreThanOneSecond) {
  // With the origin at start-up the first frames come early: no sample yet.
  fakeNow = 0.01;
  TickFrameClock();
  EXPECT_EQ(framesPerSecond, 0);
  for (int i = 2; i <= 100; ++i) {
    fakeNow = i * 0.01;  // the 100th frame lands exactly on 1.0 s
    TickFrameClock();
  }
  EXPECT_EQ(framesPerSecond, 0);
  fakeNow = 1.001;
  TickFrameClock();
  EXPECT_EQ(framesPerSecond, 101);
  EXPECT_DOUBLE_EQ(fpsSampleTime, 1.001);
  EXPECT_EQ(framesThisSecond, 0);
}

TEST_F(ClockTest, FirstFrameLongAfterTheOriginSamplesOneFrame) {
  fakeNow = 5.0;
  TickFrameClock();
  EXPECT_EQ(framesPerSecond, 1);
}

TEST(RealClock, StartsNearZeroAndGrows) {
  SetClockSource(nullptr);
  StartClock();
  double a = ReadClock();
  double b = ReadClock();
  EXPECT_GE(a, 0.0);
  EXPECT_LT(a, 1.0);
  EXPECT_GE(b, a);
}

}  // namespace
