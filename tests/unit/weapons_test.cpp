#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/reset.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/designs.h"
#include "platform/sound.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "tests/unit/frame_events.h"
#include "tests/unit/reference_random.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

// Returns the slot's index: a later slot may move the ship's slots.
size_t AddWeapon(Ship* s, int32_t design, int32_t group, float fireAngle = 0) {
  WeaponSlot& w = s->weapons.emplace_back();
  w.designIndex = design;
  w.group = group;
  w.fireAngle = fireAngle;
  w.charge = game.catalogue.weaponDesigns[static_cast<size_t>(design)]->maxCharge;
  return s->weapons.size() - 1;
}

class WeaponsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    ClearFrameEvents(game.frameEvents);
    game.clock.frameFactor = 1.0;
  }
  void TearDown() override { ResetGameState(game); }

  // Fires at the given time and returns the fire angles of the new shots,
  // which tell the weapons apart.
  std::vector<float> FireAt(double time) {
    game.clock.gameTime = time;
    const size_t before = game.world.blasts.size();
    FireWeapons(game, 0);
    std::vector<float> headings;
    for (size_t i = before; i < game.world.blasts.size(); ++i)
      headings.push_back(game.world.blasts[i].heading);
    return headings;
  }
};

using Shots = std::vector<float>;

TEST_F(WeaponsTest, GroupsZeroAndOneTakeTurnsEachOnItsOwnTimer) {
  const int32_t d = AddWeaponDesign({.maxCharge = 100, .shotCost = 1, .refireDelay = 1.0f});
  Ship* s = AddShip({.hull = 100});
  AddWeapon(s, d, 0, 10);
  AddWeapon(s, d, 1, 20);
  s->weaponGroupCount = 2;

  EXPECT_EQ(FireAt(10.0), Shots{10});
  EXPECT_EQ(s->weaponGroup, 1);
  EXPECT_EQ(FireAt(10.125), Shots{20});
  EXPECT_EQ(s->weaponGroup, 0);
  // Group 0's weapon waits refireDelay / 2 since its own last shot.
  EXPECT_EQ(FireAt(10.375), Shots{});
  EXPECT_EQ(s->weaponGroup, 0);
  EXPECT_EQ(FireAt(10.5), Shots{});  // not strictly more than 0.5 s yet
  EXPECT_EQ(FireAt(10.5625), Shots{10});
  // Group 1's weapon last fired at 10.125.
  EXPECT_EQ(FireAt(10.5625), Shots{});
  EXPECT_EQ(FireAt(10.6875), Shots{20});
}

TEST_F(WeaponsTest, AllWeaponsOfTheGroupFireTogether) {
  const int32_t d = AddWeaponDesign({.maxCharge = 100, .shotCost = 1, .refireDelay = 1.0f});
  Ship* s = AddShip({.hull = 100});
  AddWeapon(s, d, 0, 10);
  AddWeapon(s, d, 1, 20);
  AddWeapon(s, d, 0, 30);
  s->weaponGroupCount = 2;
  EXPECT_EQ(FireAt(10.0), (Shots{10, 30}));
  EXPECT_EQ(FireAt(10.0), Shots{20});
}

TEST_F(WeaponsTest, GroupsZeroAndTwoStallOnTheEmptyGroupOne) {
  const int32_t d = AddWeaponDesign({.maxCharge = 100, .shotCost = 1, .refireDelay = 1.0f});
  ShipDesign* design = new ShipDesign;
  for (int32_t group : {0, 2}) {
    ComponentSlot* c = new ComponentSlot;
    c->kind = Weapon;
    c->designIndex = d;
    c->group = group;
    c->facing = static_cast<float>(10 + 5 * group);
    design->components.push_back(c);
  }
  game.catalogue.shipDesigns.push_back(design);
  CreateShip(game, 0, 0, 0, 0);
  ASSERT_EQ(game.world.ships.size(), 1u);
  Ship* s = game.world.ships[0];
  ASSERT_EQ(s->weaponGroupCount, 2);

  EXPECT_EQ(FireAt(10.0), Shots{10});
  EXPECT_EQ(s->weaponGroup, 1);
  for (double t : {11.0, 12.0, 20.0}) {
    EXPECT_EQ(FireAt(t), Shots{}) << "at " << t;
    EXPECT_EQ(s->weaponGroup, 1);
  }
}

