/*
 * Tests ApplyPlayerCommands, the per-frame step that turns the first player's keys, wheel and
 * mouse buttons into steering flags, blasts, turret mode, ship switches, zoom and spawns. It also
 * tests the helpers that map a window pixel into the view and unproject a view point into the
 * world. The fixture resets the game, installs a fake unprojector that records its arguments and
 * returns a set world point, and adds two ship designs and one weapon design. Frame lets up every
 * key, holds the listed ones, moves game time on 0.1 s and applies the commands once. Press-once
 * rules are tested by holding a key over several frames and letting it up with an empty Frame.
 */
#include <gtest/gtest.h>

#include "app/reset.h"
#include "control/commands.h"
#include "render/pointer.h"
#include "core/bindings.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "platform/messages.h"
#include "core/settings.h"
#include "data/designs.h"
#include "sim/world.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

// Key indices for W, A, S, D, Q and space; kLeft and kRight are the left and right mouse buttons,
// as the click and spawn tests use them.
constexpr int kW = 0x57, kA = 0x41, kS = 0x53, kD = 0x44, kQ = 0x51, kSpace = 0x20;
// Full stop switches to the next ship and comma to the one before.
constexpr int kFullStop = 0xBE, kComma = 0xBC, kLeft = 1, kRight = 2;

// The world point the fake unprojection hands back, and what it was asked.
double fakeWorldX = 0, fakeWorldY = 0;
// SetUp sets these to -1, so any value left after a Frame shows the unprojector was called.
double askedX = -1, askedY = -1;
int32_t askedWidth = -1, askedHeight = -1;
void FakeUnproject(int32_t viewWidth, int32_t viewHeight, double viewX, double viewY,
                   double* worldX, double* worldY) {
  // The arguments are kept for checks, and the answer ignores them.
  askedWidth = viewWidth;
  askedHeight = viewHeight;
  askedX = viewX;
  askedY = viewY;
  *worldX = fakeWorldX;
  *worldY = fakeWorldY;
}

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    SetPointerUnprojector(FakeUnproject);
    fakeWorldX = fakeWorldY = 0;
    askedX = askedY = -1;
    askedWidth = askedHeight = -1;
    // Two ship designs to spawn from, one weapon design to fire.
    for (int i = 0; i < 2; ++i) AddShipDesign({.mass = 10, .hull = 100});
    // One weapon design, so every ship's single weapon uses design 0.
    AddWeaponDesign({.maxCharge = 1000, .shotCost = 1});
  }
  void TearDown() override { ResetGameState(game); }

  // Ships built directly, each with one charged weapon of design 0.
  void AddShips(int count) {
    for (int i = 0; i < count; ++i) {
      // Ships go 100 units apart along x, starting at 0.
      Ship* s = AddShip({.x = 100.0f * static_cast<float>(i)});
      // Starting at the full charge of 1000 lets the first shot fire.
      s->weapons.emplace_back().charge = 1000;
    }
  }
  // One frame with the given keys held (everything else up).
  void Frame(std::initializer_list<int> held = {}) {
    // Every key goes up first, so only the listed ones are held this frame.
    for (auto& k : game.players[0].keys) k = 0;
    for (int key : held) game.players[0].keys[key] = 1;
    game.clock.gameTime += 0.1;
    ApplyPlayerCommands(game, game.players[0]);
  }
  static int Commands(const Ship* s) {
    // Packs the flags as forward 8, left 4, backward 2 and right 1, as in the case tables; for
    // example 0b1101 is forward, left and right.
    return s->cmdForward << 3 | s->cmdTurnLeft << 2 | s->cmdBackward << 1 | s->cmdTurnRight;
  }
};

