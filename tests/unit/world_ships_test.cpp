/*
 * Checks how CreateShip builds a ship from a design in the shared game catalogue and how
 * RemoveShip takes one out. CreateShip appends the new ship and copies hull from its design. It
 * mounts weapon, turret, engine and sensor slots in design order, skips slots that name a missing
 * design or an unknown kind, and derives weapon and barrel group counts. RemoveShip drops one
 * index and shifts the ships behind it down. The builders push onto the global game, so the
 * fixture resets it before and after each test.
 */
#include <climits>
#include <gtest/gtest.h>
#include <vector>

#include "app/reset.h"
#include "data/designs.h"
#include "sim/world.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

class WorldShips : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(game); }
  void TearDown() override { ResetGameState(game); }

  // Builds one component slot. Angle and distance give the mount position, and facing becomes a
  // weapon's fireAngle or a turret's restAngle and aimAngle. Arc becomes the turret's arcWidth, as
  // the mounting test checks.
  static ComponentSlot* Slot(int32_t kind, int32_t designIndex, int32_t group = 0, float angle = 0,
                             float distance = 0, float facing = 0, float arc = 0) {
    auto* c = new ComponentSlot;
    c->kind = kind;
    c->designIndex = designIndex;
    c->group = group;
    c->mountAngle = angle;
    c->mountDistance = distance;
    c->facing = facing;
    c->arcWidth = arc;
    return c;
  }
};

// Slot groups in design order and the group count they must yield.
struct GroupCase {
  std::vector<int32_t> groups;
  int32_t count;
};

// The expected counts follow a walk that starts at 1 and adds one for each group at least the
// current count. For {0, 2}, 0 adds nothing, then 2 >= 1 makes 2. For {2, 1, 0}, the first entry
// makes 2 and nothing follows, since 1 < 2. {-1, 0} never reaches 1.
const GroupCase kGroupCases[] = {
    {{}, 1},        {{0, 0, 1}, 2}, {{1, 0}, 2},    {{2, 1, 0}, 2},
    {{3}, 2},       {{0, 1, 2}, 3}, {{0, 2}, 2},    {{1, 2, 3}, 4},
    {{-1, 0}, 1},
};

// Each case rebuilds the catalogue from empty, so weapon 0 and ship design 0 are the ones just
// added. Every slot names weapon 0, so all mount and the weapons list matches the group list in
// length.
TEST_F(WorldShips, WeaponGroupCountByTheWalk) {
  for (const GroupCase& c : kGroupCases) {
    SCOPED_TRACE(::testing::PrintToString(c.groups));
    ResetGameState(game);
    AddWeaponDesign({.maxCharge = 50});
    ShipDesign* d = AddShipDesign({.hull = 100});
    for (int32_t g : c.groups) d->components.push_back(Slot(Weapon, 0, g));
    CreateShip(game, 0, 1, 0, 0);
    ASSERT_EQ(game.world.ships.size(), 1u);
    EXPECT_EQ(game.world.ships[0]->weaponGroupCount, c.count);
    ASSERT_EQ(game.world.ships[0]->weapons.size(), c.groups.size());
  }
}

// The case's groups go on turret design 1, which is mounted first, so turrets[0] follows the walk.
// Turret design 0, with one barrel in group 5, gives 2. Barrels add nothing to the ship's weapon
// group count, which stays 1 with no weapon slots.
TEST_F(WorldShips, BarrelGroupCountByTheWalk) {
  for (const GroupCase& c : kGroupCases) {
    SCOPED_TRACE(::testing::PrintToString(c.groups));
    ResetGameState(game);
    AddTurretDesign({.turnSpeed = 3, .barrelGroups = {5}});
    AddTurretDesign({.turnSpeed = 3, .barrelGroups = c.groups});
    ShipDesign* d = AddShipDesign({.hull = 100});
    d->components.push_back(Slot(Turret, 1));
    d->components.push_back(Slot(Turret, 0));
    CreateShip(game, 0, 0, 0, 0);
    ASSERT_EQ(game.world.ships.size(), 1u);
    ASSERT_EQ(game.world.ships[0]->turrets.size(), 2u);
    EXPECT_EQ(game.world.ships[0]->turrets[0].barrelGroupCount, c.count);
    EXPECT_EQ(game.world.ships[0]->turrets[1].barrelGroupCount, 2);  // a lone barrel in group 5
    EXPECT_EQ(game.world.ships[0]->weaponGroupCount, 1);
  }
}