TEST_F(WeaponsTest, ChargeIsSpentPerShotAndTooLittleHoldsTheRotation) {
  const int32_t d = AddWeaponDesign({.maxCharge = 10, .shotCost = 4});
  Ship* s = AddShip({.hull = 100});
  const size_t w = AddWeapon(s, d, 0, 10);

  EXPECT_EQ(FireAt(1.0), Shots{10});
  EXPECT_EQ(s->weapons[w].charge, 6);
  EXPECT_FLOAT_EQ(s->weapons[w].lastShotTime, 1.0f);
  EXPECT_EQ(FireAt(2.0), Shots{10});
  EXPECT_EQ(s->weapons[w].charge, 2);
  EXPECT_EQ(FireAt(3.0), Shots{});
  EXPECT_EQ(s->weapons[w].charge, 2);
  EXPECT_FLOAT_EQ(s->weapons[w].lastShotTime, 2.0f);

  // A second group never gets its turn while group 0 lacks charge.
  AddWeapon(s, d, 1, 20);
  s->weaponGroupCount = 2;
  EXPECT_EQ(FireAt(4.0), Shots{});
  EXPECT_EQ(s->weaponGroup, 0);
  s->weapons[w].charge = 4;  // exactly the shot cost is enough
  EXPECT_EQ(FireAt(5.0), Shots{10});
  EXPECT_EQ(s->weapons[w].charge, 0);
  EXPECT_EQ(FireAt(6.0), Shots{20});
}

TEST_F(WeaponsTest, ShotLeavesTheMountPointAlongHeadingPlusFireAngle) {
  const int32_t d = AddWeaponDesign({.maxCharge = 10, .shotCost = 1});
  Ship* s = AddShip({.team = 3, .x = 100, .y = 50, .heading = -90, .hull = 100});  // facing +x
  const size_t w = AddWeapon(s, d, 0, 5);
  s->weapons[w].mountAngle = 90;  // mounted along heading -180, i.e. -y of the ship
  s->weapons[w].mountDistance = 10;
  game.clock.gameTime = 1;
  FireWeapons(game, 0);
  ASSERT_EQ(game.world.blasts.size(), 1u);
  const Blast& b = game.world.blasts[0];
  EXPECT_NEAR(b.x, 100, 1e-4);
  EXPECT_NEAR(b.y, 40, 1e-4);
  EXPECT_NEAR(b.startX, 100, 1e-4);
  EXPECT_NEAR(b.startY, 40, 1e-4);
  EXPECT_FLOAT_EQ(b.heading, -85);
  EXPECT_NEAR(b.dirX, std::sin(85 * 0.017453292), 1e-6);
  EXPECT_NEAR(b.dirY, std::cos(-85 * 0.017453292), 1e-6);
  EXPECT_EQ(b.alive, 1);
  EXPECT_EQ(b.designIndex, d);
  EXPECT_EQ(b.ownerIndex, 0);
  EXPECT_EQ(b.ownerTeam, 3);
}

TEST_F(WeaponsTest, RechargeWaitsForTheDelayThenTicksUpToTheMaximum) {
  const int32_t d = AddWeaponDesign({.maxCharge = 10, .shotCost = 1});
  WeaponDesign& wd = *game.catalogue.weaponDesigns[static_cast<size_t>(d)];
  wd.rechargeDelay = 2.0f;
  wd.rechargeInterval = 0.5f;
  wd.rechargeAmount = 3;
  Ship* s = AddShip({.hull = 100});
  const size_t w = AddWeapon(s, d, 0);
  s->weapons[w].charge = 2;
  s->weapons[w].lastShotTime = 10.0f;

  struct Step {
    double time;
    int32_t charge;
  };
  const Step steps[] = {
      {11.0, 2}, {11.9375, 2},  // still within the delay after the shot
      {12.0, 5},                // the delay has passed (inclusive)
      {12.25, 5},               // waits a full interval since the last tick
      {12.5, 8}, {13.0, 10},    // capped at maxCharge, not 11
      {14.0, 10},
  };
  for (const Step& step : steps) {
    game.clock.gameTime = step.time;
    RechargeWeapons(game, 0);
    EXPECT_EQ(s->weapons[w].charge, step.charge) << "at " << step.time;
  }
  EXPECT_FLOAT_EQ(s->weapons[w].lastRechargeTime, 13.0f);
}

