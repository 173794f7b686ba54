// Pausing holds the clock: game time stands still while paused, the time
// spent paused never shows up in a frame's factor, and a game never paused
// keeps exactly the clock it had.
#include <gtest/gtest.h>

#include "app/reset.h"
#include "core/clock.h"
#include "tests/test_game.h"

namespace {

double wallClock = 0;
double WallClock() { return wallClock; }

class PauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    wallClock = 0;
    SetClockSource(WallClock);
  }
  void TearDown() override { ResetGameState(game); }

  // One frame of `seconds`, with the pause key down or up.
  void Frame(double seconds, bool pauseKey) {
    wallClock += seconds;
    UpdatePause(game.clock, pauseKey);
    TickFrameClock(game.clock);
  }
};

TEST_F(PauseTest, TimeHoldsWhilePausedAndResumesWithoutAJump) {
  Frame(0.02, false);
  Frame(0.02, false);
  const double before = game.clock.gameTime;
  const int32_t framesBefore = game.clock.framesThisSecond;

  Frame(0.02, true);  // pressed: this frame is already still
  EXPECT_TRUE(game.clock.clockPaused);
  EXPECT_EQ(game.clock.gameTime, before);
  EXPECT_EQ(game.clock.frameFactor, 0);
  Frame(5.0, true);   // held: no second toggle
  Frame(30.0, false);
  EXPECT_TRUE(game.clock.clockPaused);
  EXPECT_EQ(game.clock.gameTime, before);
  EXPECT_EQ(game.clock.framesThisSecond, framesBefore);  // paused frames are not counted

  Frame(0.02, true);  // pressed again: resumes with one normal step
  EXPECT_FALSE(game.clock.clockPaused);
  EXPECT_NEAR(game.clock.frameFactor, 0.2, 1e-9);
  EXPECT_NEAR(game.clock.gameTime, before + 0.02, 1e-9);
  Frame(0.05, false);
  EXPECT_NEAR(game.clock.frameFactor, 0.5, 1e-9);
}

TEST_F(PauseTest, NeverPausedTheClockIsUnchanged) {
  // The same arithmetic as a clock that knows nothing of pausing.
  double expectedTime = 0;
  for (const double step : {0.016, 0.017, 0.1, 0.0333}) {
    Frame(step, false);
    const double expectedFactor = (wallClock - expectedTime) * 10.0;
    expectedTime = wallClock;
    EXPECT_EQ(game.clock.frameFactor, expectedFactor);
    EXPECT_EQ(game.clock.gameTime, expectedTime);
  }
}

}  // namespace
