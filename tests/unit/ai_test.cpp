#include <cmath>
#include <gtest/gtest.h>

#include "app/reset.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/settings.h"
#include "data/designs.h"
#include "sim/ai.h"
#include "sim/world.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

class AiTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(game); }
  void TearDown() override { ResetGameState(game); }

  // A point `distance` away from (x, y) along `heading`.
  static void Along(float x, float y, float heading, float distance, float* ox, float* oy) {
    *ox = x + std::sin(-heading * kDegToRad) * distance;
    *oy = y + std::cos(heading * kDegToRad) * distance;
  }

  static bool NoCommands(const Ship* s) {
    return !s->cmdForward && !s->cmdBackward && !s->cmdTurnLeft && !s->cmdTurnRight;
  }
};

TEST_F(AiTest, IdleWithNoEnemyInReachAndThePlayerClose) {
  AddShip();  // the player's ship
  Ship* s = AddShip({.x = 300, .heading = -40});  // a wingman within 325
  s->turnRate = 3;
  s->cmdForward = 1;                   // left over from last frame
  AddShip({.team = 1, .x = 300 + 9000.5f});  // an enemy just beyond reach
  ShipAi(game, 1);
  EXPECT_EQ(s->aiMode, Idle);
  EXPECT_TRUE(NoCommands(s));
}

TEST_F(AiTest, EscortsAFarPlayerShipLeadingItByItsVelocity) {
  // The wingman points straight at the player's ship: only the lead (and the
  // look-ahead on its own turn) decides which way it turns.
  struct Case {
    float playerVy, turnRate;
    bool left, right;
  } cases[] = {
      {100, 0, true, false},   // player moving up: aim ahead of it, to the left
      {-100, 0, false, true},
      {0, 1, false, true},     // already turning left: ease off to the right
      {0, -1, true, false},
  };
  for (const Case& c : cases) {
    ResetGameState(game);
    Ship* p = AddShip({.x = 1000});
    p->vy = c.playerVy;
    Ship* s = AddShip({.heading = -90});
    s->turnRate = c.turnRate;
    ShipAi(game, 1);
    SCOPED_TRACE(testing::Message() << "vy " << c.playerVy << " turnRate " << c.turnRate);
    EXPECT_EQ(s->aiMode, Escorting);
    EXPECT_EQ(s->targetIndex, 0);
    EXPECT_EQ(s->cmdForward, 1);
    EXPECT_EQ(s->cmdTurnLeft, c.left ? 1 : 0);
    EXPECT_EQ(s->cmdTurnRight, c.right ? 1 : 0);
  }
}

TEST_F(AiTest, EscortAppliesToEveryTeam) {
  AddShip({.team = 1});  // the player's ship, on team 1 after a switch
  Ship* s = AddShip({.team = 1, .y = 400});  // no enemy anywhere
  ShipAi(game, 1);
  EXPECT_EQ(s->aiMode, Escorting);
}

TEST_F(AiTest, SearchReachAndScenarioWingmen) {
  struct Case {
    bool scenario;
    int32_t team;
    float distance;
    bool attacks;
  } cases[] = {
      {false, 0, 8999, true}, {false, 0, 9000, false}, {true, 0, 1399, true},
      {true, 0, 1400, false}, {true, 1, 8999, true},   {false, 1, 1400, true},
  };
  for (const Case& c : cases) {
    ResetGameState(game);
    game.settings.scenarioMode = c.scenario;
    game.players[0].spectating = true;  // the subject is the player's ship, flown by the AI
    game.players[0].playerShipIndex = 0;
    Ship* s = AddShip({.team = c.team});
    AddShip({.team = 1 - c.team, .x = c.distance});
    ShipAi(game, 0);
    SCOPED_TRACE(testing::Message() << "scenario " << c.scenario << " team " << c.team
                                    << " distance " << c.distance);
    EXPECT_EQ(s->aiMode, c.attacks ? Attacking : Idle);
    EXPECT_EQ(s->cmdForward, c.attacks ? 1 : 0);
  }
}