struct SoundCase {
  std::vector<int32_t> designsFiring;  // one weapon of each, all in group 0
  std::vector<std::string> sounds;
};

class WeaponSounds : public WeaponsTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(WeaponSounds, TheLastWeaponThatFiredChoosesTheSound) {
  for (int i = 0; i < 5; ++i) AddWeaponDesign({.maxCharge = 10, .shotCost = 1});
  Ship* s = AddShip({.hull = 100});
  for (int32_t design : GetParam().designsFiring) AddWeapon(s, design, 0);
  game.settings.soundsEnabled = true;
  game.clock.gameTime = 1;
  FireWeapons(game, 0);
  EXPECT_EQ(QueuedSounds(), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(
    ByDesignIndex, WeaponSounds,
    ::testing::Values(SoundCase{{0}, {"sound/torpedo.wav"}}, SoundCase{{1}, {}},
                      SoundCase{{2}, {"sound/phaser.wav"}},
                      SoundCase{{3}, {"sound/phaser.wav", "sound/disrupter.wav"}},
                      SoundCase{{4}, {"sound/phaser.wav"}}, SoundCase{{2, 1}, {}},
                      SoundCase{{1, 0}, {"sound/torpedo.wav"}}));

TEST_F(WeaponsTest, WeaponsAreSilentWithSoundsOff) {
  const int32_t d = AddWeaponDesign({.maxCharge = 10, .shotCost = 1});
  Ship* s = AddShip({.hull = 100});
  AddWeapon(s, d, 0);
  game.settings.soundsEnabled = false;
  game.clock.gameTime = 1;
  FireWeapons(game, 0);
  EXPECT_EQ(game.world.blasts.size(), 1u);
  EXPECT_TRUE(QueuedSounds().empty());
  // Nothing fired (group 1 is empty), nothing heard even with sounds on.
  game.settings.soundsEnabled = true;
  s->weaponGroup = 1;
  s->weaponGroupCount = 2;
  FireWeapons(game, 0);
  EXPECT_TRUE(QueuedSounds().empty());
}

TEST_F(WeaponsTest, UnknownWeaponDesignsAndShipsAreSkipped) {
  const int32_t d = AddWeaponDesign({.maxCharge = 10, .shotCost = 1});
  Ship* s = AddShip({.hull = 100});
  const size_t bad = AddWeapon(s, d, 0, 10);
  s->weapons[bad].designIndex = 99;
  AddWeapon(s, d, 0, 20);
  const size_t negative = AddWeapon(s, d, 0, 30);
  s->weapons[negative].designIndex = -1;

  EXPECT_EQ(FireAt(1.0), Shots{20});
  s->weapons[bad].charge = 0;
  game.clock.gameTime = 100;
  RechargeWeapons(game, 0);  // must not read a design for the unknown slots
  EXPECT_EQ(s->weapons[bad].charge, 0);

  FireWeapons(game, 5);
  FireWeapons(game, -1);
  RechargeWeapons(game, 5);
  UpdateTurrets(game, 5);
  EXPECT_EQ(game.world.blasts.size(), 1u);
}

// ---------------------------------------------------------------- turrets

struct TurretRig {
  Ship* ship;
  TurretSlot* turret;  // the ship's only turret, good while its list does not grow
  TurretDesign* design;
};

class TurretTest : public WeaponsTest {
 protected:
  // A ship of team 0 at the origin with one turret on its centre whose
  // weapon has the given refire delay and whose barrels have these groups.
  TurretRig AddTurretShip(float heading, float restAngle, float arcWidth,
                          std::vector<int32_t> barrelGroups = {0}, bool autoTarget = true,
                          float refireDelay = 1.0f) {
    const int32_t weapon = AddWeaponDesign({.refireDelay = refireDelay});
    const Added<TurretDesign> td = AddTurretDesign(
        {.autoTarget = autoTarget, .weaponDesign = weapon, .turnSpeed = 10, .barrelGroups = barrelGroups});
    int32_t groupCount = 1;
    for (int32_t group : barrelGroups)
      if (group >= groupCount) ++groupCount;
    Ship* s = AddShip({.heading = heading, .hull = 100});
    TurretSlot& t = s->turrets.emplace_back();
    t.designIndex = td.index;
    t.turnSpeed = 10;
    t.restAngle = restAngle;
    t.aimAngle = NormalizeHeading(heading + restAngle);
    t.arcWidth = arcWidth;
    t.barrelGroupCount = groupCount;
    return {s, &t, td.record};
  }

  // Puts the mouse 100 units from the origin along the given heading.
  static void PointMouseAt(float heading) {
    game.players[0].mouseWorldX = std::sin(-heading * 0.017453292) * 100;
    game.players[0].mouseWorldY = std::cos(heading * 0.017453292) * 100;
  }
};

TEST_F(TurretTest, TurretSitsAtItsMountPoint) {
  TurretRig rig = AddTurretShip(-90, 0, 90, {0}, false);
  rig.ship->x = 40;
  rig.ship->y = 20;
  rig.turret->mountAngle = 0;
  rig.turret->mountDistance = 10;
  UpdateTurrets(game, 0);
  EXPECT_NEAR(rig.turret->x, 50, 1e-4);  // 10 units ahead of a ship facing +x
  EXPECT_NEAR(rig.turret->y, 20, 1e-4);
  EXPECT_EQ(rig.turret->turretMode, TurretIdle);
}

struct ArcCase {
  const char* name;
  float shipHeading, restAngle, arcWidth, aim;
  bool inside;
};

class TurretArc : public TurretTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(TurretArc, AimCountsAsInsideTheArc) {
  const ArcCase& c = GetParam();
  TurretRig rig = AddTurretShip(c.shipHeading, c.restAngle, c.arcWidth, {0}, false);
  game.players[0].turretMode = true;  // the player's turret follows the mouse
  PointMouseAt(c.aim);
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->turretMode, Tracking);
  EXPECT_EQ(rig.turret->onTarget, c.inside ? 1 : 0);
  EXPECT_EQ(rig.turret->hasTarget, 0);  // trigger not held
}

INSTANTIATE_TEST_SUITE_P(
    WithAndWithoutTheSeam, TurretArc,
    ::testing::Values(
        // rest -180, arc 90: -225 .. -135, clear of the seam.
        ArcCase{"Middle", -180, 0, 90, -150, true}, ArcCase{"PastLow", -180, 0, 90, -230, false},
        ArcCase{"PastHigh", -180, 0, 90, -100, false},
        ArcCase{"RestAngleShifts", -90, -90, 90, -150, true},
        // rest -10, arc 60: -40 .. 20, across the seam (20 is -340).
        ArcCase{"SeamNearZero", -10, 0, 60, -5, true},
        ArcCase{"SeamNearMinus360", -10, 0, 60, -350, true},
        ArcCase{"SeamOutsideLow", -10, 0, 60, -60, false},
        ArcCase{"SeamOutsideHigh", -10, 0, 60, -300, false},
        // A full circle covers every aim, on either side of the seam.
        ArcCase{"FullCircle", -180, 0, 360, -5, true},
        ArcCase{"FullCircleSeam", -10, 0, 360, -200, true}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

struct TurnCase {
  const char* name;
  float aim, rest, frameFactor, expected;
};

class TurretTurn : public TurretTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurretTurn, AimStepsTowardsRest) {
  const TurnCase& c = GetParam();
  // No target and no mouse: the turret swings back to its rest direction.
  TurretRig rig = AddTurretShip(c.rest, 0, 90, {0}, false);
  rig.turret->aimAngle = c.aim;
  game.clock.frameFactor = c.frameFactor;
  UpdateTurrets(game, 0);
  EXPECT_FLOAT_EQ(rig.turret->aimAngle, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ShorterWayRound, TurretTurn,
    ::testing::Values(
        TurnCase{"Up", -100, -50, 1, -90}, TurnCase{"Down", -50, -100, 1, -60},
        TurnCase{"ScaledByFrame", -100, -50, 0.5, -95}, TurnCase{"AtRest", -50, -50, 1, -50},
        // Within one step: over the goal and back again in the same frame.
        TurnCase{"StepsOverAndBack", -55, -50, 1, -55},
        // From above only the second comparison acts: one step past the goal.
        TurnCase{"StepsPastFromAbove", -45, -50, 1, -55},
        // More than 180 apart: the other way round, towards the seam.
        TurnCase{"AcrossSeamDown", -350, -10, 1, -360}, TurnCase{"AcrossSeamUp", -10, -350, 1, 0},
        // The wrap drops the overshoot before the turn.
        TurnCase{"WrapBelow", -365, -10, 1, -10}, TurnCase{"WrapAbove", 5, -10, 1, -370}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(TurretTest, AutomaticSearchPicksTheNearestEnemyWithin1000) {
  TurretRig rig = AddTurretShip(0, 0, 360);
  AddShip({.team = 1, .y = 1000, .hull = 100});  // 1: exactly 1000 away, too far
  AddShip({.team = 1, .y = 500, .hull = 100});  // 2: the nearest enemy
  AddShip({.y = 100, .hull = 100});  // 3: own team
  AddShip({.team = 1, .y = 50, .hull = 100})->state = Destroyed;  // 4: a wreck
  AddShip({.team = 1, .y = -500, .hull = 100});  // 5: as near as 2, found later
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->hasTarget, 1);
  EXPECT_EQ(rig.turret->targetIndex, 2);
  EXPECT_EQ(rig.turret->turretMode, Tracking);
  EXPECT_FLOAT_EQ(rig.turret->lastSearchTime, 1.0f);

  // Between searches the target is kept, even when a nearer enemy arrives.
  AddShip({.team = 1, .y = 200, .hull = 100});  // 6
  game.clock.gameTime = 1.75;
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->targetIndex, 2);
  EXPECT_EQ(rig.turret->turretMode, TurretIdle);  // only a search sets Tracking
  EXPECT_EQ(rig.turret->hasTarget, 1);
  game.clock.gameTime = 1.875;
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->targetIndex, 6);
}

TEST_F(TurretTest, NoEnemyInReachMeansNoTarget) {
  TurretRig rig = AddTurretShip(0, 0, 360);
  AddShip({.team = 1, .y = 1500, .hull = 100});
  rig.turret->hasTarget = 1;
  rig.turret->targetIndex = 1;
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->hasTarget, 0);
  EXPECT_EQ(rig.turret->turretMode, TurretIdle);
}

TEST_F(TurretTest, DisabledShipsAndManualTurretsDoNotSearch) {
  TurretRig manual = AddTurretShip(0, 0, 360, {0}, false);
  AddShip({.team = 1, .y = 100, .hull = 100});
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);
  EXPECT_EQ(manual.turret->hasTarget, 0);

