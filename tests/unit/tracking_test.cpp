/*
 * Tests TrackPlayerShip, the per-frame step that keeps player 0 tied to a ship in the shared
 * global game. It picks a ship for a shipless player, and it copies that ship's position, heading
 * and team into the player. It also drops the ship while spectating, turns the two cursor rings by
 * the frame factor and sets the particle divisor from the option. It runs the mission step only in
 * scenario mode. Ships come from Add in creation order, so a ship's index in game.world.ships
 * matches its order in each test.
 */
#include <gtest/gtest.h>

#include "app/reset.h"
#include "control/tracking.h"
#include "core/clock.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/player.h"
#include "core/settings.h"
#include "data/designs.h"
#include "sim/world.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

class TrackingTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(game); }
  void TearDown() override { ResetGameState(game); }

  // Every ship at its own place and heading, so a copied one shows.
  Ship* Add(int32_t team, int32_t state = Alive) {
    // n is the ship count before adding, so it equals the new ship's index. The third ship, for
    // example, gets n = 2, x = 21, y = -12 and heading -32.
    const float n = static_cast<float>(game.world.ships.size());
    return AddShip({.team = team, .state = state, .x = 10.0f * n + 1, .y = -5.0f * n - 2,
                    .heading = -30.0f - n});
  }
};

TEST_F(TrackingTest, ShiplessPlayerTakesTheLastLivingTeamZeroShip) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> ships;  // team, state
    bool chosen;
    int32_t index;
  } cases[] = {
      {"teams 0, 1, 0", {{0, Alive}, {1, Alive}, {0, Alive}}, true, 2},
      {"exploding passed over", {{0, Alive}, {0, Exploding}}, true, 0},
      {"destroyed passed over", {{0, Alive}, {0, Destroyed}, {1, Alive}}, true, 0},
      {"disabled can be chosen", {{0, Alive}, {0, Disabled}}, true, 1},
      {"no team-0 ship alive", {{1, Alive}, {0, Exploding}, {0, Destroyed}}, false, 7},
  };
  for (const Case& c : cases) {
    ResetGameState(game);
    for (auto [team, state] : c.ships) Add(team, state);
    // The preset index 7 and x 555 act as sentinels: if no ship is chosen they must come back
    // unchanged.
    game.players[0].playerHasShip = false;
    game.players[0].playerShipIndex = 7;
    game.players[0].playerX = 555;
    TrackPlayerShip(game);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(game.players[0].playerHasShip, c.chosen);
    EXPECT_EQ(game.players[0].playerShipIndex, c.index);
    if (c.chosen) {
      EXPECT_EQ(game.players[0].playerX, game.world.ships[c.index]->x);
      EXPECT_EQ(game.players[0].playerY, game.world.ships[c.index]->y);
      EXPECT_EQ(game.players[0].playerHeading, game.world.ships[c.index]->heading);
    } else {
      EXPECT_EQ(game.players[0].playerX, 555);  // kept
      // playerHeading is never preset, so 0 shows that no heading was copied either.
      EXPECT_EQ(game.players[0].playerHeading, 0);
    }
  }
}

TEST_F(TrackingTest, NoAutomaticChoiceWhileSpectatingOrInTheMission) {
  // Variant 0 sets only spectating and variant 1 sets only scenarioMode. A team-0 ship is
  // available in both, so either flag alone must block the choice.
  for (int variant = 0; variant < 2; ++variant) {
    ResetGameState(game);
    Add(0);
    game.players[0].playerHasShip = false;
    game.players[0].playerShipIndex = 3;
    game.players[0].spectating = variant == 0;
    game.settings.scenarioMode = variant == 1;
    TrackPlayerShip(game);
    SCOPED_TRACE(variant == 0 ? "spectating" : "mission");
    EXPECT_FALSE(game.players[0].playerHasShip);
    EXPECT_EQ(game.players[0].playerShipIndex, 3);
  }
}