TEST_F(CommandsTest, SteeringKeysSetTheirFlag) {
  struct Case {
    int key;
    int flags;  // forward, left, backward, right
  } cases[] = {{kW, 0b1000}, {kA, 0b0100}, {kS, 0b0010}, {kD, 0b0001}, {kQ, 0}};
  for (const Case& c : cases) {
    // SetUp runs again for each case, so each one starts from a fresh game with the designs added
    // once.
    SetUp();
    AddShips(2);
    game.players[0].playerShipIndex = 1;
    Frame({c.key});
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Commands(game.world.ships[1]), c.flags);
    EXPECT_EQ(Commands(game.world.ships[0]), 0);  // only the player's ship
  }
}

TEST_F(CommandsTest, SteeringKeysNeverClearAFlag) {
  AddShips(1);
  game.world.ships[0]->cmdForward = game.world.ships[0]->cmdTurnRight = 1;
  Frame({kA});
  // A adds left to the forward and right already set, giving 0b1000 | 0b0100 | 0b0001 = 0b1101.
  // Steering only ever sets flags.
  EXPECT_EQ(Commands(game.world.ships[0]), 0b1101);
}

TEST_F(CommandsTest, SpaceFiresInEveryFrameWhileHeld) {
  AddShips(2);
  // Held fire has no latch: three frames give three blasts, all from ship 0, the player's index at
  // reset.
  for (int i = 0; i < 3; ++i) Frame({kSpace});
  EXPECT_EQ(game.world.blasts.size(), 3u);
  Frame();
  EXPECT_EQ(game.world.blasts.size(), 3u);
  for (const Blast& b : game.world.blasts) EXPECT_EQ(b.ownerIndex, 0);
}

TEST_F(CommandsTest, SpaceFiresFromTheShipJustSwitchedTo) {
  AddShips(2);
  // Switching comes before firing in the same frame, so the blast belongs to ship 1.
  Frame({kFullStop, kSpace});
  ASSERT_EQ(game.world.blasts.size(), 1u);
  EXPECT_EQ(game.world.blasts[0].ownerIndex, 1);
}

TEST_F(CommandsTest, QTogglesTurretModeOncePerPress) {
  AddShips(1);
  // The first press turns turret mode on. Holding Q does nothing more, and only a press after a
  // frame with Q up turns it off.
  Frame({kQ});
  EXPECT_TRUE(game.players[0].turretMode);
  Frame({kQ});
  Frame({kQ});
  EXPECT_TRUE(game.players[0].turretMode);
  Frame();
  EXPECT_TRUE(game.players[0].turretMode);
  Frame({kQ});
  EXPECT_FALSE(game.players[0].turretMode);
}

TEST_F(CommandsTest, ShipSwitchingWrapsAround) {
  struct Case {
    int32_t from;
    int key;
    int32_t to;
  } cases[] = {{2, kFullStop, 0}, {0, kComma, 2}, {0, kFullStop, 1}, {2, kComma, 1}};
  for (const Case& c : cases) {
    SetUp();
    AddShips(3);
    game.players[0].playerShipIndex = c.from;
    Frame({c.key});
    SCOPED_TRACE(testing::Message() << c.from << (c.key == kFullStop ? " ." : " ,"));
    EXPECT_EQ(game.players[0].playerShipIndex, c.to);
  }
}

TEST_F(CommandsTest, SwitchingActsOncePerPress) {
  AddShips(3);
  Frame({kFullStop});
  Frame({kFullStop});
  Frame({kFullStop});
  // Three frames with full stop held move just one ship on.
  EXPECT_EQ(game.players[0].playerShipIndex, 1);
  Frame();
  Frame({kFullStop});
  EXPECT_EQ(game.players[0].playerShipIndex, 2);
  Frame({kComma});
  Frame({kComma});
  EXPECT_EQ(game.players[0].playerShipIndex, 1);
  Frame();
  Frame({kComma});
  EXPECT_EQ(game.players[0].playerShipIndex, 0);
}