  ResetGameState(game);
  TurretRig disabled = AddTurretShip(0, 0, 360);
  disabled.ship->state = Disabled;
  AddShip({.team = 1, .y = 100, .hull = 100});
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);
  EXPECT_EQ(disabled.turret->hasTarget, 0);
  EXPECT_TRUE(game.world.blasts.empty());
}

TEST_F(TurretTest, TargetThatNoLongerNamesAShipIsDropped) {
  TurretRig rig = AddTurretShip(0, 0, 360);
  AddShip({.team = 1, .y = 100, .hull = 100});
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);
  ASSERT_EQ(rig.turret->targetIndex, 1);
  // The target is removed before the next search: index 1 names nothing.
  delete game.world.ships[1];
  game.world.ships.pop_back();
  game.clock.gameTime = 1.25;
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->hasTarget, 0);
  EXPECT_TRUE(game.world.blasts.empty());
}

TEST_F(TurretTest, WreckedTargetIsDropped) {
  TurretRig rig = AddTurretShip(0, 0, 360);
  Ship* enemy = AddShip({.team = 1, .y = 100, .hull = 100});
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);
  ASSERT_EQ(rig.turret->hasTarget, 1);
  enemy->state = Destroyed;
  const size_t shots = game.world.blasts.size();
  game.clock.gameTime = 3.0;  // past the refire delay, before the next search
  rig.turret->lastSearchTime = 2.5f;
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->hasTarget, 0);
  EXPECT_EQ(game.world.blasts.size(), shots);
}