TEST_F(TrackingTest, CopiesThePlayerShipEveryFrame) {
  Add(0);
  // The player's ship is the team-1 ship at index 1. This shows that tracking follows
  // playerShipIndex rather than team 0, and that it copies the team too. The second call proves
  // the values are re-read each frame.
  Ship* p = Add(1);
  game.players[0].playerShipIndex = 1;
  TrackPlayerShip(game);
  EXPECT_EQ(game.players[0].playerX, p->x);
  EXPECT_EQ(game.players[0].playerY, p->y);
  EXPECT_EQ(game.players[0].playerHeading, p->heading);
  EXPECT_EQ(game.players[0].playerTeam, 1);
  p->x = 400;
  p->heading = -200;
  TrackPlayerShip(game);
  EXPECT_EQ(game.players[0].playerX, 400);
  EXPECT_EQ(game.players[0].playerHeading, -200);
}

TEST_F(TrackingTest, SpectatingDropsTheShipInTheSameFrame) {
  Ship* p = Add(0);
  game.players[0].spectating = true;
  TrackPlayerShip(game);
  EXPECT_FALSE(game.players[0].playerHasShip);
  EXPECT_EQ(game.players[0].playerX, p->x);  // the copy of this frame still happened
  EXPECT_EQ(game.players[0].playerY, p->y);
  EXPECT_EQ(game.players[0].playerHeading, 0);
  // On the next frame the ship is already dropped, so moving it no longer changes the player's
  // copy.
  float lastX = game.players[0].playerX;
  p->x += 50;
  TrackPlayerShip(game);
  EXPECT_EQ(game.players[0].playerX, lastX);
}

TEST_F(TrackingTest, PlayerIndexPastTheEndIsNeverRead) {
  // Only index 0 exists, so playerShipIndex 1 is one past the end.
  Add(1);
  game.players[0].playerShipIndex = 1;  // the player's ship was the last one and is gone
  game.players[0].playerX = 12;
  TrackPlayerShip(game);
  EXPECT_EQ(game.players[0].playerX, 12);
}

TEST_F(TrackingTest, PointerRingsTurnBothWays) {
  game.clock.frameFactor = 1.0;
  for (int i = 0; i < 10; ++i) TrackPlayerShip(game);  // one second
  // Ten calls at frameFactor 1 give 11.01 degrees per call, with the two rings turning in opposite
  // directions. One call at 0.5 adds 5.505, reaching 115.605.
  EXPECT_NEAR(game.players[0].cursorRingAngleA, 110.1f, 1e-3);
  EXPECT_NEAR(game.players[0].cursorRingAngleB, -110.1f, 1e-3);
  game.clock.frameFactor = 0.5;
  TrackPlayerShip(game);
  EXPECT_NEAR(game.players[0].cursorRingAngleA, 115.605f, 1e-3);
}

TEST_F(TrackingTest, ParticleDivisorFollowsTheOption) {
  struct Case {
    int32_t level, divisor;
  } cases[] = {{0, 5}, {1, 1}, {2, 2}, {3, 3}};
  for (const Case& c : cases) {
    game.options.particleLevel = c.level;
    TrackPlayerShip(game);
    EXPECT_EQ(game.options.particleDivisor, c.divisor) << "level " << c.level;
  }
}

TEST_F(TrackingTest, RunsTheMissionStepOnlyInScenarioMode) {
  // Four designs are added so that design index 2, used by the start entry, exists.
  for (int i = 0; i < 4; ++i) AddShipDesign();
  MissionScript script;
  script.start.push_back({.count = 10, .design = 2});
  UseMission(game.mission, game.missionState, script, false);
  Add(0);
  game.clock.gameTime = 5;
  TrackPlayerShip(game);
  // Outside scenario mode the mission clock stays at 0 and none of the ten start ships appear.
  EXPECT_EQ(game.missionState.scenarioClock, 0);
  EXPECT_EQ(game.world.ships.size(), 1u);
  game.settings.scenarioMode = true;
  TrackPlayerShip(game);
  EXPECT_EQ(game.missionState.scenarioClock, 5);   // the mission started in this frame
  EXPECT_EQ(game.world.ships.size(), 11u);  // the mission's start
}

}  // namespace