TEST_F(CommandsTest, WheelZoomsInStepsWithinBounds) {
  AddShips(1);
  for (int i = 0; i < 10; ++i) {
    // Each frame one wheel notch, 120 shifted into the high 16 bits, moves zoom 8. Zoom stops at
    // 64 after eight notches up and at 0 on the way down.
    game.players[0].wheelDelta = 120 << 16;
    Frame();
    EXPECT_EQ(game.players[0].wheelDelta, 0);  // used up every frame
    EXPECT_EQ(game.players[0].zoom, std::min(8 * (i + 1), 64));
  }
  for (int i = 0; i < 10; ++i) {
    game.players[0].wheelDelta = -(120 << 16);
    Frame();
    EXPECT_EQ(game.players[0].zoom, std::max(64 - 8 * (i + 1), 0));
  }
  Frame();
  EXPECT_EQ(game.players[0].zoom, 0);
}

// Over a control, or while spectating, the left button clicks once per press
// and never fires the turrets.
TEST_F(CommandsTest, LeftPressClicksOnceOverAControlOrWhileSpectating) {
  // One run with a ship and the pointer over a control, and one spectating with no ship.
  for (const bool overControl : {true, false}) {
    SCOPED_TRACE(overControl ? "over a control" : "spectating");
    ResetGameState(game);
    SetPointerUnprojector(FakeUnproject);
    AddShips(1);
    game.players[0].pointerOverControl = overControl;
    game.players[0].spectating = !overControl;
    if (game.players[0].spectating) game.players[0].playerHasShip = false;
    Frame({kLeft});
    EXPECT_TRUE(game.players[0].leftClicked);
    EXPECT_FALSE(game.players[0].turretFireHeld);
    // Held into a second frame, the button clicks no more.
    Frame({kLeft});
    EXPECT_FALSE(game.players[0].leftClicked);
    EXPECT_FALSE(game.players[0].turretFireHeld);
    Frame();
    EXPECT_FALSE(game.players[0].leftClicked);
    Frame({kLeft});
    EXPECT_TRUE(game.players[0].leftClicked);
  }
}

// With a ship and the pointer over open space, a held left button holds turret fire each frame and
// never clicks.
TEST_F(CommandsTest, LeftHeldInOpenSpaceFiresTurretsEveryFrame) {
  AddShips(1);
  for (int i = 0; i < 3; ++i) {
    Frame({kLeft});
    EXPECT_TRUE(game.players[0].turretFireHeld);
    EXPECT_FALSE(game.players[0].leftClicked);
  }
  Frame();
  EXPECT_FALSE(game.players[0].turretFireHeld);
}


// The new ship takes the player's spawn design and team, and its position is the fake
// unprojector's world point. A held button spawns once, and another spawn needs a release.
TEST_F(CommandsTest, RightPressSpawnsOnceAtThePointer) {
  AddShips(1);
  game.players[0].spawnDesign = 1;
  game.players[0].spawnTeam = 1;
  fakeWorldX = 123.5;
  fakeWorldY = -40.25;
  Frame({kRight});
  ASSERT_EQ(game.world.ships.size(), 2u);
  EXPECT_EQ(game.world.ships[1]->designIndex, 1);
  EXPECT_EQ(game.world.ships[1]->team, 1);
  EXPECT_FLOAT_EQ(game.world.ships[1]->x, 123.5f);
  EXPECT_FLOAT_EQ(game.world.ships[1]->y, -40.25f);
  Frame({kRight});
  EXPECT_EQ(game.world.ships.size(), 2u);
  Frame();
  Frame({kRight});
  EXPECT_EQ(game.world.ships.size(), 3u);
}

