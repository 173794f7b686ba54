/*
 * Checks the per-frame ship update. It covers thrust and drag from mounted engines, heading wrap,
 * thrust glow and exhaust puffs, damage stages and the fires they light, and particles attached to
 * a ship. It also covers the Alive, Disabled and Destroyed states with their explosions, shock
 * wave and removal, handing the player to another ship, and the pointer-over-ship flag. Ships,
 * designs and engines are built into the shared game with the world_builders helpers; UpdateShip
 * runs one ship and UpdateShips the whole list, removals included. Random draws are compared with
 * ReferenceRandom from the same seed, which pins how many numbers each step takes and in what
 * order.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/reset.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/designs.h"
#include "platform/sound.h"
#include "sim/ship_update.h"
#include "sim/world.h"
#include "tests/unit/frame_events.h"
#include "tests/unit/reference_random.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

// An engine design and the health of the slot it sits in.
struct MountedEngine {
  float thrust, turnThrust;
  int32_t drag, turnDrag;
  float health;
};

class ShipUpdateTest : public ::testing::Test {
 protected:
  // Frame factor 1 makes one frame's move equal the velocity. Game time 10 puts a start or puff
  // time of 0 well in the past.
  void SetUp() override {
    ResetGameState(game);
    ClearFrameEvents(game.frameEvents);
    SeedRandom(game.random, 1);
    game.clock.frameFactor = 1.0;
    game.clock.gameTime = 10.0;
    // Far from every test ship, so the pointer test stays quiet.
    game.players[0].mouseWorldX = game.players[0].mouseWorldY = 100000.0;
  }
  void TearDown() override {
    ResetGameState(game);
    ClearFrameEvents(game.frameEvents);
  }

  // Returns the new slot, which stays where it is until another is added.
  static EngineSlot& AddEngine(Ship* s, int32_t design, float health = 100.0f) {
    EngineSlot& e = s->engines.emplace_back();
    e.designIndex = design;
    e.health = health;
    return e;
  }
  // A puff that keeps a burning ship (or a wreck) from exploding or being
  // removed: nothing in the ship update ages puffs.
  static void AddSmoke(Ship* s) {
    Puff& p = s->smokePuffs.emplace_back();
    p.fireKind = SmallFire;
    p.lifetime = 100;
    // Born now with lifetime 100, the puff outlives every frame a test runs.
    p.birthTime = static_cast<float>(game.clock.gameTime);
  }
  static size_t CountSound(const std::string& path) {
    size_t n = 0;
    // Counts how often the path was queued, so a repeated explosion sound would show.
    for (const auto& played : QueuedSounds()) n += played == path;
    return n;
  }
};

// ---------------------------------------------------------------- engines

struct ThrustCase {
  const char* name;
  std::vector<MountedEngine> engines;
  float heading;
  bool forward, backward, left, right;
  double factor;
  float startVy, startTurn;
  float expectVx, expectVy, expectTurn;
};

TEST_F(ShipUpdateTest, ThrustSumsEnginesAndDragComesFromTheLastEngine) {
  // Each velocity is thrust x health / 100 / mass x frame factor, less that value over drag x
  // frame factor. For example, drag 5 gives 3 - 3/5 = 2.4. Half health gives 1 - 1/4 = 0.75, and a
  // turn of 2 - 2/4 = 1.5. Reverse gives -(3 - 0.3) = -2.7. With no engines both divisors are 3,
  // so 3 falls to 2. Factor 0.5 gives 1.5 - 1.5/8 x 0.5 = 1.40625.
  const ThrustCase cases[] = {
      // Thrusts 10 + 20 over mass 10 give 3; drag 8 (the last engine) leaves 3 - 3/8.
      {"drag 5 then 8 uses 8", {{10, 0, 5, 5, 100}, {20, 0, 8, 8, 100}}, 0, true, false, false,
       false, 1.0, 0, 0, 0, 2.625f, 0},
      {"drag 8 then 5 uses 5", {{20, 0, 8, 8, 100}, {10, 0, 5, 5, 100}}, 0, true, false, false,
       false, 1.0, 0, 0, 0, 2.4f, 0},
      // Half health: thrust 20 -> 10, turn thrust 40 -> 20, over mass 10.
      {"health 50 gives half", {{20, 40, 4, 4, 50}}, 0, true, false, true, false, 1.0, 0, 0, 0,
       0.75f, 1.5f},
      {"turn right", {{0, 20, 4, 4, 100}}, 0, false, false, false, true, 1.0, 0, 0, 0, 0, -1.5f},
      {"reverse is as strong as forward", {{30, 0, 10, 10, 100}}, 0, false, true, false, false,
       1.0, 0, 0, 0, -2.7f, 0},
      {"forward and reverse cancel", {{30, 0, 10, 10, 100}}, 0, true, true, false, false, 1.0, 0,
       0, 0, 0, 0},
      {"heading -90 points along +x", {{20, 0, 8, 8, 100}, {10, 0, 8, 8, 100}}, -90, true, false,
       false, false, 1.0, 0, 0, 2.625f, 0, 0},
      {"no engines: divisors 3", {}, 0, true, false, false, false, 1.0, 3, 3, 0, 2, 2},
      {"drag 0 counts as 1", {{0, 0, 0, 0, 100}}, 0, false, false, false, false, 1.0, 3, 3, 0, 0,
       0},
      {"frame factor scales thrust and drag", {{30, 0, 8, 8, 100}}, 0, true, false, false, false,
       0.5, 0, 0, 0, 1.40625f, 0},
  };
  for (const ThrustCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState(game);
    // Every case resets, so the pointer must be moved away again.
    game.players[0].mouseWorldX = game.players[0].mouseWorldY = 100000.0;
    game.clock.frameFactor = c.factor;
    int32_t design = AddShipDesign({.mass = 10, .hull = 100});
    // After the reset this ship is index 0, the index UpdateShip is given.
    Ship* s = AddShip({.design = design, .hull = 100});
    AddSmoke(s);
    for (const MountedEngine& e : c.engines) {
      AddEngine(s, AddEngineDesign({.thrust = e.thrust, .turnThrust = e.turnThrust, .drag = e.drag,
                                    .turnDrag = e.turnDrag}),
                e.health);
    }
    s->heading = c.heading;
    s->vy = c.startVy;
    s->turnRate = c.startTurn;
    s->cmdForward = c.forward;
    s->cmdBackward = c.backward;
    s->cmdTurnLeft = c.left;
    s->cmdTurnRight = c.right;

    UpdateShip(game, 0);

    EXPECT_NEAR(s->vx, c.expectVx, 1e-5);
    EXPECT_NEAR(s->vy, c.expectVy, 1e-5);
    EXPECT_NEAR(s->turnRate, c.expectTurn, 1e-5);
    // Integration uses the velocity after thrust and drag.
    EXPECT_NEAR(s->x, c.expectVx * c.factor, 1e-5);
    EXPECT_NEAR(s->y, c.expectVy * c.factor, 1e-5);
    EXPECT_NEAR(s->heading, c.heading + c.expectTurn * c.factor, 1e-4);
    // The orders are cleared once the frame has used them.
    EXPECT_FALSE(s->cmdForward || s->cmdBackward || s->cmdTurnLeft || s->cmdTurnRight);
  }
}

TEST_F(ShipUpdateTest, EngineOrShipWithoutADesignAddsNoThrust) {
  // An engine whose design index lies outside the list is passed over,
  // drag included: the other engine's thrust and drag remain.
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  Ship* s = AddShip({.design = design, .hull = 100});
  AddSmoke(s);
  AddEngine(s, AddEngineDesign({.thrust = 30, .drag = 10, .turnDrag = 10}));
  AddEngine(s, 7);
  AddEngine(s, -1);
  s->cmdForward = 1;
  UpdateShip(game, 0);
  // Only the valid engine counts: 30 / 10 = 3, less 3 / 10.
  EXPECT_NEAR(s->vy, 3 - 0.3f, 1e-5);

  // A ship whose own design is unknown flies as one without engines.
  Ship* orphan = AddShip({.design = 42, .hull = 100});
  AddSmoke(orphan);
  AddEngine(orphan, 0);
  orphan->vy = 3;
  orphan->cmdForward = 1;
  UpdateShip(game, 1);
  // With no engines, 3 loses 3 / 3 under the default divisor, and the unknown ship design leaves
  // the ship Alive.
  EXPECT_NEAR(orphan->vy, 2.0f, 1e-5);
  EXPECT_EQ(orphan->state, Alive);
}

TEST_F(ShipUpdateTest, DisabledShipKeepsItsMotionAndOrders) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  // Disabled with hull 15, the ship gets no thrust and no drag, only integration.
  Ship* s = AddShip({.design = design, .state = Disabled, .x = 5, .y = 5, .hull = 15});
  AddSmoke(s);
  AddEngine(s, AddEngineDesign({.thrust = 30, .turnThrust = 30, .drag = 2, .turnDrag = 2}));
  s->vx = 2;
  s->vy = -1;
  s->turnRate = 4;
  s->thrustGlow = 0.5f;
  s->cmdForward = s->cmdTurnLeft = 1;
  game.clock.frameFactor = 2.0;
  UpdateShip(game, 0);
  EXPECT_FLOAT_EQ(s->vx, 2);
  EXPECT_FLOAT_EQ(s->vy, -1);
  EXPECT_FLOAT_EQ(s->turnRate, 4);
  // Frame factor 2 moves by twice the velocity: 5 + 2 x 2 = 9, 5 - 1 x 2 = 3, and heading 4 x 2 =
  // 8.
  EXPECT_FLOAT_EQ(s->x, 9);
  EXPECT_FLOAT_EQ(s->y, 3);
  EXPECT_FLOAT_EQ(s->heading, 8);  // wrapped at the start of the next frame
  EXPECT_EQ(s->cmdForward, 1);
  EXPECT_EQ(s->cmdTurnLeft, 1);
  // The glow falls to zero, since a disabled ship does not thrust even though its orders are kept.
  EXPECT_FLOAT_EQ(s->thrustGlow, 0);
  EXPECT_EQ(s->state, Disabled);
}

TEST_F(ShipUpdateTest, HeadingWrapsOneTurnBeforeMoving) {
  const struct {
    float start, turn, expect;
  } cases[] = {
      {8, 0, -352}, {-370, 0, -10}, {-800, 0, -440}, {0, 0, 0}, {-360, 0, -360}, {5, -10, -355},
  };
  // The wrap is one turn at most. Above 0 it subtracts 360 (8 becomes -352), and below -360 it
  // adds 360 (-370 becomes -10, while -800 only becomes -440). Headings of 0 and -360 stay as they
  // are.
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  for (const auto& c : cases) {
    Ship* s = AddShip({.design = design, .team = 1, .hull = 100});
    AddSmoke(s);
    s->heading = c.start;
    s->turnRate = c.turn;
    // No engines: turn drag 3 takes a third off before the turn is applied.
    UpdateShip(game, static_cast<int32_t>(game.world.ships.size() - 1));
    // Turn drag 3 leaves two thirds of the turn rate, applied after the wrap: 5 wraps to -355,
    // then -10 + 10/3 gives -361.67.
    EXPECT_NEAR(s->heading, c.expect + (c.turn - c.turn / 3), 1e-4) << "start " << c.start;
  }
}

// ------------------------------------------------------------ exhaust, glow

TEST_F(ShipUpdateTest, GlowGrowsWhileThrustingAndDropsWhenNot) {
  const struct {
    float glow;
    bool thrust;
    double factor;
    float expect;
  } cases[] = {
      {0, true, 1, 0.1f}, {0.5f, true, 2, 0.7f}, {0.95f, true, 1, 1.0f}, {0.7f, false, 1, 0},
  };
  // Particles off, so the glow test spawns no exhaust.
  game.options.particleLevel = 0;
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  // Glow rises 0.1 per frame times the frame factor, capped at 1: 0.5 at factor 2 gives 0.7, and
  // 0.95 stops at 1.0. Without thrust it drops straight to 0.
  for (const auto& c : cases) {
    Ship* s = AddShip({.design = design, .hull = 100});
    AddSmoke(s);
    s->thrustGlow = c.glow;
    s->cmdForward = c.thrust;
    game.clock.frameFactor = c.factor;
    UpdateShip(game, static_cast<int32_t>(game.world.ships.size() - 1));
    EXPECT_NEAR(s->thrustGlow, c.expect, 1e-6);
    // thrusting is cleared again by the end of the update.
    EXPECT_EQ(s->thrusting, 0);
  }
}

TEST_F(ShipUpdateTest, ExhaustPuffAtTheEngineMountWithOneJitter) {
  game.options.particleLevel = 2;
  int32_t engine = AddEngineDesign({.drag = 3, .turnDrag = 3});
  game.catalogue.engineDesigns[engine]->exhaustInterval = 0.1f;  // puffs every 0.2 s at level 2
  game.catalogue.engineDesigns[engine]->exhaustLifetime = 2.0f;
  game.catalogue.engineDesigns[engine]->exhaustWidth = 6;
  game.catalogue.engineDesigns[engine]->exhaustHeight = 9;
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  Ship* s = AddShip({.design = design, .x = 100, .y = 50, .hull = 100});
  EngineSlot& slot = AddEngine(s, engine);
  slot.mountAngle = 90;  // heading 0 - 90: the mount lies along +x
  slot.mountDistance = 10;
  s->thrustGlow = 0.5f;

  // 0.15 s since the last puff is inside the 0.2 s gap, so nothing spawns; 0.25 s is past it.
  slot.lastPuffTime = static_cast<float>(game.clock.gameTime - 0.15);
  SpawnExhaust(game, 0);
  EXPECT_TRUE(s->exhaustPuffs.empty());

  slot.lastPuffTime = static_cast<float>(game.clock.gameTime - 0.25);
  ReferenceRandom seven{7};
  const int32_t r1 = seven.Next();
  seven.Take(2);  // the jitter pair's second draw and the direction
  const int32_t after = seven.Next();
  SeedRandom(game.random, 7);
  SpawnExhaust(game, 0);
  ASSERT_EQ(s->exhaustPuffs.size(), 1u);
  const Puff& p = s->exhaustPuffs[0];
  EXPECT_EQ(p.engineDesign, engine);
  EXPECT_FLOAT_EQ(p.width, 6);
  EXPECT_FLOAT_EQ(p.height, 9);
  EXPECT_FLOAT_EQ(p.growth, 0);
  // Seed 7 draws 61, 17422, 15215: one jitter of 61 * 9e-6 - 17422 * 9e-6
  // on both axes, then the third draw as the direction.
  EXPECT_FLOAT_EQ(p.direction, -15215.0f);
  // The mount lies 10 units along +x. The jitter is (61 - 17422) x 9e-6 = -0.15625, so x is 100 +
  // 10 - 0.15625 = 109.84375 and y is 50 - 0.15625.
  EXPECT_NEAR(p.x, 109.843751, 1e-4);
  EXPECT_NEAR(p.y, 49.843751, 1e-4);
  // The puff's lifetime is the design's 2 s scaled by glow 0.5.
  EXPECT_FLOAT_EQ(p.lifetime, 1.0f);
  EXPECT_FLOAT_EQ(p.birthTime, static_cast<float>(game.clock.gameTime));
  EXPECT_FLOAT_EQ(slot.lastPuffTime, static_cast<float>(game.clock.gameTime));
  // The next draw is seed 7's fourth, so the puff took exactly three.
  EXPECT_EQ(Random(game.random), after);

  // Particles off: no exhaust and no draws.
  game.options.particleLevel = 0;
  slot.lastPuffTime = 0;
  SeedRandom(game.random, 7);
  SpawnExhaust(game, 0);
  EXPECT_EQ(s->exhaustPuffs.size(), 1u);
  // The next draw is still seed 7's first, so nothing was drawn.
  EXPECT_EQ(Random(game.random), r1);
}

TEST_F(ShipUpdateTest, ThrustingShipPuffsWithTheGlowOfTheFrameBefore) {
  int32_t engine = AddEngineDesign({.thrust = 10, .drag = 3, .turnDrag = 3});
  game.catalogue.engineDesigns[engine]->exhaustLifetime = 4.0f;
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  Ship* s = AddShip({.design = design, .hull = 100});
  AddSmoke(s);
  AddEngine(s, engine);
  // A slot with an unknown design adds nothing, so only one puff appears.
  AddEngine(s, 99);  // unknown design: no puff
  s->thrustGlow = 0.25f;
  s->cmdForward = 1;
  UpdateShip(game, 0);
  ASSERT_EQ(s->exhaustPuffs.size(), 1u);
  // The exhaust lifetime of 4 times the earlier glow of 0.25 gives 1.0, and the glow then rises by
  // 0.1 to 0.35.
  EXPECT_FLOAT_EQ(s->exhaustPuffs[0].lifetime, 1.0f);
  EXPECT_NEAR(s->thrustGlow, 0.35f, 1e-6);
}

// ---------------------------------------------------------- damage stages

TEST_F(ShipUpdateTest, DamageStageThresholdsUseIntegerDivision) {
  const struct {
    const char* name;
    int32_t designHull, stages;
    float hull;
    int frames;
    int32_t expect;
  } cases[] = {
      {"80 is the first threshold", 100, 3, 79, 1, 1},
      {"hull at the threshold passes nothing", 100, 3, 80, 3, 0},
      {"one stage per frame", 100, 3, 39, 1, 1},
      {"80, 60, 40 over three frames", 100, 3, 39, 3, 3},
      {"no stage beyond the design's count", 100, 3, 21, 6, 3},
      {"40 is not above 40", 100, 3, 40, 5, 2},
      // 100 / 6 = 16: thresholds 84, 68, 52, 36 (not 83.3, 66.7, 50, 33.3).
      {"integer step of 16", 100, 4, 67, 4, 2},
      {"no stages", 100, 0, 30, 3, 0},
      {"negative stage count -1", 100, -1, 30, 3, 0},
      {"negative stage count -2", 100, -2, 30, 3, 0},
      {"negative stage count -5", 100, -5, 30, 3, 0},
  };
  // Particles off, so a passed stage lights no fire.
  game.options.particleLevel = 0;
  // The thresholds step down from the design hull by design hull / (stages + 2), in integer
  // division: 100 / 5 = 20 gives 80, 60, 40 for three stages. A stage passes only when the hull is
  // below its threshold, and at most one passes per frame, so hull 39 needs three frames to reach
  // stage 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState(game);
    game.options.particleLevel = 0;
    game.players[0].mouseWorldX = game.players[0].mouseWorldY = 100000.0;
    int32_t design = AddShipDesign({.mass = 10, .hull = c.designHull, .damageStages = c.stages});
    Ship* s = AddShip({.design = design, .hull = c.hull});
    // In every case the hull is above 20, which keeps the ship Alive through the frames.
    for (int f = 0; f < c.frames; ++f) UpdateShip(game, 0);
    EXPECT_EQ(s->damageStage, c.expect);
    EXPECT_TRUE(s->fires.empty());
    EXPECT_EQ(s->state, Alive);
  }
}

TEST_F(ShipUpdateTest, ShipWithoutADesignPassesNoStage) {
  // No designs exist, so design 3 is unknown and no threshold applies.
  Ship* s = AddShip({.design = 3, .hull = 25});
  UpdateShip(game, 0);
  EXPECT_EQ(s->damageStage, 0);
}

TEST_F(ShipUpdateTest, PassedStageLightsAFireOnTwoDraws) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100, .damageStages = 3});
  bool sawFire = false, sawNone = false;
  for (uint32_t n = 1; n <= 12; ++n) {
    // Twelve spread seeds, enough here to see both outcomes of the draw pair.
    const uint32_t seed = n * 2654435761u;
    ReferenceRandom ref{seed};
    const int32_t a = ref.Next();
    const int32_t b = ref.Next();
    const int32_t third = ref.Next();
    game.world = World{};
    // Hull 70 is below the first threshold of 80, so exactly one stage passes.
    Ship* s = AddShip({.design = design, .hull = 70});
    SeedRandom(game.random, seed);
    UpdateShip(game, 0);
    EXPECT_EQ(s->damageStage, 1);
    // A fire is lit when the first draw less the second is positive.
    if (a - b > 0) {
      sawFire = true;
      EXPECT_EQ(s->fires.size(), 1u) << "seed " << seed;
    } else {
      sawNone = true;
      EXPECT_TRUE(s->fires.empty()) << "seed " << seed;
      EXPECT_EQ(Random(game.random), third) << "exactly two draws";
    }
  }
  EXPECT_TRUE(sawFire && sawNone);

  // No stage passed: no draws at all.
  game.world = World{};
  AddShip({.design = design, .hull = 90});
  // Hull 90 passes no threshold, so the next draw is still seed 3's first.
  const int32_t first = ReferenceRandom{3}.Next();
  SeedRandom(game.random, 3);
  UpdateShip(game, 0);
  EXPECT_EQ(Random(game.random), first);
}

// -------------------------------------------------------------------- fires

// Seed 106 draws 384, 170, 14296, 30012, 20856, 2046, 10605: a positive first
// difference, a small fire. Seed 1 draws 41, 18467, 6334, 26500, 19169,
// 15724, 11478, 29358: a large fire, which draws one number more (its puff
// lifetime's extra part, drawn before the lifetime).
struct FireStart {
  uint32_t seed;
  FireKind kind;
  float puffInterval, lifetime, angle, puffLifetime, puffGrowth;
  // The draw Random gives after StartFire; it shows how many draws the fire took.
  int32_t nextDraw;
};

TEST_F(ShipUpdateTest, StartFireDrawsInItsOrderForBothSizes) {
  // Distance is always 18 and start time is the current game time. The large fire's nextDraw sits
  // one draw further along than the small fire's.
  const FireStart cases[] = {
      // 10 + 14296 x 0.0002, -30012, 0.1 + 20856e-5, 2 + 2046 x 2e-5
      {106, SmallFire, 0.03f, 12.8592f, -30012, 0.30856f, 2.04092f, 10605},
      // 6 + 26500 x 0.0002, -19169, 1.1 + 6334 x 2e-5 + 15724e-5, 3 + 11478 x 2e-5
      {1, LargeFire, 0.1f, 11.3f, -19169, 1.38392f, 3.22956f, 29358},
  };
  for (const FireStart& c : cases) {
    SCOPED_TRACE(c.seed);
    ResetGameState(game);
    game.options.particleLevel = 2;
    game.clock.gameTime = 12.5;
    int32_t design = AddShipDesign({.mass = 10, .hull = 100, .damageStages = 3});
    // A second ship makes StartFire act on index 1 rather than on the first ship in the list.
    AddShip({.design = design, .hull = 100});
    Ship* s = AddShip({.design = design, .hull = 100});
    SeedRandom(game.random, c.seed);
    StartFire(game, 1);
    ASSERT_EQ(s->fires.size(), 1u);
    const DamageFire& f = s->fires[0];
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_FLOAT_EQ(f.startTime, 12.5f);
    EXPECT_FLOAT_EQ(f.distance, 18.0f);
    EXPECT_FLOAT_EQ(f.lastPuffTime, 0);
    EXPECT_FLOAT_EQ(f.puffInterval, c.puffInterval);
    EXPECT_FLOAT_EQ(f.lifetime, c.lifetime);
    EXPECT_FLOAT_EQ(f.angle, c.angle);
    EXPECT_FLOAT_EQ(f.puffLifetime, c.puffLifetime);
    EXPECT_FLOAT_EQ(f.puffGrowth, c.puffGrowth);
    EXPECT_EQ(Random(game.random), c.nextDraw);
  }
}

TEST_F(ShipUpdateTest, FiresSmokeAtTheirSpotAndGoOut) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100, .damageStages = 3});
  Ship* s = AddShip({.design = design, .x = 100, .y = 50, .hull = 60});
  auto addFire = [&](float startTime, float lifetime) {
    DamageFire& f = s->fires.emplace_back();
    f.kind = LargeFire;
    f.angle = -90;  // heading 0 + -90: the spot lies along +x
    f.startTime = startTime;
    f.lifetime = lifetime;
    f.puffInterval = 0.05f;
    f.puffLifetime = 1.5f;
    f.puffGrowth = 3.0f;
  };
  // Start 0 plus lifetime 10 ends at game time 10, so the first fire is dropped and the second
  // moves to the front.
  addFire(0, 10);  // burnt out at gameTime 10
  addFire(5, 10);

  SeedRandom(game.random, 9);
  UpdateFires(game, 0);
  ASSERT_EQ(s->fires.size(), 1u);
  const DamageFire& live = s->fires[0];  // the later one, moved up
  EXPECT_FLOAT_EQ(live.startTime, 5);
  ASSERT_EQ(s->smokePuffs.size(), 1u);
  const Puff& p = s->smokePuffs[0];
  EXPECT_EQ(p.fireKind, LargeFire);
  // A large fire's puff starts at 3 by 3.
  EXPECT_FLOAT_EQ(p.width, 3);
  EXPECT_FLOAT_EQ(p.height, 3);
  // Seed 9 draws 68, then 6151 for the lifetime: 1.5 + 6151 * 1e-5.
  EXPECT_FLOAT_EQ(p.direction, -68.0f);
  // 18 units along heading 0 + -90 from (100, 50) gives (118, 50).
  EXPECT_NEAR(p.x, 118, 1e-4);
  EXPECT_NEAR(p.y, 50, 1e-4);
  EXPECT_FLOAT_EQ(p.lifetime, 1.56151f);
  EXPECT_FLOAT_EQ(p.growth, 3.0f);
  EXPECT_FLOAT_EQ(p.birthTime, 10.0f);
  EXPECT_FLOAT_EQ(live.lastPuffTime, 10.0f);

  // Within the interval: no new puff.
  game.clock.gameTime = 10.04;
  UpdateFires(game, 0);
  EXPECT_EQ(s->smokePuffs.size(), 1u);
  game.clock.gameTime = 10.06;
  UpdateFires(game, 0);
  EXPECT_EQ(s->smokePuffs.size(), 2u);

  // A wreck's fires make no smoke, but still go out.
  s->state = Destroyed;
  game.clock.gameTime = 11;
  UpdateFires(game, 0);
  EXPECT_EQ(s->smokePuffs.size(), 2u);
  EXPECT_EQ(s->fires.size(), 1u);
  // 5 + 10 = 15, so the remaining fire goes out even on the wreck.
  game.clock.gameTime = 15;
  UpdateFires(game, 0);
  EXPECT_TRUE(s->fires.empty());
}

// --------------------------------------------------------- attached particles

TEST_F(ShipUpdateTest, AttachedParticleRidesWithTheShipAndAges) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  Ship* s = AddShip({.design = design, .x = 100, .y = 50, .hull = 100});
  s->heading = -90;
  Explosion& p = s->attachedParticles.emplace_back();
  p.kind = ImpactFlame;
  p.relAngle = 0;
  p.relDistance = 25;
  p.offsetX = 1;
  p.offsetY = 2;
  p.speed = 1;
  p.direction = 0;
  p.lifetime = 0.7f;  // too short for sparks whenever the draw is above 0
  p.age = 0;
  p.size = 8;
  p.maxSize = 30;
  p.growthDivisor = 5;
  // A seed whose first draw (mod 150) is not 0, so no spark is thrown.
  uint32_t seed = 1;
  while (ReferenceRandom{seed}.Next() % 150 == 0) ++seed;
  // The second draw of the same seed. If the update draws just once, this is what Random returns
  // next.
  const int32_t next = ReferenceRandom{seed}.Take(2)[1];
  SeedRandom(game.random, seed);
  UpdateAttachedParticles(game, 0);
  EXPECT_EQ(Random(game.random), next) << "one draw when no spark is thrown";
  // 25 units along heading -90 from (100, 50), then the offset and the drift.
  ASSERT_EQ(s->attachedParticles.size(), 1u);
  // Heading -90 carries the 25 units along +x. The offset adds (1, 2), and the drift of speed 1 at
  // direction 0 adds 1 along y, giving (126, 53).
  EXPECT_NEAR(p.x, 126, 1e-4);
  EXPECT_NEAR(p.y, 53, 1e-4);
  // Speed loses a tenth and age gains 0.3 in each update.
  EXPECT_NEAR(p.speed, 0.9f, 1e-6);
  EXPECT_NEAR(p.age, 0.3f, 1e-6);
  EXPECT_NEAR(p.size, 8 + (0.7f / 0.3f) / 5, 1e-4);

  // The ship moves: the particle follows.
  s->x = 200;
  UpdateAttachedParticles(game, 0);
  ASSERT_EQ(s->attachedParticles.size(), 1u);
  // The ship's new x of 200 plus 25 + 1: the position is rebuilt from the ship on each update.
  EXPECT_NEAR(p.x, 226, 1e-4);
  EXPECT_NEAR(p.age, 0.6f, 1e-6);
  UpdateAttachedParticles(game, 0);
  EXPECT_TRUE(s->attachedParticles.empty()) << "age 0.9 passed lifetime 0.7";
}

// Which records burn out or age past their lifetime this frame, by position
// in the ship's list ('x' goes, '.' stays).
const char* const kDropPatterns[] = {"....", "x...", ".x..", "...x", "x.xx", "xx.x", "xxxx"};

TEST_F(ShipUpdateTest, SpentFiresDropOutAndTheRestSmokeInOrder) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100, .damageStages = 3});
  for (const char* pattern : kDropPatterns) {
    SCOPED_TRACE(pattern);
    game.world = World{};
    Ship* s = AddShip({.design = design, .hull = 60});
    std::vector<float> survivors;
    for (int n = 0; pattern[n] != 0; ++n) {
      DamageFire& f = s->fires.emplace_back();
      const bool out = pattern[n] == 'x';
      f.startTime = out ? 0 : 5;  // gameTime 10: 10 burnt out, 5 still burning
      f.lifetime = 10;
      f.angle = -90.0f * n;  // each fire's own spot, 18 units out
      if (!out) survivors.push_back(f.angle);
    }
    UpdateFires(game, 0);
    // Survivors keep their order. Each makes one puff, at 18 units along its own angle from the
    // ship at the origin.
    ASSERT_EQ(s->fires.size(), survivors.size());
    ASSERT_EQ(s->smokePuffs.size(), survivors.size());
    for (size_t k = 0; k < survivors.size(); ++k) {
      EXPECT_EQ(s->fires[k].angle, survivors[k]) << k;
      const Direction spot = HeadingDirectionWide(survivors[k]);
      EXPECT_NEAR(s->smokePuffs[k].x, spot.x * 18, 1e-4) << k;
      EXPECT_NEAR(s->smokePuffs[k].y, spot.y * 18, 1e-4) << k;
    }
  }
}

TEST_F(ShipUpdateTest, SpentAttachedParticlesDropOutAndTheRestKeepTheirOrder) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  for (const char* pattern : kDropPatterns) {
    SCOPED_TRACE(pattern);
    game.world = World{};
    Ship* s = AddShip({.design = design, .x = 100, .hull = 100});
    std::vector<float> survivors;
    for (int n = 0; pattern[n] != 0; ++n) {
      Explosion& p = s->attachedParticles.emplace_back();
      p.kind = ImpactFlame;
      p.relAngle = -90.0f * n;  // each particle's own spot, 25 units out
      p.relDistance = 25;
      p.growthDivisor = 1;
      p.maxSize = 30;
      p.lifetime = pattern[n] == 'x' ? 0.1f : 100;  // this frame ages it by 0.3
      if (pattern[n] != 'x') survivors.push_back(p.relAngle);
    }
    UpdateAttachedParticles(game, 0);
    ASSERT_EQ(s->attachedParticles.size(), survivors.size());
    for (size_t k = 0; k < survivors.size(); ++k) {
      const Explosion& p = s->attachedParticles[k];
      EXPECT_EQ(p.relAngle, survivors[k]) << k;
      const Direction spot = HeadingDirectionWide(survivors[k]);
      EXPECT_NEAR(p.x, 100 + spot.x * 25, 1e-4) << k;
      EXPECT_NEAR(p.y, spot.y * 25, 1e-4) << k;
      // Each survivor was aged once, by 0.3.
      EXPECT_NEAR(p.age, 0.3f, 1e-6) << k;
    }
  }
}

TEST_F(ShipUpdateTest, ClearAttachedParticlesEmptiesTheList) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  Ship* s = AddShip({.design = design, .hull = 100});
  s->attachedParticles.resize(3);
  ClearAttachedParticles(game, 0);
  EXPECT_TRUE(s->attachedParticles.empty());
}

// ------------------------------------------------------------ state machine

TEST_F(ShipUpdateTest, StatesFollowHullAndSmoke) {
  const struct {
    const char* name;
    int32_t start;
    float hull;
    bool smoke;
    int32_t expect;  // 99: removed in this frame
    bool blewUp;
  } cases[] = {
      {"healthy", Alive, 50, true, Alive, false},
      {"below 20 with smoke burns", Alive, 19.5f, true, Disabled, false},
      {"at 20 still alive", Alive, 20, true, Alive, false},
      {"below 20 without smoke blows up at once", Alive, 15, false, 99, true},
      {"all hull lost: alive to destroyed in one frame", Alive, 0, true, Destroyed, true},
      {"deep below zero", Alive, -40, true, Destroyed, true},
      {"disabled burning on", Disabled, 15, true, Disabled, false},
      {"disabled, smoke gone", Disabled, 15, false, 99, true},
      {"disabled at zero hull", Disabled, -1, true, Destroyed, true},
      {"disabled stays disabled above 20", Disabled, 50, true, Disabled, false},
      {"wreck with smoke stays", Destroyed, -10, true, Destroyed, false},
      {"wreck without smoke is removed", Destroyed, -10, false, 99, false},
  };
  // Below 20 hull, a smoking ship becomes Disabled; one without smoke blows up and leaves the list
  // in the same frame, and exactly 20 is not below 20. At 0 hull or less, an Alive ship becomes
  // Destroyed in one frame with one explosion sound. A wreck stays while it smokes and goes
  // silently once it does not.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState(game);
    ClearFrameEvents(game.frameEvents);
    game.players[0].mouseWorldX = game.players[0].mouseWorldY = 100000.0;
    game.options.particleLevel = 0;
    int32_t design = AddShipDesign({.mass = 10, .hull = 100, .damageStages = 3});
    Ship* s = AddShip({.design = design, .team = 1, .state = c.start, .hull = c.hull});
    // Stage 3 is already the design's last, so no stage passes and no fire is lit.
    s->damageStage = 3;
    if (c.smoke) AddSmoke(s);
    UpdateShips(game);
    if (c.expect == 99) {
      EXPECT_TRUE(game.world.ships.empty());
    } else {
      ASSERT_EQ(game.world.ships.size(), 1u);
      EXPECT_EQ(s->state, c.expect);
    }
    EXPECT_EQ(CountSound("sound/xp6.wav"), c.blewUp ? 1u : 0u);
  }
}

TEST_F(ShipUpdateTest, WithParticlesOffAStageBelow20BlowsUpInTheSameFrame) {
  game.options.particleLevel = 0;
  int32_t design = AddShipDesign({.mass = 10, .hull = 100, .damageStages = 3});
  // Without smoke nothing keeps the ship burning, so it blows up in its first frame.
  AddShip({.design = design, .team = 1, .hull = 15});
  UpdateShips(game);
  EXPECT_TRUE(game.world.ships.empty());
  EXPECT_EQ(CountSound("sound/xp6.wav"), 1u);
}

TEST_F(ShipUpdateTest, ExplosionSoundPlaysWithSoundsOffAndOn) {
  for (bool sounds : {false, true}) {
    game.world = World{};
    ClearFrameEvents(game.frameEvents);
    game.settings.soundsEnabled = sounds;
    if (game.catalogue.shipDesigns.empty()) AddShipDesign({.mass = 10, .hull = 100});
    AddShip({.team = 1});
    UpdateShips(game);
    // The explosion sound is queued whether sounds are on or off.
    EXPECT_EQ(QueuedSounds(), std::vector<std::string>{"sound/xp6.wav"});
  }
}

TEST_F(ShipUpdateTest, DeathClearsImpactParticlesAndShakesTheCamera) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  Ship* s = AddShip({.design = design, .team = 1, .x = 30, .y = 40});
  AddSmoke(s);
  for (int k = 0; k < 4; ++k) {
    Explosion& p = s->attachedParticles.emplace_back();
    p.kind = ImpactFlame;
    p.lifetime = 100;
  }
  game.players[0].cameraX = 0;
  game.players[0].cameraY = 0;
  UpdateShips(game);
  EXPECT_EQ(s->state, Destroyed);
  EXPECT_TRUE(s->attachedParticles.empty());
  // The shake is reported for the frame to apply, set by distance from the camera.
  ASSERT_EQ(QueuedShakes().size(), 1u);
  // The ship at (30, 40) is 50 from the camera at the origin, and the shake is 375 less that
  // distance.
  EXPECT_NEAR(QueuedShakes()[0], 375 - 50, 1e-4);
}

TEST_F(ShipUpdateTest, WreckDriftsUndampedAndGetsNoOrders) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  Ship* s = AddShip({.design = design, .team = 1, .state = Destroyed, .hull = -5});
  AddSmoke(s);
  AddEngine(s, AddEngineDesign({.thrust = 100, .turnThrust = 100, .drag = 2, .turnDrag = 2}));
  s->vx = 1.5f;
  s->turnRate = 2;
  s->cmdForward = 1;
  // A wreck keeps its velocity with no drag: 1.5 x 3 = 4.5. The engine and the forward order add
  // nothing, and the hull stays at -5.
  for (int f = 0; f < 3; ++f) UpdateShips(game);
  EXPECT_FLOAT_EQ(s->vx, 1.5f);
  EXPECT_FLOAT_EQ(s->x, 4.5f);
  EXPECT_FLOAT_EQ(s->heading, -354);  // 2, then wrapped to -358, -356, -354
  EXPECT_FLOAT_EQ(s->hull, -5);
  EXPECT_TRUE(QueuedSounds().empty());
}

TEST_F(ShipUpdateTest, DeathSpawnsDebrisFirstThenTheSevenBatches) {
  const struct {
    int32_t divisor;
    size_t debris;
    std::vector<size_t> batches;
  } cases[] = {
      {1, 14, {2, 2, 3, 20, 80, 1, 1}},
      {5, 2, {2, 2, 0, 4, 16, 1, 1}},
  };
  // Each batch's explosion kind, and the lower bound of its maxSize; each maxSize lies within one
  // unit above its bound.
  const int32_t kinds[] = {0, 0, 0, 0, 2, 3, 3};
  const float maxSizes[] = {170, 210, 125, 210, 1.5f, 300, 200};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.divisor);
    ResetGameState(game);
    game.players[0].mouseWorldX = game.players[0].mouseWorldY = 100000.0;
    game.options.particleDivisor = c.divisor;
    int32_t design = AddShipDesign({.mass = 10, .hull = 100});
    game.catalogue.shipDesigns[design]->wreckDebrisSize = 40;
    Ship* s = AddShip({.design = design, .team = 1, .x = 30, .y = 40});
    AddSmoke(s);
    SeedRandom(game.random, 11);  // first draw 74
    UpdateShips(game);

    ASSERT_EQ(game.world.debris.size(), c.debris);
    EXPECT_FLOAT_EQ(game.world.debris[0].width, 40);
    // The debris spawner takes the first draw.
    EXPECT_EQ(game.world.debris[0].frameA, 0);  // 74 * 0.0001, truncated

    // The middle three batches divide by the particle divisor in integer steps, so at 5 the counts
    // 3, 20 and 80 become 0, 4 and 16. The first two and last two batches stay, and 14 debris
    // become 2.
    size_t total = 0;
    for (size_t n : c.batches) total += n;
    ASSERT_EQ(game.world.explosions.size(), total);
    size_t at = 0;
    for (size_t b = 0; b < 7; ++b) {
      for (size_t n = 0; n < c.batches[b]; ++n, ++at) {
        const Explosion& e = game.world.explosions[at];
        EXPECT_EQ(e.kind, kinds[b]) << "batch " << b;
        EXPECT_GE(e.maxSize, maxSizes[b]) << "batch " << b;
        EXPECT_LT(e.maxSize, maxSizes[b] + 1.0f) << "batch " << b;
      }
    }
  }
}

TEST_F(ShipUpdateTest, DeathShockWavePushesNeighboursByTheDeadShipsMass) {
  int32_t heavy = AddShipDesign({.mass = 50, .hull = 100});
  int32_t light = AddShipDesign({.mass = 10, .hull = 100});
  AddShip({.design = heavy, .team = 1});
  Ship* near = AddShip({.design = light, .y = 60, .hull = 100});  // within 2 x 50
  Ship* far = AddShip({.design = light, .y = 120, .hull = 100});  // beyond it
  AddSmoke(game.world.ships[0]);
  AddSmoke(near);
  AddSmoke(far);
  UpdateShip(game, 0);
  // p = 100 - 60 = 40, f = 40 / 10 = 4: vy += 50 / 20 x 4, hull -= 4 x 50 / 40.
  EXPECT_NEAR(near->vy, 10, 1e-4);
  EXPECT_NEAR(near->hull, 95, 1e-4);
  // At 120, the far ship is beyond twice the dead ship's mass of 50, so it is untouched.
  EXPECT_FLOAT_EQ(far->vy, 0);
  EXPECT_FLOAT_EQ(far->hull, 100);

  // Without a design the dying ship has no mass and sends no wave.
  Ship* orphan = AddShip({.design = 9, .team = 1, .y = 50});
  AddSmoke(orphan);
  UpdateShip(game, 3);
  EXPECT_EQ(orphan->state, Destroyed);
  // The near ship's speed is still 10: no second push.
  EXPECT_NEAR(near->vy, 10, 1e-4);
}

TEST_F(ShipUpdateTest, ImpactFlameThrowsSparksWhileYoung) {
  for (int32_t divisor : {1, 2, 5}) {
    game.world = World{};
    game.options.particleDivisor = divisor;
    // Only the first pass adds a design; later passes reuse index 0.
    int32_t design =
        game.catalogue.shipDesigns.empty() ? AddShipDesign({.mass = 10, .hull = 100}) : 0;
    Ship* s = AddShip({.design = design, .hull = 100});
    Explosion& p = s->attachedParticles.emplace_back();
    p.kind = ImpactFlame;
    p.relDistance = 25;
    p.lifetime = 200;  // always above the draw (0..149)
    p.growthDivisor = 1;
    p.maxSize = 30;
    UpdateAttachedParticles(game, 0);
    // Sparks number 2 / divisor in integer division: 2, then 1, then 0 at divisor 5.
    ASSERT_EQ(game.world.explosions.size(), static_cast<size_t>(2 / divisor));
    for (const Explosion& e : game.world.explosions) {
      EXPECT_EQ(e.kind, 0);
      // One jitter of up to 3 units for both axes, then the spawner's own
      // scatter of under half a unit per axis.
      EXPECT_NEAR(e.x, 0, 3.5);
      EXPECT_NEAR(e.y, 25, 3.5);
      // Both axes share one jitter, so the x and y offsets differ only by the two scatters, under
      // 0.9 together.
      EXPECT_NEAR(e.x - 0, e.y - 25, 0.9);
      EXPECT_LT(e.maxSize, 1.4f + 1.0f);
    }
  }
}

TEST_F(ShipUpdateTest, WrecksGetNoRechargeButDisabledShipsDo) {
  AddWeaponDesign({.maxCharge = 10, .rechargeAmount = 3});  // recharges every frame
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  const int32_t states[] = {Alive, Disabled, Destroyed};
  for (int32_t state : states) {
    const float hull = state == Alive ? 100 : (state == Disabled ? 15 : -5);
    Ship* s = AddShip({.design = design, .team = 1, .state = state, .hull = hull});
    AddSmoke(s);
    s->weapons.emplace_back().charge = 0;
  }
  // Alive and Disabled ships gain 3 each; the wreck's charge stays at 0.
  UpdateShips(game);
  ASSERT_EQ(game.world.ships.size(), 3u);
  EXPECT_EQ(game.world.ships[0]->weapons[0].charge, 3);
  EXPECT_EQ(game.world.ships[1]->weapons[0].charge, 3);
  EXPECT_EQ(game.world.ships[2]->weapons[0].charge, 0);
}

// ------------------------------------------------------ removal and the player

TEST_F(ShipUpdateTest, RemovedShipDoesNotSkipTheOneBehindIt) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  AddShip({.design = design, .team = 1});  // blows up and is removed this frame
  Ship* behind = AddShip({.design = design, .team = 1, .hull = 100});
  AddSmoke(behind);
  behind->vx = 3;
  DamageFire& fire = behind->fires.emplace_back();
  fire.lifetime = 100;
  fire.startTime = static_cast<float>(game.clock.gameTime);
  // Index 5 names no ship, so no hand-over or index shift interferes.
  game.players[0].playerShipIndex = 5;
  UpdateShips(game);
  ASSERT_EQ(game.world.ships.size(), 1u);
  EXPECT_EQ(game.world.ships[0], behind);
  EXPECT_FLOAT_EQ(behind->x, 2);  // 3 less a third of drag
  EXPECT_EQ(behind->smokePuffs.size(), 2u) << "its fires ran in this frame";
}

struct HandOverCase {
  const char* name;
  bool scenario;
  bool alreadySpectating;
  bool friendAlive;
  int32_t expectIndex;
  // expectIndex is the player index after the frame; the two flags are the player's state after
  // it.
  bool expectHasShip, expectSpectating;
};

TEST_F(ShipUpdateTest, PlayerControlPassesToTheLastLivingShipOfTeamZero) {
  const HandOverCase cases[] = {
      // Ships: 0 team 0, 1 the player (dies), 2 team 1, 3 team 0 disabled,
      // 4 team 0 wreck. Ship 3 takes over and becomes index 2 once 1 is gone.
      {"free play", false, false, true, 2, true, false},
      {"scenario: no hand-over", true, false, true, 1, false, false},
      {"nobody left to take over", false, false, false, 1, false, true},
      {"already spectating", false, true, true, 1, false, true},
  };
  for (const HandOverCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState(game);
    game.players[0].mouseWorldX = game.players[0].mouseWorldY = 100000.0;
    game.options.particleLevel = 0;
    game.settings.scenarioMode = c.scenario;
    game.players[0].spectating = c.alreadySpectating;
    int32_t design = AddShipDesign({.mass = 10, .hull = 100});
    Ship* first = AddShip({.design = design, .team = c.friendAlive ? 0 : 1, .hull = 100});
    AddShip({.design = design});
    AddShip({.design = design, .team = 1, .hull = 100});
    Ship* disabled =
        AddShip({.design = design, .team = c.friendAlive ? 0 : 1, .state = Disabled, .hull = 15});
    Ship* wreck = AddShip({.design = design, .state = Destroyed, .hull = -5});
    for (Ship* s : {first, disabled, wreck}) AddSmoke(s);
    game.world.ships[2]->smokePuffs.emplace_back().lifetime = 100;
    // The player starts on ship 1. It has no smoke and is removed in this frame.
    game.players[0].playerShipIndex = 1;
    game.players[0].playerHasShip = true;

    UpdateShips(game);
    ASSERT_EQ(game.world.ships.size(), 4u);
    // In free play the disabled ship, the last living team-0 ship, takes over; the wreck at index
    // 4 does not count. Scenario mode and spectating skip the hand-over and leave the index at 1.
    // With no team-0 ship left, the player starts spectating.
    EXPECT_EQ(game.players[0].playerShipIndex, c.expectIndex);
    EXPECT_EQ(game.players[0].playerHasShip, c.expectHasShip);
    EXPECT_EQ(game.players[0].spectating, c.expectSpectating);
    if (c.expectHasShip) EXPECT_EQ(game.world.ships[game.players[0].playerShipIndex], disabled);
  }
}

TEST_F(ShipUpdateTest, HandOverHappensWhenTheWreckStillSmokes) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  AddShip({.design = design, .hull = 100});
  Ship* player = AddShip({.design = design});
  AddSmoke(player);
  Ship* mate = AddShip({.design = design, .hull = 100});
  AddSmoke(mate);
  // All three ships smoke, so only the player's ship dies and none is removed this frame.
  AddSmoke(game.world.ships[0]);
  game.players[0].playerShipIndex = 1;
  UpdateShips(game);
  EXPECT_EQ(player->state, Destroyed);
  // The hand-over happens in the frame the player dies, before the wreck leaves the list.
  EXPECT_EQ(game.players[0].playerShipIndex, 2);
  EXPECT_TRUE(game.players[0].playerHasShip);
  EXPECT_FALSE(game.players[0].spectating);

  // The smoke fades: the wreck goes and the player keeps the same ship.
  player->smokePuffs.clear();
  UpdateShips(game);
  ASSERT_EQ(game.world.ships.size(), 2u);
  // Removing the wreck at index 1 shifts the mate from 2 to 1.
  EXPECT_EQ(game.players[0].playerShipIndex, 1);
  EXPECT_EQ(game.world.ships[game.players[0].playerShipIndex], mate);
  EXPECT_TRUE(game.players[0].playerHasShip);
}

TEST_F(ShipUpdateTest, RemovalShiftsThePlayerIndexAndCountsCrates) {
  const struct {
    const char* name;
    int32_t deadIndex;
    int32_t deadDesign;
    int32_t expectIndex;
    int32_t expectCrates;
  } cases[] = {
      {"ship before the player", 0, 0, 1, 8},
      {"crate before the player", 0, 2, 1, 7},
      {"crate after the player", 3, 2, 2, 7},
      {"other design after the player", 3, 1, 2, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState(game);
    game.players[0].mouseWorldX = game.players[0].mouseWorldY = 100000.0;
    for (int d = 0; d < 3; ++d) AddShipDesign({.mass = 10, .hull = 100});
    for (int k = 0; k < 4; ++k) {
      const bool dead = k == c.deadIndex;
      // Of the four ships, the dead one has hull 0 and no smoke, so it is removed this frame; the
      // player sits at index 2.
      Ship* s = AddShip({.design = dead ? c.deadDesign : 1, .team = 1, .hull = dead ? 0.0f : 100.0f});
      if (k != c.deadIndex) AddSmoke(s);
    }
    game.players[0].playerShipIndex = 2;
    Ship* player = game.world.ships[2];
    UpdateShips(game);
    ASSERT_EQ(game.world.ships.size(), 3u);
    // A removal before the player's index lowers it by one; a removal after it leaves it alone.
    // The crate count starts at 8 here and drops by one only when the removed ship has design 2.
    EXPECT_EQ(game.players[0].playerShipIndex, c.expectIndex);
    EXPECT_EQ(game.world.ships[game.players[0].playerShipIndex], player);
    EXPECT_EQ(game.missionState.crateCount, c.expectCrates);
    EXPECT_TRUE(game.players[0].playerHasShip);
  }
}

TEST_F(ShipUpdateTest, LastShipGoneLeavesAPlayerIndexThatNamesNoShip) {
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  AddShip({.design = design});
  game.players[0].playerShipIndex = 0;
  UpdateShips(game);
  EXPECT_TRUE(game.world.ships.empty());
  EXPECT_TRUE(game.players[0].spectating);
  EXPECT_FALSE(game.players[0].playerHasShip);
  // The index still reads 0, which now names no ship.
  EXPECT_FALSE(ValidShipIndex(game.world.ships, game.players[0].playerShipIndex));
  // Later frames with no ship, then with ships again, run cleanly.
  UpdateShips(game);
  Ship* s = AddShip({.design = design, .team = 1, .hull = 100});
  AddSmoke(s);
  game.players[0].playerShipIndex = 4;  // stale
  // The update runs with a stale index of 4 and leaves it as it was.
  UpdateShips(game);
  EXPECT_EQ(game.world.ships.size(), 1u);
  EXPECT_EQ(game.players[0].playerShipIndex, 4);
}

// ------------------------------------------------------------ the pointer

TEST_F(ShipUpdateTest, PointerNearAShipOtherThanThePlayers) {
  const struct {
    double mouseX, mouseY;
    int32_t player;
    uint8_t expect;
  } cases[] = {
      {110, 20, 1, 1},   // 10 units from ship 0
      {129.9, 0, 1, 1},  // just inside 30
      {130, 0, 1, 0},    // 30 is not below 30
      {110, 20, 0, 0},   // over the player's own ship
  };
  // Player index 1 names no ship, so ship 0 counts; at index 0 it is the player's own ship and
  // never sets the flag. The bound is strict, so x 130 does not count.
  int32_t design = AddShipDesign({.mass = 10, .hull = 100});
  for (const auto& c : cases) {
    game.world = World{};
    Ship* s = AddShip({.design = design, .team = 1, .x = 100, .hull = 100});
    AddSmoke(s);
    game.players[0].mouseWorldX = c.mouseX;
    game.players[0].mouseWorldY = c.mouseY;
    game.players[0].playerShipIndex = c.player;
    // Cleared before each update, so the flag shows only this frame's result.
    game.players[0].cursorOverShip = 0;
    UpdateShip(game, 0);
    EXPECT_EQ(game.players[0].cursorOverShip, c.expect) << c.mouseX << "," << c.mouseY;
  }
}

}  // namespace
