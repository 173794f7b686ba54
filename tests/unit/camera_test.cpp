// The camera's motion: target choice, easing, dead zone, shake and zoom.
// (No GL: the camera is stepped on its own.)
#include <gtest/gtest.h>

#include "app/reset.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/options.h"
#include "core/random.h"
#include "core/settings.h"
#include "control/camera.h"
#include "sim/world.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

// The 1024 by 768 settings put the screen centre at (512, 384), which the dead-zone cases measure
// the cursor from.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    game.settings.screenWidth = 1024;
    game.settings.screenHeight = 768;
  }
  void TearDown() override { ResetGameState(game); }
};

struct EaseCase {
  double frameFactor;
  float start, target;
  float expected;
};

// With no ship, the camera eases towards its own target on both axes, moving a fifth of the gap
// per time unit. For example, f 1 from 0 to 100 gives 20, and f 2.5 from -50 to 50 gives 0. X and
// Y start and aim alike, so both must match `expected`.
TEST_F(CameraTest, EasesEachAxisTowardsItsTarget) {
  const EaseCase cases[] = {
      {1.0, 0, 100, 20},       // a fifth of the way per time unit
      {1.0, 100, 0, 80},       // from above
      {2.5, -50, 50, 0},       // half way
      {5.0, 0, 100, 100},      // exactly there
      {7.5, 0, 100, 75},       // overshoots to 150, pulled back by 1.5 x 50
      {7.5, 100, 0, -50},      // from above only the second step acts: 100 - 150
      {0.0, 3, 100, 3},        // no time, no motion
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "f " << c.frameFactor << " from " << c.start << " to "
                                    << c.target);
    // Each case is reset, so no camera or clock state carries over from the case before it.
    ResetGameState(game);
    game.players[0].playerHasShip = false;
    game.clock.frameFactor = c.frameFactor;
    game.players[0].cameraX = game.players[0].cameraY = c.start;
    game.players[0].cameraTargetX = game.players[0].cameraTargetY = c.target;
    StepCamera(game, game.players[0]);
    EXPECT_FLOAT_EQ(game.players[0].cameraX, c.expected);
    EXPECT_FLOAT_EQ(game.players[0].cameraY, c.expected);
  }
}

TEST_F(CameraTest, OvershootFromBelowIsPulledBackFromAbove) {
  // f = 15: 0 -> 300 (overshoot by 200) -> 300 - 3 x 200 = -300.
  game.players[0].playerHasShip = false;
  game.clock.frameFactor = 15;
  game.players[0].cameraTargetX = 100;
  StepCamera(game, game.players[0]);
  EXPECT_FLOAT_EQ(game.players[0].cameraX, -300);
}

// The target is playerX/playerY plus 15 times the ship's velocity: 100 + 15 x 2 = 130 and 200 + 15
// x -3 = 155. With a frame factor of 0 only the target is checked here.
TEST_F(CameraTest, TargetsFifteenTimeUnitsAheadOfThePlayersShip) {
  AddShip();
  AddShip({.vx = 2, .vy = -3});
  game.players[0].playerShipIndex = 1;
  game.players[0].playerX = 100;
  game.players[0].playerY = 200;
  game.clock.frameFactor = 0;
  StepCamera(game, game.players[0]);
  EXPECT_FLOAT_EQ(game.players[0].cameraTargetX, 130);
  EXPECT_FLOAT_EQ(game.players[0].cameraTargetY, 155);
}

// Index 4 is past the one ship, so its velocity is not used and the target is the player position
// as it stands.
TEST_F(CameraTest, PlayerIndexNamingNoShipTargetsThePlayerPosition) {
  AddShip({.vx = 2, .vy = -3});
  game.players[0].playerShipIndex = 4;
  game.players[0].playerX = 100;
  game.players[0].playerY = 200;
  StepCamera(game, game.players[0]);
  EXPECT_FLOAT_EQ(game.players[0].cameraTargetX, 100);
  EXPECT_FLOAT_EQ(game.players[0].cameraTargetY, 200);
}