// Mixes every component kind. Reactor, hyper drive and EC slots fill none of the checked lists,
// and each list keeps the order its slots have in the design.
TEST_F(WorldShips, CreateShipMountsComponentsInDesignOrder) {
  AddWeaponDesign({.maxCharge = 40});
  AddWeaponDesign({.maxCharge = 75});
  AddTurretDesign({.turnSpeed = 7.9f});
  AddTurretDesign({.turnSpeed = -7.9f});
  AddEngineDesign();
  game.catalogue.sensorDesigns.push_back(new SensorDesign);
  AddShipDesign({.hull = 10});
  ShipDesign* d = AddShipDesign({.hull = 250});
  d->components.push_back(Slot(Weapon, 1, 0, 10, 20, 30));
  d->components.push_back(Slot(Reactor, 0, 0, 1, 1));
  d->components.push_back(Slot(Turret, 0, 0, 40, 50, 60, 70));
  d->components.push_back(Slot(Sensor, 0, 0, 80, 90));
  d->components.push_back(Slot(Weapon, 0, 1, -10, -20, -30));
  d->components.push_back(Slot(HyperDrive, 0, 0, 1, 1));
  d->components.push_back(Slot(Engine, 0, 0, 100, 110));
  d->components.push_back(Slot(Turret, 1, 0, 120, 130, 140, 150));
  d->components.push_back(Slot(EC, 0, 0, 1, 1));

  CreateShip(game, 0, 2, -5, -6);  // some other ship first: the new one is appended
  CreateShip(game, 1, 3, 12.5f, -7.25f);
  ASSERT_EQ(game.world.ships.size(), 2u);
  const Ship& s = *game.world.ships[1];
  EXPECT_EQ(s.designIndex, 1);
  EXPECT_EQ(s.team, 3);
  EXPECT_EQ(s.x, 12.5f);
  EXPECT_EQ(s.y, -7.25f);
  EXPECT_EQ(s.hull, 250.0f);
  EXPECT_EQ(s.state, Alive);
  EXPECT_EQ(s.heading, 0.0f);
  EXPECT_EQ(s.weaponGroup, 0);
  // Groups 0 and then 1 give 2 by the walk.
  EXPECT_EQ(s.weaponGroupCount, 2);
  EXPECT_TRUE(s.fires.empty());
  EXPECT_TRUE(s.exhaustPuffs.empty());

  ASSERT_EQ(s.weapons.size(), 2u);
  EXPECT_EQ(s.weapons[0].designIndex, 1);
  // A weapon starts charged to its design's maxCharge. Slot 0 names design 1, which holds 75.
  EXPECT_EQ(s.weapons[0].charge, 75);
  EXPECT_EQ(s.weapons[0].mountAngle, 10.0f);
  EXPECT_EQ(s.weapons[0].mountDistance, 20.0f);
  EXPECT_EQ(s.weapons[0].fireAngle, 30.0f);
  EXPECT_EQ(s.weapons[1].designIndex, 0);
  EXPECT_EQ(s.weapons[1].group, 1);
  EXPECT_EQ(s.weapons[1].charge, 40);
  EXPECT_EQ(s.weapons[1].fireAngle, -30.0f);

  ASSERT_EQ(s.turrets.size(), 2u);
  const TurretSlot& t = s.turrets[0];
  EXPECT_EQ(t.designIndex, 0);
  EXPECT_EQ(t.mountAngle, 40.0f);
  EXPECT_EQ(t.mountDistance, 50.0f);
  // The slot's facing seeds both restAngle and aimAngle.
  EXPECT_EQ(t.restAngle, 60.0f);
  EXPECT_EQ(t.aimAngle, 60.0f);
  EXPECT_EQ(t.arcWidth, 70.0f);
  // The design's float turnSpeed of 7.9 is stored as an integer, truncated to 7.
  EXPECT_EQ(t.turnSpeed, 7);
  EXPECT_EQ(t.turretMode, 0);
  // A turret design with no barrels still counts one group.
  EXPECT_EQ(t.barrelGroupCount, 1);
  EXPECT_EQ(s.turrets[1].turnSpeed, -7);  // truncated towards zero
  EXPECT_EQ(s.turrets[1].restAngle, 140.0f);

  ASSERT_EQ(s.sensors.size(), 1u);
  EXPECT_EQ(s.sensors[0].mountAngle, 80.0f);
  EXPECT_EQ(s.sensors[0].mountDistance, 90.0f);
  ASSERT_EQ(s.engines.size(), 1u);
  EXPECT_EQ(s.engines[0].mountAngle, 100.0f);
  EXPECT_EQ(s.engines[0].mountDistance, 110.0f);
  EXPECT_EQ(s.engines[0].health, 100.0f);
}