TEST_F(TurretTest, BarrelGroupsFireInTurnWithAJitterDrawForEveryBarrel) {
  // Facing +x, an enemy straight ahead, the aim already on it.
  TurretRig rig = AddTurretShip(-90, 0, 90, {0, 1, 0});
  rig.design->barrels[0]->mountAngle = 90;
  rig.design->barrels[0]->mountDistance = 5;
  AddShip({.team = 1, .x = 300, .hull = 100});
  ASSERT_EQ(rig.turret->barrelGroupCount, 2);
  SeedRandom(game.random, 1);
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);

  ASSERT_EQ(game.world.blasts.size(), 2u);
  // Jitter (r1 - r2) * 4e-5 from draws 41, 18467 and, for the third barrel,
  // 19169, 15724 (the group-1 barrel took 6334, 26500).
  EXPECT_NEAR(game.world.blasts[0].heading, -90.73704, 1e-4);
  EXPECT_NEAR(game.world.blasts[1].heading, -89.86220, 1e-4);
  EXPECT_NEAR(game.world.blasts[0].x, 0, 1e-4);  // barrel 5 units to the left of the aim
  EXPECT_NEAR(game.world.blasts[0].y, 5, 1e-4);
  EXPECT_EQ(game.world.blasts[0].designIndex, rig.design->weaponDesignIndex);
  EXPECT_EQ(game.world.blasts[0].ownerIndex, 0);
  EXPECT_EQ(rig.turret->barrelGroup, 1);
  EXPECT_FLOAT_EQ(rig.turret->lastShotTime, 1.0f);
  // The group-1 barrel drew too although it did not fire.
  ReferenceRandom afterSix{1};
  afterSix.Take(6);
  SeedRandom(game.random, 1);
  game.clock.gameTime = 1.0;
  rig.turret->barrelGroup = 1;
  rig.turret->lastShotTime = 0;
  game.world.blasts.clear();
  UpdateTurrets(game, 0);
  EXPECT_EQ(game.random.randomState, afterSix.state);
}

