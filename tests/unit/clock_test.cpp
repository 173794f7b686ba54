/*
 * Tests the frame clock and the clock it reads. A fake source installed with SetClockSource feeds
 * TickFrameClock exact readings, so the frame factor, game time and the once-a-second frame count
 * can be checked to the digit. The other tests use the platform counter, or a fake tick counter
 * given through SetClockCounter, with StartClock taking the origin. Each fixture test resets the
 * game and installs the fake, and TearDown sets the source back to null.
 */
#include <gtest/gtest.h>

#include "app/reset.h"
#include "core/clock.h"
#include "platform/clock.h"
#include "tests/test_game.h"

namespace {

double fakeNow = 0;
double FakeClock() { return fakeNow; }

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    fakeNow = 0;
    SetClockSource(FakeClock);
  }
  void TearDown() override { SetClockSource(nullptr); }
};

TEST_F(ClockTest, FactorIsElapsedTenthsOfASecond) {
  fakeNow = 2.0;
  TickFrameClock(game.clock);
  fakeNow = 2.05;
  TickFrameClock(game.clock);
  // The ticks are 0.05 s apart, which gives a factor of 0.5: elapsed time counted in tenths of a
  // second.
  EXPECT_NEAR(game.clock.frameFactor, 0.5, 1e-9);
  // Game time is the source's latest reading, not a sum of the frame factors.
  EXPECT_DOUBLE_EQ(game.clock.gameTime, 2.05);
}

TEST_F(ClockTest, ClockThatDidNotAdvanceGivesZero) {
  fakeNow = 1.5;
  TickFrameClock(game.clock);
  // A second tick at the same reading has no elapsed time.
  TickFrameClock(game.clock);
  EXPECT_EQ(game.clock.frameFactor, 0.0);
}

TEST_F(ClockTest, FrameRateSampleNeedsStrictlyMoreThanOneSecond) {
  // With the origin at start-up the first frames come early: no sample yet.
  fakeNow = 0.01;
  TickFrameClock(game.clock);
  EXPECT_EQ(game.clock.framesPerSecond, 0);
  // Frames 2 to 100 fall at 0.02 to 1.00 s, so 100 frames have been counted and none has passed
  // the one-second mark.
  for (int i = 2; i <= 100; ++i) {
    fakeNow = i * 0.01;  // the 100th frame lands exactly on 1.0 s
    TickFrameClock(game.clock);
  }
  EXPECT_EQ(game.clock.framesPerSecond, 0);
  fakeNow = 1.001;
  // This 101st frame is past 1.0 s, so the sample takes all 101 frames, stores its time and
  // restarts the count.
  TickFrameClock(game.clock);
  EXPECT_EQ(game.clock.framesPerSecond, 101);
  EXPECT_DOUBLE_EQ(game.clock.fpsSampleTime, 1.001);
  EXPECT_EQ(game.clock.framesThisSecond, 0);
}

TEST_F(ClockTest, FirstFrameLongAfterTheOriginSamplesOneFrame) {
  // The first tick is already 5 s past the origin at 0, so a sample is taken from that single
  // frame.
  fakeNow = 5.0;
  TickFrameClock(game.clock);
  EXPECT_EQ(game.clock.framesPerSecond, 1);
}

TEST(RealClock, StartsNearZeroAndGrows) {
  ResetGameState(game);  // the platform's counter, as the game installs it
  SetClockSource(nullptr);
  StartClock();
  // Two reads in a row, so the second can only be equal or later.
  double a = ReadClock();
  double b = ReadClock();
  EXPECT_GE(a, 0.0);
  EXPECT_LT(a, 1.0);
  EXPECT_GE(b, a);
}

TEST(RealClock, MovesWithTheMachine) {
  ResetGameState(game);
  StartClock();
  platform::Sleep(20);
  EXPECT_GT(ReadClock(), 0.01);
}

uint64_t fakeTicks = 0;
uint64_t FakeTicks() { return fakeTicks; }
// A counter frequency of 400 ticks a second.
uint64_t FourHundredPerSecond() { return 400; }

TEST(ClockCounter, ReadsSecondsFromTheOrigin) {
  ResetGameState(game);
  SetClockCounter(FakeTicks, FourHundredPerSecond);
  fakeTicks = 1000000;
  // StartClock takes the current 1000000 ticks as the origin, so the first read is 0, and 1000
  // more ticks at 400 a second read as 2.5 s.
  StartClock();
  EXPECT_EQ(ReadClock(), 0.0);
  fakeTicks += 1000;
  EXPECT_DOUBLE_EQ(ReadClock(), 2.5);
  // A set source still comes first.
  SetClockSource(FakeClock);
  fakeNow = 7;
  EXPECT_EQ(ReadClock(), 7.0);
  ResetGameState(game);
}

TEST(ClockCounter, UnsetStandsAtZero) {
  ResetGameState(game);
  ResetClockState();
  // With no counter installed and no source, the reading stays at zero.
  StartClock();
  EXPECT_EQ(ReadClock(), 0.0);
  ResetGameState(game);
}

}  // namespace