TEST_F(AiTest, ScenarioEscortHeadsForTheOriginNotThePlayer) {
  // Player far to the +x side; the origin lies to the -x side of the wingman,
  // which points almost at it.
  for (bool scenario : {false, true}) {
    ResetGameState(game);
    game.settings.scenarioMode = scenario;
    AddShip({.x = 3000});
    Ship* s = AddShip({.x = 1000, .heading = -265});
    ShipAi(game, 1);
    SCOPED_TRACE(scenario ? "scenario" : "free play");
    EXPECT_EQ(s->aiMode, Escorting);
    EXPECT_EQ(s->cmdForward, 1);
    // Origin at -270: turn right; player at -90: 175 degrees to the left.
    EXPECT_EQ(s->cmdTurnRight, scenario ? 1 : 0);
    EXPECT_EQ(s->cmdTurnLeft, scenario ? 0 : 1);
  }
}

TEST_F(AiTest, NearestLivingEnemyWinsTiesToTheFirst) {
  struct Other {
    int32_t team;
    float distance;
    int32_t state;
  };
  struct Case {
    const char* name;
    std::vector<Other> others;  // ships 1.. around the subject at index 0
    int32_t target;             // -1: nothing to attack
  } cases[] = {
      {"nearest", {{1, 500, Alive}, {1, 300, Alive}, {1, 400, Alive}}, 2},
      {"friends ignored", {{0, 100, Alive}, {1, 700, Alive}}, 2},
      {"wrecks ignored", {{1, 100, Exploding}, {1, 150, Destroyed}, {1, 800, Alive}}, 3},
      {"disabled is a target", {{1, 800, Alive}, {1, 200, Disabled}}, 2},
      {"only wrecks", {{1, 100, Destroyed}}, -1},
  };
  for (const Case& c : cases) {
    ResetGameState(game);
    game.players[0].spectating = true;
    game.players[0].playerShipIndex = 0;
    Ship* s = AddShip();
    s->targetIndex = 77;
    float angle = 0;
    for (const Other& o : c.others) {
      float x, y;
      Along(0, 0, angle, o.distance, &x, &y);
      angle -= 50;  // spread out, so the distances stay as set here
      AddShip({.team = o.team, .state = o.state, .x = x, .y = y});
    }
    ShipAi(game, 0);
    SCOPED_TRACE(c.name);
    if (c.target < 0) {
      EXPECT_EQ(s->aiMode, Idle);
      EXPECT_EQ(s->targetIndex, 77);  // kept when nothing new is found
    } else {
      EXPECT_EQ(s->aiMode, Attacking);
      EXPECT_EQ(s->targetIndex, c.target);
    }
  }
}

TEST_F(AiTest, TieGoesToTheFirstInTheList) {
  game.players[0].spectating = true;
  game.players[0].playerShipIndex = 0;
  AddShip();
  AddShip({.team = 1, .x = 300});
  AddShip({.team = 1, .x = -300});
  AddShip({.team = 1, .y = 300});
  ShipAi(game, 0);
  EXPECT_EQ(game.world.ships[0]->targetIndex, 1);
}

TEST_F(AiTest, TurnsTheShorterWayAcrossTheSeam) {
  struct Case {
    float heading, desired;
    bool left;
  } cases[] = {
      {-10, -350.5f, true},    // 340 degrees down is 20 up, through 0/-360
      {-350, -9.5f, false},    // and the mirror image
      {-10, -170.5f, false},   // 160 down: plain right turn
      {-350, -190.5f, true},   // 159 up: plain left turn
      {-90, -270.5f, false},   // gap 180 (whole degrees): still the direct way
      {-90, -271.5f, true},    // gap 181: the other way round
      {-271, -90.5f, true},
      {-272, -90.5f, false},   // gap 181 upwards: turn right
  };
  for (const Case& c : cases) {
    ResetGameState(game);
    AddShip();  // the player's ship, close by: no escort
    Ship* s = AddShip({.x = 100, .heading = c.heading});
    float x, y;
    Along(s->x, s->y, c.desired, 2000, &x, &y);
    AddShip({.team = 1, .x = x, .y = y});
    ShipAi(game, 1);
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " desired " << c.desired);
    ASSERT_EQ(s->aiMode, Attacking);
    EXPECT_EQ(s->cmdTurnLeft, c.left ? 1 : 0);
    EXPECT_EQ(s->cmdTurnRight, c.left ? 0 : 1);
  }
}