struct DragCase {
  const char* what;
  int cursorX, cursorY;
  bool button, overControl, menuOpen;
  float expectedX, expectedY;
};

// The cursor's offset from (512, 384) is tested per axis. Under 25 pixels keeps the camera's own
// coordinate as the target, and 25 or more takes the pointer's world coordinate. For example, (0,
// 384) is 512 off in x and 0 in y, giving (500, 20). With the button up, over a control, or with
// the menu open, the old target (-5, -6) stays.
TEST_F(CameraTest, FreeCameraDragsTowardsThePointerOutsideTheDeadZone) {
  // Camera at (10, 20), old target (-5, -6), pointer's world point (500, 700).
  const DragCase cases[] = {
      {"off centre", 900, 700, true, false, false, 500, 700},
      {"at the centre", 512, 384, true, false, false, 10, 20},
      {"24 px off on both axes", 512 + 24, 384 - 24, true, false, false, 10, 20},
      {"25 px off on both axes", 512 + 25, 384 - 25, true, false, false, 500, 700},
      {"left edge, level with the centre", 0, 384, true, false, false, 500, 20},
      {"top, above the centre", 500, 767, true, false, false, 10, 700},
      {"button up", 900, 700, false, false, false, -5, -6},
      {"over a control", 900, 700, true, true, false, -5, -6},
      {"menu open", 900, 700, true, false, true, -5, -6},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGameState(game);
    game.players[0].playerHasShip = false;
    // A frame factor of 0 keeps the camera where it is, so only the new target is tested.
    game.clock.frameFactor = 0;
    game.players[0].cameraX = 10;
    game.players[0].cameraY = 20;
    game.players[0].cameraTargetX = -5;
    game.players[0].cameraTargetY = -6;
    game.players[0].mouseWorldX = 500;
    game.players[0].mouseWorldY = 700;
    game.players[0].cursorX = c.cursorX;
    game.players[0].cursorY = c.cursorY;
    // keys[1] stands for the drag button here.
    game.players[0].keys[1] = c.button ? 1 : 0;
    game.players[0].pointerOverControl = c.overControl;
    game.options.optionsMenuOpen = c.menuOpen;
    StepCamera(game, game.players[0]);
    EXPECT_FLOAT_EQ(game.players[0].cameraTargetX, c.expectedX);
    EXPECT_FLOAT_EQ(game.players[0].cameraTargetY, c.expectedY);
  }
}

// The cursor is 6 pixels from the centre in y, inside the dead zone, so every frame aims y at the
// camera's own 20. X is 512 off and eases towards 500: after five frames at f 1 it has covered
// about 1 - 0.8^5 = 0.67 of the 490.
TEST_F(CameraTest, DeadZoneHoldsTheCameraStillWhileTheButtonIsHeld) {
  game.players[0].playerHasShip = false;
  game.clock.frameFactor = 1;
  game.players[0].cameraX = 10;
  game.players[0].cameraY = 20;
  game.players[0].mouseWorldX = 500;
  game.players[0].mouseWorldY = 700;
  game.players[0].cursorX = 0;  // the left edge, level with the centre
  game.players[0].cursorY = 390;
  game.players[0].keys[1] = 1;
  for (int frame = 0; frame < 5; ++frame) StepCamera(game, game.players[0]);
  EXPECT_GT(game.players[0].cameraX, 10 + 0.5f * 490);  // drifted towards the pointer
  EXPECT_FLOAT_EQ(game.players[0].cameraY, 20);         // held still
}