TEST_F(TurretTest, VolleysWaitRefireDelayOverTheGroupCount) {
  TurretRig rig = AddTurretShip(-90, 0, 90, {0, 1});
  AddShip({.team = 1, .x = 300, .hull = 100});
  const double times[] = {1.0, 1.375, 1.5, 1.5625, 2.0, 2.125};
  const size_t shotsAfter[] = {1, 1, 1, 2, 2, 3};
  for (size_t i = 0; i < 6; ++i) {
    game.clock.gameTime = times[i];
    UpdateTurrets(game, 0);
    EXPECT_EQ(game.world.blasts.size(), shotsAfter[i]) << "at " << times[i];
  }
  EXPECT_EQ(rig.turret->barrelGroup, 1);
}

TEST_F(TurretTest, HoldsFireUntilTheAimIsWithinTenDegrees) {
  TurretRig rig = AddTurretShip(-90, 0, 90);
  AddShip({.team = 1, .x = 300, .hull = 100});  // at -90
  rig.turret->aimAngle = -100.5f;  // integer part of the gap is -10
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);
  EXPECT_TRUE(game.world.blasts.empty());
  EXPECT_FLOAT_EQ(rig.turret->aimAngle, -90.5f);
  game.clock.gameTime = 1.0625;
  UpdateTurrets(game, 0);
  EXPECT_EQ(game.world.blasts.size(), 1u);
}