// Scenario mode ignores switching and spawning, but W and D still set 0b1001 and space fires once.
TEST_F(CommandsTest, ScenarioModeBlocksSwitchingAndSpawningOnly) {
  AddShips(3);
  game.settings.scenarioMode = true;
  game.players[0].playerShipIndex = 1;
  Frame({kFullStop, kRight, kW, kD, kSpace});
  Frame({kComma, kRight});
  EXPECT_EQ(game.players[0].playerShipIndex, 1);
  EXPECT_EQ(game.world.ships.size(), 3u);
  EXPECT_EQ(Commands(game.world.ships[1]), 0b1001);
  EXPECT_EQ(game.world.blasts.size(), 1u);
  // The spawn latch was taken: leaving the mission with the button still
  // down spawns nothing until the next press.
  game.settings.scenarioMode = false;
  Frame({kRight});
  EXPECT_EQ(game.world.ships.size(), 3u);
}

// With the briefing up, or with no ship, steering, firing, turret toggling and switching do
// nothing. The wheel still zooms from 0 to 8 and the right button still spawns.
TEST_F(CommandsTest, NoShipOrBriefingStopsOnlyTheShipOrders) {
  for (bool briefing : {true, false}) {
    SetUp();
    AddShips(2);
    game.missionState.briefingShown =
        briefing;  // with the briefing up the ship is still the player's
    game.players[0].playerHasShip = briefing;
    game.players[0].wheelDelta = 120 << 16;
    Frame({kW, kSpace, kQ, kFullStop, kRight});
    SCOPED_TRACE(briefing ? "briefing" : "no ship");
    EXPECT_EQ(Commands(game.world.ships[0]), 0);
    EXPECT_TRUE(game.world.blasts.empty());
    EXPECT_FALSE(game.players[0].turretMode);
    EXPECT_EQ(game.players[0].playerShipIndex, 0);
    EXPECT_EQ(game.players[0].zoom, 8);
    EXPECT_EQ(game.world.ships.size(), 3u);  // spawning still works
  }
}

// With no keys held, the unprojector gets the player's cursor and the configured screen size, and
// its answer becomes the mouse's world point.
TEST_F(CommandsTest, PointerIsReadIntoTheViewAndUnprojected) {
  fakeWorldX = 7;
  fakeWorldY = -9;
  Frame();
  // Whatever the platform reports, the unprojection sees the player's cursor
  // in a view of the configured size.
  EXPECT_EQ(askedX, game.players[0].cursorX);
  EXPECT_EQ(askedY, game.players[0].cursorY);
  EXPECT_EQ(askedWidth, game.settings.screenWidth);
  EXPECT_EQ(askedHeight, game.settings.screenHeight);
  EXPECT_EQ(game.players[0].mouseWorldX, 7);
  EXPECT_EQ(game.players[0].mouseWorldY, -9);
}

// The pixel is scaled from the window's client size to the configured size and y is flipped so
// that 0 is the bottom. For example, 256,192 in a 512x384 window at 1024x768 becomes 512, 768 -
// 384 = 384. At 800x600, pixel 1199 of 1200 scales to 599 and flips to 1. A client size of 0 on an
// axis leaves that axis unscaled.
TEST(PointerToView, ScalesToTheConfiguredSizeAndFlips) {
  ResetGameState(game);
  struct Case {
    int screenW, screenH, px, py, clientW, clientH, x, y;
  } cases[] = {
      {1024, 768, 100, 68, 1024, 768, 100, 700},    // configured size: unchanged
      {1024, 768, 100, 68, 0, 0, 100, 700},         // no client size: as is
      {1024, 768, 256, 192, 512, 384, 512, 384},    // half-size window
      {1024, 768, 0, 0, 2048, 1536, 0, 768},        // top-left corner
      {800, 600, 1599, 1199, 1600, 1200, 799, 1},   // bottom-right pixel
      {800, 600, 300, 150, 0, 600, 300, 450},       // one axis unknown
  };
  for (const Case& c : cases) {
    game.settings.screenWidth = c.screenW;
    game.settings.screenHeight = c.screenH;
    int32_t x = -1, y = -1;
    PointerToView(PlayerView(game, game.players[0]), c.px, c.py, c.clientW, c.clientH, &x, &y);
    SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " in " << c.clientW << "x"
                                    << c.clientH);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  ResetGameState(game);
}