// A shake takes four draws. X moves by (r1 - r2) and y by (r3 - r4), each times shake / 1200000.
// For example, -18426 x 0.0003125 = -5.758125. The shake then drops by 25 per time unit, so 375
// becomes 350 after one frame.
TEST_F(CameraTest, ShakeJoltsTheCameraWithFourDrawsAndDecays) {
  SeedRandom(game.random, 1);  // draws 41, 18467, 6334, 26500, ...
  game.players[0].playerHasShip = false;
  game.clock.frameFactor = 1;
  game.players[0].cameraShake = 375;
  game.players[0].cameraX = game.players[0].cameraTargetX = 0;
  game.players[0].cameraY = game.players[0].cameraTargetY = 0;
  StepCamera(game, game.players[0]);
  // Scale 375 / 1200000: (41 - 18467) and (6334 - 26500) times 0.0003125.
  EXPECT_FLOAT_EQ(game.players[0].cameraX, -5.758125f);
  EXPECT_FLOAT_EQ(game.players[0].cameraY, -6.301875f);
  EXPECT_FLOAT_EQ(game.players[0].cameraShake, 350);
  EXPECT_EQ(Random(game.random), 19169);  // exactly four draws were taken

  // It dies away in 15 time units, after which nothing is drawn.
  for (int frame = 1; frame < 15; ++frame) StepCamera(game, game.players[0]);
  EXPECT_NEAR(game.players[0].cameraShake, 0, 1e-3);
  const uint32_t before = game.random.randomState;
  // Setting the shake to exactly 0 shows that a zero shake takes no draw and stays at 0.
  game.players[0].cameraShake = 0;
  StepCamera(game, game.players[0]);
  EXPECT_EQ(game.random.randomState, before);
  EXPECT_FLOAT_EQ(game.players[0].cameraShake, 0);
}

// A negative shake is set to 0 without drawing and without moving the camera.
TEST_F(CameraTest, NegativeShakeIsClearedWithoutDraws) {
  game.players[0].playerHasShip = false;
  game.clock.frameFactor = 1;
  game.players[0].cameraShake = -20;
  const uint32_t before = game.random.randomState;
  StepCamera(game, game.players[0]);
  EXPECT_FLOAT_EQ(game.players[0].cameraShake, 0);
  EXPECT_EQ(game.random.randomState, before);
  EXPECT_FLOAT_EQ(game.players[0].cameraX, 0);
}

TEST_F(CameraTest, ShakeMovesTheCameraAfterTheEasing) {
  // The jolt lands after this frame's easing, so it shows in cameraX as is.
  SeedRandom(game.random, 1);
  game.players[0].playerHasShip = false;
  game.clock.frameFactor = 1;
  game.players[0].cameraShake = 1200000;  // scale 1: the jolt is r1 - r2
  game.players[0].cameraX = 0;
  game.players[0].cameraTargetX = 100;
  StepCamera(game, game.players[0]);
  // The easing gives 20 first, and then the jolt of r1 - r2 is added.
  EXPECT_FLOAT_EQ(game.players[0].cameraX, 20 + 41 - 18467);
}

// The smoothed zoom closes two fifths of its gap to `zoom` per time unit. So 0 towards 40 gives
// 16, 32 towards 0 gives 19.2, and at f 2.5 the whole gap of 56 is covered. Each case sets its own
// fields, so the cases need no reset.
TEST_F(CameraTest, ZoomEasesTowardsTheWantedZoom) {
  game.players[0].playerHasShip = false;
  struct Case {
    double f;
    float zoomValue, smoothedBefore, expected;
  };
  const Case cases[] = {{1, 40, 0, 16}, {1, 0, 32, 19.2f}, {2.5, 64, 8, 64}, {0, 64, 8, 8}};
  for (const Case& c : cases) {
    game.clock.frameFactor = c.f;
    game.players[0].zoom = c.zoomValue;
    game.players[0].zoomSmoothed = c.smoothedBefore;
    StepCamera(game, game.players[0]);
    EXPECT_FLOAT_EQ(game.players[0].zoomSmoothed, c.expected);
  }
}

}  // namespace