TEST_F(AiTest, AvoidanceOnlySetsFlags) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> neighbours;  // positions around a ship at (0, 0), heading 0
    bool clear, left, right;
  } cases[] = {
      {"neighbour on the right: swerve left", {{10, 0}}, false, true, false},
      {"neighbour on the left: swerve right", {{-10, 0}}, false, false, true},
      {"one each side: both flags", {{10, 0}, {-10, 0}}, false, true, true},
      {"exactly on top: not avoided", {{0, 0}}, true, false, false},
      {"at 50: not avoided", {{50, 0}}, true, false, false},
      {"just inside 50", {{49.9f, 0}}, false, true, false},
  };
  for (const Case& c : cases) {
    ResetGameState(game);
    Ship* s = AddShip();
    for (auto [x, y] : c.neighbours) AddShip({.team = 1, .state = Destroyed, .x = x, .y = y});  // any state counts
    s->cmdForward = 1;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AiAvoid(game, 0), c.clear);
    EXPECT_EQ(s->cmdTurnLeft, c.left ? 1 : 0);
    EXPECT_EQ(s->cmdTurnRight, c.right ? 1 : 0);
    EXPECT_EQ(s->cmdForward, 1);
    EXPECT_EQ(s->cmdBackward, 0);
  }
}

TEST_F(AiTest, AvoidanceNeverClearsAFlag) {
  Ship* s = AddShip();
  AddShip({.x = 10});  // a friend counts too
  s->cmdTurnRight = 1;
  EXPECT_FALSE(AiAvoid(game, 0));
  EXPECT_EQ(s->cmdTurnLeft, 1);
  EXPECT_EQ(s->cmdTurnRight, 1);
}

TEST_F(AiTest, AvoidingReplacesTheTurnTowardsTheTarget) {
  AddShip();  // the player's ship
  Ship* s = AddShip({.x = 100});  // points up
  AddShip({.team = 1, .x = 100 - 2000});  // target to the left
  AddShip({.x = 90});  // friend close on the left: swerve right
  ShipAi(game, 1);
  EXPECT_EQ(s->aiMode, Attacking);
  EXPECT_EQ(s->cmdTurnRight, 1);
  EXPECT_EQ(s->cmdTurnLeft, 0);
  EXPECT_EQ(s->cmdForward, 1);
}

class AiFireTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    AddWeaponDesign({.maxCharge = 1000, .shotCost = 1, .range = 500});
    game.clock.gameTime = 10;
    game.players[0].spectating = true;  // the shooter is the player's ship, flown by the AI
    game.players[0].playerShipIndex = 0;
  }
  void Arm(Ship* s, int32_t group, float fireAngle) {
    WeaponSlot& w = s->weapons.emplace_back();
    w.group = group;
    w.fireAngle = fireAngle;
    w.charge = 1000;
  }
};

TEST_F(AiFireTest, FiresOnlyStrictlyInsideRangeAndWithinTheCone) {
  struct Case {
    float distance, offset;  // target bearing relative to the heading, degrees
    float fireAngle;
    bool fires;
  } cases[] = {
      {499, 0, 0, true},   {500, 0, 0, false}, {400, 14.5f, 0, true}, {400, -14.5f, 0, true},
      {400, 15.5f, 0, false}, {400, -15.5f, 0, false}, {400, 40, 30, true}, {400, 0, 30, false},
  };
  for (const Case& c : cases) {
    ResetGameState(game);
    SetUp();
    Ship* s = AddShip({.heading = -90});
    Arm(s, 0, c.fireAngle);
    float x, y;
    Along(0, 0, -90 + c.offset, c.distance, &x, &y);
    AddShip({.team = 1, .x = x, .y = y});
    ShipAi(game, 0);
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << " offset " << c.offset
                                    << " fireAngle " << c.fireAngle);
    ASSERT_EQ(s->aiMode, Attacking);
    EXPECT_EQ(game.world.blasts.size(), c.fires ? 1u : 0u);
  }
}

