/*
 * Drives the simulation's effect code directly on the shared test game. It covers shots moving,
 * hitting and bursting in UpdateBlasts, the spin a hit gives, shock waves, the particle and debris
 * spawners, and the ageing of particles, debris and puffs. Every fixture test starts from a reset
 * game with frame factor 1, ship design 0 (kDebrisShip) and weapon design 0, whose fields a test
 * changes before it creates shots. Spawner tests seed the game's generator and replay the same
 * draws with ReferenceRandom, which shows which draw feeds which field and how many draws each
 * record takes.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/reset.h"
#include "core/clock.h"
#include "core/options.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/player.h"
#include "data/designs.h"
#include "platform/sound.h"
#include "sim/effects.h"
#include "sim/step.h"
#include "sim/shots.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "tests/unit/frame_events.h"
#include "tests/unit/reference_random.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

// Degrees-to-radians factor. The spawner cases use it to place a record along a drawn direction r,
// as sin(r × kK) across and cos(-r × kK) up.
constexpr double kK = 0.017453292;

// The ship design the cases share: its debris image and sizes show up in
// what hits and wrecks leave behind.
const ShipDesignValues kDebrisShip{
    .mass = 10, .hull = 100, .debrisTexture = 7, .hitDebrisSize = 4, .wreckDebrisSize = 12};

// A shot made the game's way, then given the owner the case needs; returns
// its index in the list.
size_t AddBlast(float x, float y, float heading, int32_t ownerIndex, int32_t ownerTeam,
                int32_t design = 0) {
  // The team is overwritten after creation. This lets a case give a shot a team that differs from
  // its owner ship's, or a team for an owner index that names no ship.
  CreateBlast(game, x, y, heading, design, ownerIndex);
  game.world.blasts.back().ownerTeam = ownerTeam;
  return game.world.blasts.size() - 1;
}

// Takes any list of Explosion, so it counts both the world's particles and those riding on a ship.
template <class List>
int CountKind(const List& list, int32_t kind) {
  int n = 0;
  for (const Explosion& e : list) n += e.kind == kind ? 1 : 0;
  return n;
}

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    ClearFrameEvents(game.frameEvents);
    // At factor 1, one UpdateBlasts moves a shot by its full blastSpeed and ages records by one
    // whole step, which the numbers below rely on.
    game.clock.frameFactor = 1.0;
    AddShipDesign(kDebrisShip);
    weapon = AddWeaponDesign({.damage = 10, .impactForce = 50, .range = 500});
  }
  void TearDown() override { ResetGameState(game); }
  // Weapon design 0. Shots made later with the default design read it, so a case sets its speed,
  // range or burst before calling AddBlast.
  WeaponDesign* weapon = nullptr;
};

// ------------------------------------------------------------- hit test

struct HitCase {
  const char* name;
  float shotX, shotY;
  int32_t team;
  float shipX, shipY;
  int32_t state;
  float cameraX, zoomSmoothed;
  // Index of the ship that fired. The ship at this index is never hit, even when its team differs
  // from the shot's.
  int32_t ownerIndex;
  bool hit;
};

class BlastHit : public EffectsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BlastHit, HitsOnlyVisibleEnemiesWithin25Units) {
  const HitCase& c = GetParam();
  // Ship 0 fires and sits far from every shot, so only the target can be struck. A hit costs
  // weapon damage 10, leaving hull 90.
  AddShip({.x = -400, .y = -300, .hull = 100});  // the shooter
  Ship* target = AddShip({.team = c.team, .x = c.shipX, .y = c.shipY, .hull = 100});
  target->state = c.state;
  game.players[0].cameraX = c.cameraX;
  game.players[0].zoomSmoothed = c.zoomSmoothed;
  const size_t b = AddBlast(c.shotX, c.shotY, 0, c.ownerIndex, 0);
  UpdateBlasts(game);
  EXPECT_FLOAT_EQ(target->hull, c.hit ? 90 : 100);
  ASSERT_EQ(game.world.blasts.size(), 1u);
  // A hit shot stays in the list, marked spent (alive 0); it is taken out on a later update.
  EXPECT_EQ(game.world.blasts[b].alive, c.hit ? 0 : 1);
}

// Except in JustOutOfReach, the target is at most about 14 units from the shot. So each miss comes
// from the one thing its case changes: the visible rectangle, the team, a Destroyed wreck or the
// owner index. Disabled and Exploding ships can still be hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlastHit,
    ::testing::Values(
        HitCase{"Near", 0, 0, 1, 10, 10, Alive, 0, 0, 0, true},
        HitCase{"JustOutOfReach", 0, 0, 1, 25, 0, Alive, 0, 0, 0, false},
        // The rectangle is 1024 x 768 around the camera, widened by 11 per zoom step.
        HitCase{"ShotOutsideTheRectangle", 515, 0, 1, 505, 0, Alive, 0, 0, 0, false},
        HitCase{"ShipOutsideTheRectangle", 0, 380, 1, 0, 390, Alive, 0, 0, 0, false},
        HitCase{"ZoomWidensTheRectangle", 515, 0, 1, 520, 0, Alive, 0, 2, 0, true},
        HitCase{"RectangleFollowsTheCamera", 1000, 0, 1, 1005, 0, Alive, 1000, 0, 0, true},
        HitCase{"CameraElsewhere", 0, 0, 1, 5, 0, Alive, 1000, 0, 0, false},
        HitCase{"OwnTeam", 0, 0, 0, 5, 0, Alive, 0, 0, 0, false},
        HitCase{"Wreck", 0, 0, 1, 5, 0, Destroyed, 0, 0, 0, false},
        HitCase{"Disabled", 0, 0, 1, 5, 0, Disabled, 0, 0, 0, true},
        HitCase{"Exploding", 0, 0, 1, 5, 0, Exploding, 0, 0, 0, true},
        HitCase{"OwnerByIndex", 0, 0, 1, 5, 0, Alive, 0, 0, 1, false}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// Ship a is 10 to the right, b is 10 to the left, far is 30 above (out of reach) and friendly is
// on the shooter's team. The shot is not stopped by its first hit.
TEST_F(EffectsTest, OneShotHitsEveryEnemyWithinReachInTheSameFrame) {
  AddShip({.x = -400, .y = -300, .hull = 100});
  Ship* a = AddShip({.team = 1, .x = 10, .hull = 100});
  Ship* b = AddShip({.team = 1, .x = -10, .hull = 100});
  Ship* far = AddShip({.team = 1, .y = 30, .hull = 100});
  Ship* friendly = AddShip({.y = 5, .hull = 100});
  AddBlast(0, 0, 0, 0, 0);
  UpdateBlasts(game);
  EXPECT_FLOAT_EQ(a->hull, 90);
  EXPECT_FLOAT_EQ(b->hull, 90);
  EXPECT_FLOAT_EQ(far->hull, 100);
  EXPECT_FLOAT_EQ(friendly->hull, 100);
  // Each hit at divisor 1 gives three impact flames and three hit debris, so two hits leave six
  // debris.
  EXPECT_EQ(a->attachedParticles.size(), 3u);
  EXPECT_EQ(b->attachedParticles.size(), 3u);
  EXPECT_EQ(game.world.debris.size(), 6u);
}

struct HitEffectsCase {
  int32_t particleDivisor;
  size_t debris, impactFlames, sparks;
};

class HitEffects : public EffectsTest, public ::testing::WithParamInterface<HitEffectsCase> {};

TEST_P(HitEffects, HitKnocksOffDebrisAndThrowsParticles) {
  const HitEffectsCase& c = GetParam();
  game.options.particleDivisor = c.particleDivisor;
  AddShip({.x = -400, .y = -300, .hull = 100});
  Ship* target = AddShip({.team = 1, .x = 5, .hull = 100});
  AddBlast(0, 0, 0, 0, 0);
  UpdateBlasts(game);
  EXPECT_EQ(game.world.debris.size(), c.debris);
  for (const Debris& d : game.world.debris) {
    // The debris width comes from kDebrisShip's hitDebrisSize 4, not its wreckDebrisSize 12, and
    // the lifetime is 2.
    EXPECT_FLOAT_EQ(d.width, 4);  // the hit size, not the wreck size
    EXPECT_FLOAT_EQ(d.lifetime, 2);
  }
  EXPECT_EQ(target->attachedParticles.size(), c.impactFlames);
  EXPECT_EQ(CountKind(target->attachedParticles, 1), static_cast<int>(c.impactFlames));
  EXPECT_EQ(game.world.explosions.size(), c.sparks);
  EXPECT_EQ(CountKind(game.world.explosions, 4), static_cast<int>(c.sparks));
}

// Each count is the divisor-1 count divided by the divisor in integers: 3 / 2 = 1, 15 / 2 = 7, 3 /
// 5 = 0, 15 / 5 = 3.
INSTANTIATE_TEST_SUITE_P(ByParticleDivisor, HitEffects,
                         ::testing::Values(HitEffectsCase{1, 3, 3, 15},
                                           HitEffectsCase{2, 1, 1, 7},
                                           HitEffectsCase{5, 0, 0, 3}));

TEST_F(EffectsTest, HitSpinsTheShipByImpactOverMassAndTurnsItOnce) {
  AddShip({.x = -400, .y = -300, .hull = 100});
  Ship* target = AddShip({.team = 1, .hull = 100});
  target->turnRate = 1;
  target->heading = -100;
  AddBlast(10, 0, 0, 0, 0);  // on the ship's right, flying +y: counter-clockwise
  UpdateBlasts(game);
  // ImpactSpin gives 50 x 1.1; mass 10.
  EXPECT_NEAR(target->turnRate, 1 + 5.5, 1e-4);
  // The ship turns once by its new rate: 6.5 × 0.1 = 0.65 at frame factor 1.
  EXPECT_NEAR(target->heading, -100 + 0.65, 1e-4);
}

// The spin of a hit is read from the list by the hitting shot's index, while
// shots ahead of it in the list drop out in the same sweep.
TEST_F(EffectsTest, HitSpinComesFromTheHittingShotWhateverDropsBeforeIt) {
  struct Case {
    const char* name;
    int spentAhead;    // would spin the ship the other way
    int unknownAhead;  // would not spin it at all
  };
  const Case cases[] = {{"nothing ahead", 0, 0},
                        {"a spent shot ahead", 1, 0},
                        {"a shot of an unknown weapon ahead", 0, 1},
                        {"three ahead", 2, 1}};
  weapon->blastSpeed = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The world is emptied for each case, so ship 0 is the shooter and ship 1 the target every
    // time.
    game.world = World{};
    AddShip({.x = -400, .y = -300, .hull = 100});
    Ship* target = AddShip({.team = 1, .hull = 100});
    for (int n = 0; n < c.spentAhead; ++n) {
      // A spent shot aimed the other way. It is dropped in the same sweep, moving the hitting shot
      // to a lower index.
      game.world.blasts[AddBlast(10, 0, 180, 0, 0)].alive = 0;  // on the right, flying -y
    }
    // Weapon design 99 does not exist, so this shot is removed in the sweep without spinning
    // anything.
    for (int n = 0; n < c.unknownAhead; ++n) AddBlast(10, 0, 180, 0, 0, 99);
    // Flies 20 up to (10, 0): on the ship's right, flying +y.
    AddBlast(10, -20, 0, 0, 0);
    UpdateBlasts(game);
    // 50 x 1.1 over mass 10, where the shot is after this frame's move.
    EXPECT_NEAR(target->turnRate, 5.5, 1e-4);
    EXPECT_NEAR(target->heading, 0.55, 1e-4);
    // Only the hitting shot, now spent, is left. It sits at index 0 whatever was ahead of it, and
    // the spin matches it alone.
    ASSERT_EQ(game.world.blasts.size(), 1u);
    EXPECT_EQ(game.world.blasts[0].alive, 0);
    EXPECT_NEAR(game.world.blasts[0].y, 0, 1e-4);
  }
}

TEST_F(EffectsTest, ShotFliesAlongItsDirectionWhileItsDrawnHeadingSpins) {
  weapon->blastSpeed = 20;
  weapon->blastSpin = 15;
  game.clock.frameFactor = 0.5;
  AddBlast(0, 0, -90, 0, 0);  // towards +x
  UpdateBlasts(game);
  ASSERT_EQ(game.world.blasts.size(), 1u);
  const Blast& b = game.world.blasts[0];
  EXPECT_NEAR(b.x, 10, 1e-4);
  EXPECT_NEAR(b.y, 0, 1e-4);
  // The drawn heading turns by spin × factor, 15 × 0.5 = 7.5, from -90 to -82.5. The flight
  // direction stays at its creation value of +x, and the shot moves 20 × 0.5 = 10.
  EXPECT_FLOAT_EQ(b.heading, -82.5);
  EXPECT_NEAR(b.dirX, 1, 1e-6);
  EXPECT_EQ(b.alive, 1);
}

TEST_F(EffectsTest, ShotPastItsRangeStillHitsInThatFrameAndGoesInTheNext) {
  weapon->blastSpeed = 20;
  weapon->range = 30;
  AddShip({.x = -400, .y = -300, .hull = 100});
  Ship* target = AddShip({.team = 1, .y = 55, .hull = 100});
  AddBlast(0, 0, 0, 0, 0);
  UpdateBlasts(game);
  ASSERT_EQ(game.world.blasts.size(), 1u);
  // At y 20 the shot is inside its range of 30 but 35 from the ship at y 55, out of reach.
  EXPECT_EQ(game.world.blasts[0].alive, 1);
  EXPECT_FLOAT_EQ(target->hull, 100);
  UpdateBlasts(game);  // at 40: past the range, 15 from the ship
  ASSERT_EQ(game.world.blasts.size(), 1u);
  // At y 40 the shot is past its range and marked spent, but it is still tested that frame and is
  // 15 from the ship, so the hit lands.
  EXPECT_EQ(game.world.blasts[0].alive, 0);
  EXPECT_FLOAT_EQ(target->hull, 90);
  // A spent shot is removed on the update after it was marked.
  UpdateBlasts(game);
  EXPECT_TRUE(game.world.blasts.empty());
  EXPECT_TRUE(QueuedSounds().empty());  // this weapon does not burst
}

TEST_F(EffectsTest, BurstComesOneFrameAfterTheHitWithShockWaveAndSound) {
  weapon->burstSize = 110;
  // Bursting needs blastKind 1 together with a nonzero burstSize, as OnlyBurstingWeaponsBurst
  // checks.
  weapon->blastKind = 1;
  game.settings.soundsEnabled = false;  // the burst is heard anyway
  AddShip({.x = -400, .y = -300, .hull = 100});
  Ship* target = AddShip({.team = 1, .x = 10, .hull = 100});
  AddBlast(0, 0, 0, 0, 0);

  UpdateBlasts(game);
  EXPECT_FLOAT_EQ(target->hull, 90);
  // The hitting frame only marks the shot spent: no burst, no shock wave and no sound yet.
  EXPECT_EQ(game.world.blasts.size(), 1u);
  EXPECT_EQ(CountKind(game.world.explosions, 3), 0);
  EXPECT_EQ(CountKind(game.world.explosions, 0), 0);
  EXPECT_TRUE(QueuedSounds().empty());
  const float vxAfterHit = target->vx;

  UpdateBlasts(game);
  // The update that removes the spent shot makes the burst: one kind-3 shock wave and eight kind-0
  // flames at the shot.
  EXPECT_TRUE(game.world.blasts.empty());
  ASSERT_EQ(CountKind(game.world.explosions, 3), 1);
  EXPECT_EQ(CountKind(game.world.explosions, 0), 8);
  for (const Explosion& e : game.world.explosions) {
    if (e.kind == 3) EXPECT_FLOAT_EQ(e.lifetime, 2);  // 110 / 55
    if (e.kind == 0) EXPECT_FLOAT_EQ(e.lifetime, 3);  // 110 / 35 in integers
    if (e.kind == 3 || e.kind == 0) EXPECT_NEAR(e.maxSize, 110, 1.0);
  }
  EXPECT_EQ(QueuedSounds(), std::vector<std::string>{"sound/xp3.wav"});
  // Shock wave of strength 50 x 0.2 = 10 from 10 units: f = (20 - 10) / 10.
  EXPECT_NEAR(target->vx - vxAfterHit, 0.5, 1e-5);
  // The shock wave's damage is f × strength / 40 = 1 × 10 / 40 = 0.25, on top of the earlier hit
  // of 10.
  EXPECT_NEAR(target->hull, 89.75, 1e-5);

  UpdateBlasts(game);
  // A later update plays nothing more, so the burst sounds once.
  EXPECT_EQ(QueuedSounds().size(), 1u);
}

TEST_F(EffectsTest, ShotThatRanOutBurstsAtItsLastPosition) {
  weapon->blastSpeed = 20;
  weapon->range = 30;
  weapon->burstSize = 55;
  weapon->blastKind = 1;
  AddBlast(0, 0, 0, 0, 0);
  UpdateBlasts(game);
  UpdateBlasts(game);
  // Speed 20 and range 30 put the shot at y 20, then at y 40 (spent). The third update removes it
  // and bursts there, with no ship needed.
  UpdateBlasts(game);
  EXPECT_TRUE(game.world.blasts.empty());
  ASSERT_EQ(CountKind(game.world.explosions, 3), 1);
  for (const Explosion& e : game.world.explosions) {
    if (e.kind == 3) {
      EXPECT_NEAR(e.y, 40, 1e-4);
      EXPECT_NEAR(e.x, 0, 1e-4);
    }
  }
}

TEST_F(EffectsTest, OnlyBurstingWeaponsBurst) {
  struct Case {
    int32_t burstSize, blastKind;
  };
  for (Case c : {Case{110, 0}, Case{0, 1}, Case{110, 2}}) {
    weapon->burstSize = c.burstSize;
    weapon->blastKind = c.blastKind;
    // The shot is marked spent at once, so one update removes it. Only the burst can add
    // explosions or sounds.
    game.world.blasts[AddBlast(0, 0, 0, 0, 0)].alive = 0;
    UpdateBlasts(game);
    EXPECT_TRUE(game.world.blasts.empty());
    EXPECT_TRUE(game.world.explosions.empty()) << c.burstSize << " " << c.blastKind;
    EXPECT_TRUE(QueuedSounds().empty());
  }
}

// Designs 99 and -3 are both outside the weapon list. Both shots are removed in the same update,
// while the valid one still moves its 10 units up.
TEST_F(EffectsTest, ShotOfAnUnknownWeaponIsRemovedAndTheOthersGoOn) {
  weapon->blastSpeed = 10;
  AddBlast(0, 0, 0, 0, 0, 99);
  AddBlast(0, 0, 0, 0, 0, -3);
  AddBlast(0, 0, 0, 0, 0);
  UpdateBlasts(game);
  ASSERT_EQ(game.world.blasts.size(), 1u);
  EXPECT_EQ(game.world.blasts[0].designIndex, 0);
  EXPECT_NEAR(game.world.blasts[0].y, 10, 1e-5);
}

TEST_F(EffectsTest, ShotWhoseOwnerIsGoneStillKnowsItsTeam) {
  Ship* friendly = AddShip({.team = 1, .x = 5, .hull = 100});
  Ship* enemy = AddShip({.x = -5, .hull = 100});
  // Owner index 7 names no ship, so the shot's own team 1 decides: the team-1 ship is spared and
  // the team-0 ship takes 10.
  AddBlast(0, 0, 0, 7, 1);  // ship 7 has been removed
  UpdateBlasts(game);
  EXPECT_FLOAT_EQ(friendly->hull, 100);
  EXPECT_FLOAT_EQ(enemy->hull, 90);
}

// ------------------------------------------------------------ ImpactSpin

struct SpinCase {
  const char* name;
  float shotX, shotY, heading;
  float expected;
};

class ImpactSpinCases : public EffectsTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(ImpactSpinCases, FactorAndDirection) {
  const SpinCase& c = GetParam();
  // The shot is placed relative to a ship centre of (3, -2), so the result depends only on the
  // offset (shotX, shotY) and the heading. The shot is blast 0.
  AddBlast(c.shotX + 3, c.shotY - 2, c.heading, 0, 0);
  EXPECT_NEAR(ImpactSpin(game, 0, 3, -2), c.expected, 1e-3);
}

// Force 50. Across the radius s = 1.1; straight outward 2.1 (returned
// unscaled, as the two directions agree).
INSTANTIATE_TEST_SUITE_P(
    Cases, ImpactSpinCases,
    ::testing::Values(SpinCase{"RightSideFlyingUpTurnsCounterClockwise", 10, 0, 0, 55},
                      SpinCase{"RightSideFlyingDownTurnsClockwise", 10, 0, 180, -55},
                      SpinCase{"TopFlyingRightTurnsClockwise", 0, 10, -90, -55},
                      SpinCase{"TopFlyingLeftTurnsCounterClockwise", 0, 10, 90, 55},
                      SpinCase{"LeftSideFlyingDownTurnsCounterClockwise", -10, 0, 180, 55},
                      SpinCase{"BottomFlyingRightTurnsCounterClockwise", 0, -10, -90, 55},
                      SpinCase{"StraightOutward", 10, 0, -90, 2.1f}),
    [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, ShotAtTheCentreSpinsLeast) {
  AddBlast(10, 0, 90, 0, 0);  // flying -x, straight at the centre
  // A shot heading straight at the centre gives the smallest spin, force × 0.1: 5 for force 50.
  // Its sign is not checked.
  EXPECT_NEAR(std::fabs(ImpactSpin(game, 0, 0, 0)), 50 * 0.1, 1e-3);
  weapon->impactForce = 80;
  AddBlast(0, 7, 180, 0, 0);  // from above, straight down at the centre
  // Blast 1 was made after the force became 80, so its spin is 80 × 0.1 = 8.
  EXPECT_NEAR(std::fabs(ImpactSpin(game, 1, 0, 0)), 80 * 0.1, 1e-3);
  EXPECT_EQ(ImpactSpin(game, 5, 0, 0), 0);  // no such shot
}

// ------------------------------------------------------------- ShockWave

struct WaveCase {
  const char* name;
  float x, y;
  int32_t mass;
  int32_t state;
  float vx, vy, hullLoss;
};

class ShockWaveReach : public EffectsTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(ShockWaveReach, PushesAwayAndDamagesWithinTwiceTheStrength) {
  const WaveCase& c = GetParam();
  ShipDesignValues design = kDebrisShip;
  design.mass = c.mass;
  // Each case builds its own design with the case's mass, so only that field differs from
  // kDebrisShip.
  Ship* s = AddShip({.design = AddShipDesign(design), .x = c.x, .y = c.y, .hull = 100});
  s->state = c.state;
  // Strength 50 reaches 100 units. For Right: d = 60, p = 40, f = 40 / 10 = 4, push 50 / 20 × 4 =
  // 10 along +x, damage 4 × 50 / 40 = 5.
  ShockWave(game, 0, 0, 50);
  EXPECT_NEAR(s->vx, c.vx, 1e-4);
  EXPECT_NEAR(s->vy, c.vy, 1e-4);
  EXPECT_NEAR(100 - s->hull, c.hullLoss, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShockWaveReach,
    ::testing::Values(
        // p = 100 - d, f = p / mass, push = 50 / 20 * f, damage = f * 50 / 40.
        WaveCase{"Right", 60, 0, 10, Alive, 10, 0, 5},
        WaveCase{"Below", 0, -60, 10, Alive, 0, -10, 5},
        WaveCase{"HeavierMovesLess", 60, 0, 20, Alive, 5, 0, 2.5},
        WaveCase{"WrecksToo", 60, 0, 10, Destroyed, 10, 0, 5},
        WaveCase{"AtTheCentrePushedUp", 0, 0, 10, Alive, 0, 25, 12.5},
        WaveCase{"AtTheEdge", 100, 0, 10, Alive, 0, 0, 0},
        WaveCase{"Beyond", 0, 150, 10, Alive, 0, 0, 0}),
    [](const ::testing::TestParamInfo<WaveCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------ spawners' draws

TEST(ReferenceGenerator, SeedOneGivesTheKnownDraws) {
  // Pins the reference generator itself, so the spawner cases that replay its draws cannot pass
  // with a wrong generator.
  ReferenceRandom r{1};
  EXPECT_EQ(r.Take(5), (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));
}

double Scatter(int32_t r1, int32_t r2, double scale, double factor) {
  // The spread a spawner adds: the difference of two draws times a scale (the record's maxSize in
  // these cases) times a factor.
  return (r1 - r2) * scale * factor;
}

TEST_F(EffectsTest, FlameParticleDrawsDirectionScatterSpeedMaxSizeSize) {
  SeedRandom(game.random, 1);
  SpawnParticles(game, {.kind = FlameParticle,
                        .x = 100,
                        .y = 200,
                        .size = 2,
                        .maxSize = 1000,
                        .count = 1,
                        .lifetime = 5,
                        .speedFactor = 10,
                        .growthDivisor = 3,
                        .spin = 7,
                        .shipIndex = -1,
                        .colourSet = 0});
  // A flame takes eight draws in this order: direction, two for x scatter, two for y scatter,
  // speed (draw × speedFactor × 0.0002), maxSize (draw × 3e-5 added) and size (draw × 3e-5 added).
  const std::vector<int32_t> r = ReferenceRandom{1}.Take(8);
  ASSERT_EQ(game.world.explosions.size(), 1u);
  const Explosion& e = game.world.explosions[0];
  EXPECT_EQ(e.kind, 0);
  // The direction is the first draw, negated.
  EXPECT_FLOAT_EQ(e.direction, -r[0]);
  EXPECT_NEAR(e.x, 100 + Scatter(r[1], r[2], 1000, 9e-6), 1e-3);
  EXPECT_NEAR(e.y, 200 + Scatter(r[3], r[4], 1000, 9e-6), 1e-3);
  EXPECT_NEAR(e.speed, r[5] * 10 * 0.0002, 1e-4);
  EXPECT_NEAR(e.maxSize, r[6] * 3e-5 + 1000, 1e-3);
  EXPECT_NEAR(e.size, r[7] * 3e-5 + 2, 1e-5);
  EXPECT_FLOAT_EQ(e.lifetime, 5);
  EXPECT_FLOAT_EQ(e.growthDivisor, 3);
  EXPECT_FLOAT_EQ(e.spin, 7);
  EXPECT_FLOAT_EQ(e.age, 0);
  // Colour set 0 leaves the flame white.
  EXPECT_FLOAT_EQ(e.red, 1);
  EXPECT_FLOAT_EQ(e.green, 1);
  EXPECT_FLOAT_EQ(e.blue, 1);
}

TEST_F(EffectsTest, ImpactFlameRidesOnItsShipAndDrawsItsOffsetFirst) {
  Ship* s = AddShip({.team = 1, .hull = 100});
  s->heading = -30;
  SeedRandom(game.random, 1);
  SpawnParticles(game, {.kind = ImpactFlame,
                        .x = 0,
                        .y = 25,
                        .size = 8,
                        .maxSize = 1000,
                        .count = 1,
                        .lifetime = 2.5f,
                        .speedFactor = 0.07f,
                        .growthDivisor = 5,
                        .spin = 0,
                        .shipIndex = 0,
                        .colourSet = 1});
  // An impact flame takes twelve draws: direction, four for its offset (factor 8e-6), four for its
  // position scatter, then speed, maxSize and size.
  const std::vector<int32_t> r = ReferenceRandom{1}.Take(12);
  // It rides on ship 0 in attachedParticles, and none goes into the world's list.
  EXPECT_TRUE(game.world.explosions.empty());
  ASSERT_EQ(s->attachedParticles.size(), 1u);
  const Explosion& e = s->attachedParticles[0];
  EXPECT_FLOAT_EQ(e.direction, -r[0]);
  EXPECT_FLOAT_EQ(e.relDistance, 25);
  EXPECT_NEAR(e.relAngle, -330, 1e-3);  // straight above, relative to heading -30
  EXPECT_NEAR(e.offsetX, Scatter(r[1], r[2], 1000, 8e-6), 1e-3);
  EXPECT_NEAR(e.offsetY, Scatter(r[3], r[4], 1000, 8e-6), 1e-3);
  EXPECT_NEAR(e.x, Scatter(r[5], r[6], 1000, 9e-6), 1e-3);
  EXPECT_NEAR(e.y, 25 + Scatter(r[7], r[8], 1000, 9e-6), 1e-3);
  EXPECT_NEAR(e.speed, r[9] * 0.07 * 0.0002, 1e-5);
  EXPECT_NEAR(e.maxSize, r[10] * 3e-5 + 1000, 1e-3);
  EXPECT_NEAR(e.size, r[11] * 3e-5 + 8, 1e-5);
  // Colour set 1 gives red and blue 0.8 with full green.
  EXPECT_FLOAT_EQ(e.red, 0.8f);
  EXPECT_FLOAT_EQ(e.green, 1);
  EXPECT_FLOAT_EQ(e.blue, 0.8f);
}

TEST_F(EffectsTest, RingParticleStarts25OutAndDrawsItsLifetimeNext) {
  SeedRandom(game.random, 1);
  SpawnParticles(game, {.kind = RingParticle,
                        .x = 10,
                        .y = 20,
                        .size = 0,
                        .maxSize = 1.5f,
                        .count = 1,
                        .lifetime = 1,
                        .speedFactor = 2,
                        .growthDivisor = 1,
                        .spin = 0,
                        .shipIndex = -1,
                        .colourSet = 0});
  // A ring takes nine draws. The second draw lengthens its lifetime by draw × 0.0002 before the
  // position is made, 25 units out along the first draw plus scatter.
  const std::vector<int32_t> r = ReferenceRandom{1}.Take(9);
  ASSERT_EQ(game.world.explosions.size(), 1u);
  const Explosion& e = game.world.explosions[0];
  EXPECT_FLOAT_EQ(e.direction, -r[0]);
  EXPECT_NEAR(e.lifetime, 1 + r[1] * 0.0002, 1e-5);
  EXPECT_NEAR(e.x, 10 + std::sin(r[0] * kK) * 25 + Scatter(r[2], r[3], 1.5, 9e-6), 1e-3);
  EXPECT_NEAR(e.y, 20 + std::cos(-r[0] * kK) * 25 + Scatter(r[4], r[5], 1.5, 9e-6), 1e-3);
  EXPECT_NEAR(e.speed, r[6] * 2 * 0.0002, 1e-4);
  EXPECT_NEAR(e.maxSize, r[7] * 3e-5 + 1.5, 1e-5);
  EXPECT_NEAR(e.size, r[8] * 3e-5, 1e-5);
}

TEST_F(EffectsTest, FlashStaysCentred) {
  SeedRandom(game.random, 1);
  SpawnParticles(game, {.kind = ShockParticle,
                        .x = 10,
                        .y = 20,
                        .size = 0,
                        .maxSize = 300,
                        .count = 1,
                        .lifetime = 3,
                        .speedFactor = 0,
                        .growthDivisor = 0.35f,
                        .spin = 0,
                        .shipIndex = -1,
                        .colourSet = 0});
  // Four draws: direction, one draw that feeds no field checked here, maxSize and size. There is
  // no position scatter and no speed.
  const std::vector<int32_t> r = ReferenceRandom{1}.Take(4);
  ASSERT_EQ(game.world.explosions.size(), 1u);
  const Explosion& e = game.world.explosions[0];
  EXPECT_FLOAT_EQ(e.x, 10);
  EXPECT_FLOAT_EQ(e.y, 20);
  EXPECT_FLOAT_EQ(e.direction, -r[0]);
  EXPECT_FLOAT_EQ(e.speed, 0);
  EXPECT_NEAR(e.maxSize, r[2] * 3e-5 + 300, 1e-3);
  EXPECT_NEAR(e.size, r[3] * 3e-5, 1e-5);
}

// Bit for bit, so that a drift rounded the other way cannot pass.
void ExpectSameBits(const Direction& kept, const Direction& expected) {
  EXPECT_EQ(std::bit_cast<uint64_t>(kept.x), std::bit_cast<uint64_t>(expected.x));
  EXPECT_EQ(std::bit_cast<uint64_t>(kept.y), std::bit_cast<uint64_t>(expected.y));
}

TEST_F(EffectsTest, SpawnedRecordsKeepTheSineAndCosineOfTheirDirection) {
  AddShip({.hull = 100});
  SeedRandom(game.random, 3);
  for (int32_t kind = 0; kind < 5; ++kind) {
    SpawnParticles(game, {.kind = static_cast<ParticleKind>(kind), .maxSize = 10, .count = 4,
                    .lifetime = 1, .speedFactor = 1, .growthDivisor = 1, .shipIndex = 0});
  }
  SpawnDebris(game, 0, 0, 4, Wreckage, 0);
  SpawnDebris(game, 0, 0, 4, HitChips, 0);
  // Five kinds of four records each is 20, less the four impact flames that ride on ship 0,
  // leaving 16. Debris is four wreck pieces plus four hit chips.
  ASSERT_EQ(game.world.explosions.size(), 16u);
  ASSERT_EQ(game.world.ships[0]->attachedParticles.size(), 4u);
  ASSERT_EQ(game.world.debris.size(), 8u);
  for (const Explosion& e : game.world.explosions)
    ExpectSameBits(e.drift, HeadingDirection(e.direction));
  // Flames riding on a ship keep the radians wide, as the ship update does.
  for (const Explosion& e : game.world.ships[0]->attachedParticles) {
    // Ship-borne flames keep the wide form of the direction, so their drift equals what the ship
    // update computes from the same angle.
    ExpectSameBits(e.drift, HeadingDirectionWide(e.direction));
  }
  for (const Debris& f : game.world.debris) ExpectSameBits(f.drift, HeadingDirection(f.direction));
}

TEST_F(EffectsTest, EachParticleKindUsesItsNumberOfDraws) {
  AddShip({.hull = 100});
  const int perParticle[] = {8, 12, 9, 4, 8};
  for (int32_t kind = 0; kind < 5; ++kind) {
    SeedRandom(game.random, 1);
    SpawnParticles(game, {.kind = static_cast<ParticleKind>(kind), .x = 5, .y = 5, .size = 0,
                    .maxSize = 10, .count = 3, .lifetime = 1, .speedFactor = 1, .growthDivisor = 1,
                    .spin = 0, .shipIndex = 0, .colourSet = 0});
    ReferenceRandom reference{1};
    // After three records of a kind, the game's generator must stand where the reference does
    // after 3 × that kind's draw count: 24, 36, 27, 12 and 24.
    reference.Take(3 * perParticle[kind]);
    EXPECT_EQ(game.random.randomState, reference.state) << "kind " << kind;
  }
  EXPECT_EQ(game.world.ships[0]->attachedParticles.size(), 3u);
  // Three records of each of five kinds is 15; the three impact flames sit on the ship, leaving 12
  // in the world.
  EXPECT_EQ(game.world.explosions.size(), 12u);
}

TEST_F(EffectsTest, ImpactFlamesWithoutAValidShipAreNotMade) {
  AddShip({.hull = 100});
  SeedRandom(game.random, 1);
  SpawnParticles(game, {.kind = ImpactFlame, .x = 5, .y = 5, .size = 0, .maxSize = 10, .count = 3,
                  .lifetime = 1, .speedFactor = 1, .growthDivisor = 1, .spin = 0, .shipIndex = 1,
                  .colourSet = 0});
  SpawnParticles(game, {.kind = ImpactFlame, .x = 5, .y = 5, .size = 0, .maxSize = 10, .count = 3,
                  .lifetime = 1, .speedFactor = 1, .growthDivisor = 1, .spin = 0, .shipIndex = -1,
                  .colourSet = 0});
  // The state is still the seed 1, so an impact flame with no valid ship (index 1 of one ship, or
  // -1) is turned away before any draw.
  EXPECT_EQ(game.random.randomState, 1u);
  EXPECT_TRUE(game.world.explosions.empty());
  EXPECT_TRUE(game.world.ships[0]->attachedParticles.empty());
  // Other kinds never look at the ship index.
  SpawnParticles(game, {.kind = SparkParticle, .x = 5, .y = 5, .size = 0, .maxSize = 10, .count = 2,
                  .lifetime = 1, .speedFactor = 1, .growthDivisor = 1, .spin = 0, .shipIndex = 99,
                  .colourSet = 0});
  // Two records despite ship index 99.
  EXPECT_EQ(game.world.explosions.size(), 2u);
}

TEST_F(EffectsTest, HitDebrisDrawsFramesDirectionSpinSpeed) {
  game.clock.gameTime = 12.5;
  SeedRandom(game.random, 1);
  SpawnDebris(game, 100, 50, 1, HitChips, 0);
  // A hit chip takes five draws: two frame picks (draw × 0.0001, truncated), direction, spin rate
  // and speed.
  const std::vector<int32_t> r = ReferenceRandom{1}.Take(5);
  ASSERT_EQ(game.world.debris.size(), 1u);
  const Debris& f = game.world.debris[0];
  EXPECT_EQ(f.design, 0);
  EXPECT_EQ(game.catalogue.images.at(static_cast<size_t>(DebrisImage(game, f))), "test texture 7");
  EXPECT_EQ(f.frameA, static_cast<int32_t>(r[0] * 0.0001));
  EXPECT_EQ(f.frameB, static_cast<int32_t>(r[1] * 0.0001));
  EXPECT_EQ(f.frameB, 1);  // 18467 -> 1
  EXPECT_FLOAT_EQ(f.birthTime, 12.5f);
  EXPECT_FLOAT_EQ(f.direction, -r[2]);
  EXPECT_FLOAT_EQ(f.rotation, 0);
  // Spin rate is draw × 0.00012 + 1 and speed is draw × 0.0001 + 5, while rotation starts at 0.
  EXPECT_NEAR(f.spinRate, r[3] * 0.00012 + 1.0, 1e-5);
  EXPECT_NEAR(f.speed, r[4] * 0.0001 + 5.0, 1e-5);
  EXPECT_FLOAT_EQ(f.width, 4);
  EXPECT_FLOAT_EQ(f.height, 4);
  EXPECT_FLOAT_EQ(f.lifetime, 2);
  EXPECT_NEAR(f.x, 100 + std::sin(r[2] * kK), 1e-4);  // one unit out
  EXPECT_NEAR(f.y, 50 + std::cos(-r[2] * kK), 1e-4);
}

TEST_F(EffectsTest, WreckDebrisIsThrownFrom25UnitsOut) {
  SeedRandom(game.random, 1);
  SpawnDebris(game, 100, 50, 2, Wreckage, 0);
  const std::vector<int32_t> r = ReferenceRandom{1}.Take(10);
  ASSERT_EQ(game.world.debris.size(), 2u);
  // Each wreck piece takes five draws, so the second piece uses draws 5 to 9: its direction is
  // draw 7 and its speed draw 9. It gets wreckDebrisSize 12, lives 15 and starts 25 units out.
  const Debris& f = game.world.debris[1];
  EXPECT_FLOAT_EQ(f.direction, -r[7]);
  EXPECT_NEAR(f.speed, r[9] * 0.0002 + 25.0, 1e-5);
  EXPECT_FLOAT_EQ(f.width, 12);
  EXPECT_FLOAT_EQ(f.lifetime, 15);
  EXPECT_NEAR(f.x, 100 + std::sin(r[7] * kK) * 25, 1e-3);
  EXPECT_NEAR(f.y, 50 + std::cos(-r[7] * kK) * 25, 1e-3);
}

TEST_F(EffectsTest, DebrisOfAnUnknownShipDesignIsNotMade) {
  SeedRandom(game.random, 1);
  SpawnDebris(game, 0, 0, 3, Wreckage, 5);
  SpawnDebris(game, 0, 0, 3, HitChips, -1);
  EXPECT_TRUE(game.world.debris.empty());
  // Design 5 and design -1 are outside the design list, so no debris is made and no draw is taken.
  EXPECT_EQ(game.random.randomState, 1u);
}

// ------------------------------------------------------------- ageing

void AddParticle(float direction, float speed, float lifetime, float growthDivisor,
                 float maxSize) {
  // Stores the drift together with its direction, as the spawners do; every other field keeps its
  // default.
  Explosion& e = game.world.explosions.emplace_back();
  e.direction = direction;
  e.drift = HeadingDirection(direction);
  e.speed = speed;
  e.lifetime = lifetime;
  e.growthDivisor = growthDivisor;
  e.maxSize = maxSize;
}

TEST_F(EffectsTest, ParticlesMoveSlowAgeGrowAndDie) {
  AddParticle(90, 1, 3, 2, 100);  // heading 90 is -x
  AddParticle(0, 0, 3, 2, 100);
  AddParticle(0, 0.05f, 3, 1, 4);
  // None dies in the two frames, so each keeps its place.
  Explosion& moving = game.world.explosions[0];
  Explosion& still = game.world.explosions[1];
  Explosion& capped = game.world.explosions[2];
  still.spin = 0;
  moving.spin = 2;
  game.clock.frameFactor = 1;
  // At factor 1, age grows by 0.3 and size by lifetime / age / growthDivisor, here 3 / 0.3 / 2 =
  // 5. The moving particle goes 1 unit along -x and its speed drops from 1 to 0.9.
  UpdateExplosions(game);
  ASSERT_EQ(game.world.explosions.size(), 3u);
  EXPECT_NEAR(moving.x, -1, 1e-5);
  EXPECT_NEAR(moving.y, 0, 1e-5);
  EXPECT_NEAR(moving.speed, 0.9, 1e-6);
  EXPECT_NEAR(moving.age, 0.3, 1e-6);
  EXPECT_NEAR(moving.size, 3 / 0.3 / 2, 1e-4);  // fastest while young
  // A spin of 2 becomes 1002 in one frame, while a spin of 0 stays 0.
  EXPECT_FLOAT_EQ(moving.spin, 1002);
  EXPECT_FLOAT_EQ(still.x, 0);
  EXPECT_FLOAT_EQ(still.y, 0);
  EXPECT_FLOAT_EQ(still.spin, 0);
  // Growth would be 3 / 0.3 / 1 = 10, but size stops at maxSize 4.
  EXPECT_FLOAT_EQ(capped.size, 4);
  EXPECT_FLOAT_EQ(capped.speed, 0.05f);  // not above 0.1: no slowing

  game.clock.frameFactor = 0.5;
  UpdateExplosions(game);
  ASSERT_EQ(game.world.explosions.size(), 3u);
  EXPECT_NEAR(moving.age, 0.45, 1e-6);
  // At factor 0.5, age adds 0.15 to reach 0.45, and size adds 3 / 0.45 / 2 × 0.5, about 1.67, to
  // the 5 it had.
  EXPECT_NEAR(moving.size, 5 + 3 / 0.45 / 2 * 0.5, 1e-4);
}

TEST_F(EffectsTest, ParticleDiesOnceItsAgePassesItsLifetime) {
  AddParticle(0, 0, 0.5f, 1, 10);
  AddParticle(0, 0, 0.65f, 1, 10);
  // Two frames age both records to 0.6: 0.6 passes 0.5 but not 0.65.
  UpdateExplosions(game);
  UpdateExplosions(game);
  ASSERT_EQ(game.world.explosions.size(), 1u);  // 0.6 > 0.5; the survivor moves up
  EXPECT_FLOAT_EQ(game.world.explosions[0].lifetime, 0.65f);
  EXPECT_NEAR(game.world.explosions[0].age, 0.6, 1e-6);
  // A third frame brings the age to 0.9, past 0.65.
  UpdateExplosions(game);
  EXPECT_TRUE(game.world.explosions.empty());
}

TEST_F(EffectsTest, DebrisDriftsSlowsSpinsDownAndExpires) {
  Debris& f = game.world.debris.emplace_back();
  f.direction = 90;
  f.drift = HeadingDirection(90);
  f.speed = 1;
  f.spinRate = 2;
  f.lifetime = 2;
  f.birthTime = 10;
  game.clock.gameTime = 10.5;
  UpdateDebris(game);
  // Heading 90 moves it 1 unit along -x at factor 1, and its speed drops by 0.4 per update.
  EXPECT_NEAR(f.x, -1, 1e-5);
  EXPECT_NEAR(f.speed, 0.6, 1e-6);
  // Spin rate 2 turns it to -3 in one update.
  EXPECT_NEAR(f.rotation, -2 * 1.5, 1e-5);
  UpdateDebris(game);
  UpdateDebris(game);
  // The speed goes 1, 0.6, 0.2, -0.2: the last step crosses zero, and no later update slows it
  // further.
  EXPECT_NEAR(f.speed, -0.2, 1e-5);  // ends slightly below zero
  UpdateDebris(game);
  EXPECT_NEAR(f.speed, -0.2, 1e-5);  // and stays there
  game.clock.gameTime = 12.0;
  UpdateDebris(game);
  // Born at 10 with lifetime 2, it is still kept at an age of exactly 2.
  EXPECT_EQ(game.world.debris.size(), 1u);
  game.clock.gameTime = 12.0625;
  UpdateDebris(game);
  // At an age of 2.0625 it is gone.
  EXPECT_TRUE(game.world.debris.empty());
}

TEST_F(EffectsTest, PuffsGrowAndFade) {
  Ship* s = AddShip({.hull = 100});
  AddPuff(s->exhaustPuffs, {.size = 3, .growth = 2, .birthTime = 10, .lifetime = 1});
  AddPuff(s->smokePuffs,
          {.fireKind = SmallFire, .size = 3, .growth = 2, .birthTime = 10, .lifetime = 1});
  AddPuff(s->smokePuffs, {.size = 3, .growth = 2, .birthTime = 10, .lifetime = 2});
  game.clock.frameFactor = 0.5;
  game.clock.gameTime = 11.0;
  UpdateEffects(game);
  ASSERT_EQ(s->exhaustPuffs.size(), 1u);
  ASSERT_EQ(s->smokePuffs.size(), 2u);
  const Puff& exhaust = s->exhaustPuffs[0];
  // A puff grows by growth × factor, 2 × 0.5 = 1, from 3 to 4; exhaust and fire smoke grow alike.
  EXPECT_FLOAT_EQ(exhaust.width, 4);
  EXPECT_FLOAT_EQ(exhaust.height, 4);
  EXPECT_FLOAT_EQ(s->smokePuffs[0].width, 4);
  EXPECT_FLOAT_EQ(s->smokePuffs[1].width, 3);  // smoke without a fire does not grow
  game.clock.gameTime = 11.25;
  UpdateEffects(game);
  // At 11.25 the two puffs of lifetime 1 are 1.25 old and removed, while the puff of lifetime 2
  // stays.
  EXPECT_TRUE(s->exhaustPuffs.empty());
  ASSERT_EQ(s->smokePuffs.size(), 1u);
  // The fireless one outlives the fire's smoke and moves up.
  EXPECT_EQ(s->smokePuffs[0].fireKind, NoFire);
  EXPECT_FLOAT_EQ(s->smokePuffs[0].lifetime, 2);
}

}  // namespace