// The view the game draws with: the centred orthographic box of the
// configured size (near 1, far 0), and the camera's translation.
void OrthoMatrix(double l, double r, double b, double t, double n, double f, double* m) {
  // A column-major orthographic matrix; slots 12 to 14 hold the translation.
  for (int i = 0; i < 16; ++i) m[i] = 0;
  m[0] = 2 / (r - l);
  m[5] = 2 / (t - b);
  m[10] = -2 / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  m[15] = 1;
}
void TranslateMatrix(double x, double y, double* m) {
  // Slots 0, 5, 10 and 15, where i % 5 == 0, form the diagonal of the identity; the shift goes in
  // slots 12 and 13.
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1 : 0;
  m[12] = x;
  m[13] = y;
}

TEST(UnprojectViewPoint, UsesAViewportOfTheGivenSize) {
  ResetGameState(game);
  struct Case {
    int w, h;
    double viewX, viewY, worldX, worldY;
  } cases[] = {
      {1024, 768, 512, 384, 1000, -500},             // centre: the camera
      {1024, 768, 0, 0, 1000 - 512, -500 - 384},     // bottom-left corner
      {800, 600, 400, 300, 1000, -500},
      {800, 600, 800, 600, 1000 + 400, -500 + 300},
  };
  for (const Case& c : cases) {
    double projection[16], modelview[16];
    // The box runs to half the view's size each way from the centre, with near 1 and far 0 as the
    // game draws.
    OrthoMatrix(-c.w / 2, c.w / 2, -c.h / 2, c.h / 2, 1.0, 0.0, projection);
    // Moving the world by minus the camera's position puts the camera at the view's centre, so
    // view 0,0 lands half a view below and to the left of it.
    TranslateMatrix(-1000, 500, modelview);  // camera at (1000, -500)
    double x = 0, y = 0;
    ASSERT_TRUE(
        UnprojectViewPoint(modelview, projection, c.w, c.h, c.viewX, c.viewY, &x, &y));
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.viewX << "," << c.viewY);
    EXPECT_NEAR(x, c.worldX, 1e-6);
    EXPECT_NEAR(y, c.worldY, 1e-6);
  }
  // A singular view leaves the point where it was.
  double zero[16] = {}, modelview[16];
  TranslateMatrix(0, 0, modelview);
  double x = 3, y = 4;
  EXPECT_FALSE(UnprojectViewPoint(modelview, zero, 1024, 768, 10, 10, &x, &y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  ResetGameState(game);
}

}  // namespace

// Forward, next ship and fire are bound to Up, N and Enter. In the first frame the old W, full
// stop and space do nothing: no flags, no switch and the charge unchanged. In the second, steering
// reaches ship 0, the ship held before the switch, while the shot comes from ship 1.
TEST_F(CommandsTest, ReboundKeysActAndTheOldOnesNoLonger) {
  AddShips(2);
  game.players[0].playerShipIndex = 0;
  BindKey(game.settings.keyBindings, static_cast<int>(Action::Forward), "Up");
  BindKey(game.settings.keyBindings, static_cast<int>(Action::NextShip), "N");
  BindKey(game.settings.keyBindings, static_cast<int>(Action::Fire), "Enter");
  Frame({kW, platform::VkOemPeriod, platform::VkSpace});
  EXPECT_EQ(Commands(game.world.ships[0]), 0);
  EXPECT_EQ(game.players[0].playerShipIndex, 0);
  EXPECT_EQ(game.world.ships[0]->weapons[0].charge, 1000);
  Frame({platform::VkUp, 'N', platform::VkReturn});
  EXPECT_EQ(game.players[0].playerShipIndex, 1);
  EXPECT_EQ(Commands(game.world.ships[0]), 0b1000);
  EXPECT_LT(game.world.ships[1]->weapons[0].charge, 1000);  // fired from the ship switched to
}