TEST_F(TurretTest, EnemyOutsideTheArcIsNotFiredAt) {
  TurretRig rig = AddTurretShip(-90, 0, 90);
  AddShip({.team = 1, .x = -300, .hull = 100});  // behind the ship
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->hasTarget, 1);
  EXPECT_EQ(rig.turret->onTarget, 0);
  EXPECT_TRUE(game.world.blasts.empty());
  EXPECT_FLOAT_EQ(rig.turret->aimAngle, -90);  // stays at rest
}

TEST_F(TurretTest, TurretWithAnUnknownWeaponNeverFires) {
  TurretRig rig = AddTurretShip(-90, 0, 90);
  rig.design->weaponDesignIndex = 42;
  AddShip({.team = 1, .x = 300, .hull = 100});
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->onTarget, 1);
  EXPECT_TRUE(game.world.blasts.empty());

  rig.turret->designIndex = 7;  // an unknown turret design is passed over
  game.clock.gameTime = 2.0;
  UpdateTurrets(game, 0);
  EXPECT_TRUE(game.world.blasts.empty());
}

TEST_F(TurretTest, PlayerTurretsFollowTheMouseAndFireOnlyOnTheTrigger) {
  TurretRig rig = AddTurretShip(-90, 0, 90);  // automatic, but the player's
  AddShip({.team = 1, .y = 50, .hull = 100});  // a near enemy outside the arc it must not pick
  game.players[0].turretMode = true;
  PointMouseAt(-80);
  rig.turret->aimAngle = -80;
  game.clock.gameTime = 1.0;
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->turretMode, Tracking);
  EXPECT_EQ(rig.turret->onTarget, 1);
  EXPECT_EQ(rig.turret->hasTarget, 0);
  EXPECT_FLOAT_EQ(rig.turret->lastSearchTime, 0);
  EXPECT_TRUE(game.world.blasts.empty());

  game.players[0].turretFireHeld = true;
  game.clock.gameTime = 2.0;
  UpdateTurrets(game, 0);
  ASSERT_EQ(game.world.blasts.size(), 1u);
  EXPECT_NEAR(game.world.blasts[0].heading, -80, 1.0);

  // Pointing outside the arc: no shot, the turret goes back to rest.
  PointMouseAt(-200);
  game.clock.gameTime = 3.0;
  UpdateTurrets(game, 0);
  EXPECT_EQ(game.world.blasts.size(), 1u);
  EXPECT_EQ(rig.turret->onTarget, 0);

  // Another ship's turrets are not the player's.
  game.players[0].playerShipIndex = 1;
  PointMouseAt(-80);
  game.clock.gameTime = 4.0;
  UpdateTurrets(game, 0);
  EXPECT_EQ(rig.turret->targetIndex, 1);
  EXPECT_EQ(rig.turret->hasTarget, 1);
}

TEST_F(TurretTest, PulseSoundFollowsEveryTurretStepAfterTheFirstVolley) {
  TurretRig rig = AddTurretShip(-90, 0, 90);
  TurretSlot idle = *rig.turret;
  idle.arcWidth = 10;
  idle.restAngle = 180;  // looks backwards, sees no enemy
  rig.ship->turrets.insert(rig.ship->turrets.begin(), idle);
  rig.ship->turrets.push_back(idle);  // and one more after the firing one
  AddShip({.team = 1, .x = 300, .hull = 100});

  game.settings.soundsEnabled = true;
  game.clock.gameTime = 1.5;
  UpdateTurrets(game, 0);
  ASSERT_EQ(game.world.blasts.size(), 1u);
  // Nothing after the first (idle) turret, then after the firing one and the last.
  EXPECT_EQ(QueuedSounds(),
            (std::vector<std::string>{"sound/pulse.wav", "sound/pulse.wav"}));

  ClearFrameEvents(game.frameEvents);
  game.settings.soundsEnabled = false;
  game.clock.gameTime = 3.0;
  UpdateTurrets(game, 0);
  EXPECT_EQ(game.world.blasts.size(), 2u);
  EXPECT_TRUE(QueuedSounds().empty());
}

}  // namespace