// Each kind gets slots that name an out-of-range design (past the end, negative, INT_MAX) and one
// valid slot marked by its mountAngle, so the surviving entry shows which one was mounted. Kind 99
// must mount nothing.
TEST_F(WorldShips, ComponentsNamingMissingDesignsAreNotMounted) {
  AddWeaponDesign({.maxCharge = 10});
  AddTurretDesign({.turnSpeed = 2, .barrelGroups = {0, 1}});
  AddEngineDesign();
  game.catalogue.sensorDesigns.push_back(new SensorDesign);
  ShipDesign* d = AddShipDesign({.hull = 100});
  d->components.push_back(Slot(Weapon, 1, 4));  // no weapon 1: its group 4 never counts
  d->components.push_back(Slot(Weapon, -1));
  d->components.push_back(Slot(Weapon, 0, 1, 5));
  d->components.push_back(Slot(Turret, 3));
  d->components.push_back(Slot(Turret, 0, 0, 6));
  d->components.push_back(Slot(Engine, 2));
  d->components.push_back(Slot(Engine, 0, 0, 7));
  d->components.push_back(Slot(Sensor, INT_MAX));
  d->components.push_back(Slot(Sensor, 0, 0, 8));
  d->components.push_back(Slot(99, 0));  // unknown kind
  CreateShip(game, 0, 0, 0, 0);
  ASSERT_EQ(game.world.ships.size(), 1u);
  const Ship& s = *game.world.ships[0];
  ASSERT_EQ(s.weapons.size(), 1u);
  EXPECT_EQ(s.weapons[0].mountAngle, 5.0f);
  // Only weapon 0's group 1 counts, and 1 >= 1 gives 2.
  EXPECT_EQ(s.weaponGroupCount, 2);
  ASSERT_EQ(s.turrets.size(), 1u);
  EXPECT_EQ(s.turrets[0].mountAngle, 6.0f);
  // Barrels {0, 1} give 2 by the same walk.
  EXPECT_EQ(s.turrets[0].barrelGroupCount, 2);
  ASSERT_EQ(s.engines.size(), 1u);
  EXPECT_EQ(s.engines[0].mountAngle, 7.0f);
  ASSERT_EQ(s.sensors.size(), 1u);
  EXPECT_EQ(s.sensors[0].mountAngle, 8.0f);
}