TEST_F(AiFireTest, ConeDoesNotWrapAtTheSeam) {
  // Target straight up reads -360; a ship heading -5 is 5 degrees off it but
  // its cone [-20, 10] does not reach -360. Heading -355 does.
  for (float heading : {-5.0f, -355.0f}) {
    ResetGameState(game);
    SetUp();
    Ship* s = AddShip({.heading = heading});
    Arm(s, 0, 0);
    AddShip({.team = 1, .y = 300});
    ShipAi(game, 0);
    SCOPED_TRACE(heading);
    EXPECT_EQ(game.world.blasts.size(), heading == -355.0f ? 1u : 0u);
  }
}

TEST_F(AiFireTest, FiresOncePerQualifyingWeapon) {
  // Two groups: each qualifying weapon pulls the trigger once, so both
  // groups fire in turn within the frame.
  Ship* s = AddShip({.heading = -90});
  s->weaponGroupCount = 2;
  Arm(s, 0, 0);
  Arm(s, 1, 0);
  AddShip({.team = 1, .x = 300});
  ShipAi(game, 0);
  EXPECT_EQ(game.world.blasts.size(), 2u);

  ResetGameState(game);
  SetUp();
  s = AddShip({.heading = -90});
  s->weaponGroupCount = 2;
  Arm(s, 0, 0);
  Arm(s, 1, 90);  // points away: only one trigger pull
  AddShip({.team = 1, .x = 300});
  ShipAi(game, 0);
  EXPECT_EQ(game.world.blasts.size(), 1u);
}

TEST_F(AiFireTest, NoFireWhileOnlyEscorting) {
  game.players[0].playerShipIndex = 1;
  game.players[0].spectating = false;
  Ship* s = AddShip({.heading = -90});
  Arm(s, 0, 0);
  AddShip({.x = 400});  // the player's ship, dead ahead and in range, far enough to escort
  ShipAi(game, 0);
  EXPECT_EQ(s->aiMode, Escorting);
  EXPECT_TRUE(game.world.blasts.empty());
}

TEST_F(AiTest, WhoIsFlownByTheAi) {
  struct Case {
    const char* name;
    int32_t state;
    bool isPlayer, spectate, steered;
  } cases[] = {
      {"computer ship", Alive, false, false, true},
      {"disabled computer ship", Disabled, false, false, false},
      {"player's ship", Alive, true, false, false},
      {"player's ship while spectating", Alive, true, true, true},
      {"disabled player's ship while spectating", Disabled, true, true, false},
  };
  for (const Case& c : cases) {
    ResetGameState(game);
    AddShip({.x = 5000});  // the player's ship unless the subject is
    Ship* s = AddShip({.state = c.state});
    AddShip({.team = 1, .x = 1000});
    s->aiMode = 0;
    game.players[0].playerShipIndex = c.isPlayer ? 1 : 0;
    game.players[0].spectating = c.spectate;
    ShipAi(game, 1);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s->aiMode, c.steered ? Attacking : 0);
    EXPECT_EQ(s->cmdForward, c.steered ? 1 : 0);
    EXPECT_EQ(s->cmdTurnRight, c.steered ? 1 : 0);
  }
}

TEST_F(AiTest, PlayerIndexPastTheEndSkipsTheEscort) {
  // The player's ship was the last one and has been removed.
  Ship* s = AddShip();
  game.players[0].playerShipIndex = 1;
  ShipAi(game, 0);
  EXPECT_EQ(s->aiMode, Idle);
  EXPECT_TRUE(NoCommands(s));

  AddShip({.team = 1, .x = 2000});
  game.players[0].playerShipIndex = 2;
  ShipAi(game, 0);
  EXPECT_EQ(s->aiMode, Attacking);
  EXPECT_EQ(s->targetIndex, 1);
}

}  // namespace