// Float turn speeds beyond the int range end up at INT_MAX or INT_MIN by sign.
TEST_F(WorldShips, HugeTurnSpeedSaturates) {
  AddTurretDesign({.turnSpeed = 1e30f});
  AddTurretDesign({.turnSpeed = -1e30f});
  ShipDesign* d = AddShipDesign({.hull = 100});
  d->components.push_back(Slot(Turret, 0));
  d->components.push_back(Slot(Turret, 1));
  CreateShip(game, 0, 0, 0, 0);
  ASSERT_EQ(game.world.ships.size(), 1u);
  EXPECT_EQ(game.world.ships[0]->turrets[0].turnSpeed, INT_MAX);
  EXPECT_EQ(game.world.ships[0]->turrets[1].turnSpeed, INT_MIN);
}

// A negative design hull is copied as it is, and an empty component list still leaves one weapon
// group.
TEST_F(WorldShips, DesignWithoutComponentsGivesABareShip) {
  AddShipDesign({.hull = -5});
  CreateShip(game, 0, 0, 1, 2);
  ASSERT_EQ(game.world.ships.size(), 1u);
  EXPECT_TRUE(game.world.ships[0]->weapons.empty());
  EXPECT_TRUE(game.world.ships[0]->engines.empty());
  EXPECT_EQ(game.world.ships[0]->weaponGroupCount, 1);
  EXPECT_EQ(game.world.ships[0]->hull, -5.0f);
}

// Only indices in [0, number of designs) create a ship. With two designs, 2 is one past the end.
TEST_F(WorldShips, CreateShipOutsideTheDesignListCreatesNothing) {
  CreateShip(game, 0, 0, 0, 0);  // no designs at all
  EXPECT_TRUE(game.world.ships.empty());
  AddShipDesign({.hull = 100});
  AddShipDesign({.hull = 100});
  CreateShip(game, 2, 0, 0, 0);
  CreateShip(game, -1, 0, 0, 0);
  CreateShip(game, INT_MIN, 0, 0, 0);
  EXPECT_TRUE(game.world.ships.empty());
  CreateShip(game, 1, 0, 0, 0);
  EXPECT_EQ(game.world.ships.size(), 1u);
}

// Five ships at x 0 to 4 make each one identifiable by position after removals.
TEST_F(WorldShips, RemoveShipShiftsTheShipsBehind) {
  AddWeaponDesign({.maxCharge = 10});
  ShipDesign* d = AddShipDesign({.hull = 100});
  d->components.push_back(Slot(Weapon, 0));
  for (int i = 0; i < 5; ++i) CreateShip(game, 0, 0, static_cast<float>(i), 0);
  // Give the removed ship something in every list (ASan checks they are freed).
  Ship& doomed = *game.world.ships[2];
  doomed.fires.emplace_back();
  doomed.attachedParticles.emplace_back();
  doomed.exhaustPuffs.emplace_back();
  doomed.smokePuffs.emplace_back();
  doomed.sensors.emplace_back();
  doomed.engines.emplace_back();
  doomed.turrets.emplace_back();
  Ship* formerThree = game.world.ships[3];
  RemoveShip(game, 2);
  ASSERT_EQ(game.world.ships.size(), 4u);
  // The same Ship object moves down a place: the pointers behind are shifted, not rebuilt.
  EXPECT_EQ(game.world.ships[2], formerThree);
  std::vector<float> xs;
  for (const Ship* s : game.world.ships) xs.push_back(s->x);
  EXPECT_EQ(xs, (std::vector<float>{0, 1, 3, 4}));

  // Four ships remain, so 4 is one past the end and, like -1 and INT_MAX, removes nothing.
  RemoveShip(game, 4);
  RemoveShip(game, -1);
  RemoveShip(game, INT_MAX);
  EXPECT_EQ(game.world.ships.size(), 4u);
  // Removing the last ship and then the first leaves x 1 and 3.
  RemoveShip(game, 3);
  RemoveShip(game, 0);
  xs.clear();
  for (const Ship* s : game.world.ships) xs.push_back(s->x);
  EXPECT_EQ(xs, (std::vector<float>{1, 3}));
}

}  // namespace
