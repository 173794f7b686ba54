// Two armed ships fight it out from a fixed seed: the loser must pass through
// its states in order, be removed, and leave nothing behind once the last
// effect has aged away.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/reset.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/options.h"
#include "core/random.h"
#include "data/designs.h"
#include "platform/sound.h"
#include "sim/effects.h"
#include "sim/step.h"
#include "sim/ship_update.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "tests/unit/frame_events.h"
#include "tests/test_game.h"

namespace {

constexpr double kFrameFactor = 0.5;  // 20 frames a second
constexpr int kMaxFrames = 20000;

// Weapon 1 hits hard (the red ship's gun), weapon 0 is a pea-shooter that
// bursts (so its shots also end in a shock wave and xp3.wav).
void BuildDesigns() {
  auto* engine = new EngineDesign;
  engine->thrust = 20;
  engine->turnThrust = 60;
  engine->drag = 6;
  engine->turnDrag = 3;
  engine->exhaustLifetime = 0.4f;
  engine->exhaustInterval = 0.05f;
  engine->exhaustWidth = 4;
  engine->exhaustHeight = 8;
  game.catalogue.engineDesigns.push_back(engine);

  for (int i = 0; i < 2; ++i) {
    auto* w = new WeaponDesign;
    w->damage = i == 0 ? 2 : 9;
    w->maxCharge = 100;
    w->shotCost = 10;
    w->rechargeAmount = 5;
    w->refireDelay = i == 0 ? 0.6f : 0.3f;
    w->rechargeDelay = 0.5f;
    w->rechargeInterval = 0.1f;
    w->impactForce = 20;
    w->range = 700;
    w->blastSpeed = 30;
    w->blastSpin = 5;
    w->burstSize = i == 0 ? 60 : 0;
    w->blastKind = 1;
    game.catalogue.weaponDesigns.push_back(w);
  }

  for (int i = 0; i < 2; ++i) {
    auto* d = new ShipDesign;
    d->mass = 10;
    d->hull = 120;
    d->damageStages = 4;
    d->hitDebrisSize = 6;
    d->wreckDebrisSize = 20;
    auto* gun = new ComponentSlot;
    gun->kind = Weapon;
    gun->designIndex = i;
    gun->mountDistance = 20;
    d->components.push_back(gun);
    auto* drive = new ComponentSlot;
    drive->kind = Engine;
    drive->designIndex = 0;
    drive->mountAngle = 180;
    drive->mountDistance = 15;
    d->components.push_back(drive);
    game.catalogue.shipDesigns.push_back(d);
  }
}

// A simple pilot: turn towards the enemy, close in to 250 units, fire when
// the nose is within 8 degrees.
void Pilot(int32_t index, int32_t enemy) {
  Ship& s = *game.world.ships[index];
  const Ship& e = *game.world.ships[enemy];
  s.cmdForward = s.cmdBackward = s.cmdTurnLeft = s.cmdTurnRight = 0;
  if (s.state != Alive) return;
  const float want = HeadingTo(e.x, s.x, e.y, s.y);
  float diff = want - s.heading;
  while (diff > 180) diff -= 360;
  while (diff < -180) diff += 360;
  if (diff > 3) s.cmdTurnLeft = 1;
  if (diff < -3) s.cmdTurnRight = 1;
  const float range = Distance2D(s.x, s.y, e.x, e.y);
  if (range > 250) s.cmdForward = 1;
  if (std::fabs(diff) < 8 && range < 600 && e.state != Destroyed) FireWeapons(game, index);
}

int32_t FindTeam(int32_t team) {
  for (size_t i = 0; i < game.world.ships.size(); ++i) {
    if (game.world.ships[i]->team == team) return static_cast<int32_t>(i);
  }
  return -1;
}

struct DuelResult {
  int32_t loserTeam = -1;
  int removedFrame = -1;
  int quietFrame = -1;  // first frame after the removal with no effect left
  std::vector<int32_t> loserStates;  // distinct states seen between frames, in order
  float winnerHull = 0;
  int32_t winnerState = -99;
  size_t explosionSounds = 0;
  size_t burstSounds = 0;
  size_t maxBlasts = 0, maxExplosions = 0, maxDebris = 0;
};

bool NothingLeftBehind() {
  if (!game.world.blasts.empty() || !game.world.explosions.empty() || !game.world.debris.empty())
    return false;
  for (const Ship* s : game.world.ships) {
    if (!s->fires.empty() || !s->smokePuffs.empty() || !s->exhaustPuffs.empty() ||
        !s->attachedParticles.empty()) {
      return false;
    }
  }
  return true;
}

DuelResult RunDuel(uint32_t seed) {
  ResetGameState(game);
  ClearFrameEvents(game.frameEvents);
  BuildDesigns();
  SeedRandom(game.random, seed);
  game.options.particleLevel = 1;
  game.options.particleDivisor = 1;
  game.clock.frameFactor = kFrameFactor;
  game.clock.gameTime = 1.0;
  game.players[0].mouseWorldX = game.players[0].mouseWorldY = 100000.0;
  CreateShip(game, 0, 0, 0, -200);   // the player, weak gun
  CreateShip(game, 1, 1, 30, 200);   // the enemy, strong gun
  game.world.ships[1]->heading = -180;
  game.players[0].playerShipIndex = 0;

  DuelResult r;
  std::vector<int32_t> seen[2];
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    const int32_t blue = FindTeam(0), red = FindTeam(1);
    if (blue >= 0 && red >= 0) {
      Pilot(blue, red);
      Pilot(red, blue);
    }
    // The camera follows the middle of the fight, so hits stay in view.
    if (!game.world.ships.empty()) {
      float sx = 0, sy = 0;
      for (const Ship* s : game.world.ships) {
        sx += s->x;
        sy += s->y;
      }
      game.players[0].cameraX = sx / static_cast<float>(game.world.ships.size());
      game.players[0].cameraY = sy / static_cast<float>(game.world.ships.size());
    }
    game.clock.gameTime += kFrameFactor / 10;
    UpdateShips(game);
    UpdateEffects(game);

    for (int32_t team = 0; team < 2; ++team) {
      const int32_t i = FindTeam(team);
      const int32_t state = i < 0 ? 99 : game.world.ships[i]->state;  // 99: removed
      if (seen[team].empty() || seen[team].back() != state) seen[team].push_back(state);
    }
    r.maxBlasts = std::max(r.maxBlasts, game.world.blasts.size());
    r.maxExplosions = std::max(r.maxExplosions, game.world.explosions.size());
    r.maxDebris = std::max(r.maxDebris, game.world.debris.size());

    if (r.removedFrame < 0 && game.world.ships.size() < 2) {
      r.removedFrame = frame;
      r.loserTeam = FindTeam(0) < 0 ? 0 : 1;
    }
    if (r.removedFrame >= 0 && NothingLeftBehind()) {
      r.quietFrame = frame;
      break;
    }
  }
  if (r.loserTeam >= 0) {
    r.loserStates = seen[r.loserTeam];
    const int32_t w = FindTeam(1 - r.loserTeam);
    if (w >= 0) {
      r.winnerHull = game.world.ships[w]->hull;
      r.winnerState = game.world.ships[w]->state;
    }
  }
  for (const auto& played : QueuedSounds()) {
    r.explosionSounds += played == "sound/xp6.wav";
    r.burstSounds += played == "sound/xp3.wav";
  }
  return r;
}

class DuelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(game); }
  void TearDown() override {
    ResetGameState(game);
    ClearFrameEvents(game.frameEvents);
  }
};

TEST_F(DuelTest, LoserBurnsBlowsUpIsRemovedAndLeavesNothingBehind) {
  const DuelResult r = RunDuel(20261213);
  ASSERT_GE(r.removedFrame, 0) << "nobody lost within " << kMaxFrames << " frames";
  ASSERT_GE(r.quietFrame, 0) << "effects were still alive at the end";
  EXPECT_EQ(r.loserTeam, 0) << "the stronger gun should win";

  // Alive, then burning, then a smoking wreck, then gone. Exploding lasts
  // only inside a frame and is never seen between frames.
  const std::vector<int32_t> expected = {Alive, Disabled, Destroyed, 99};
  EXPECT_EQ(r.loserStates, expected);
  EXPECT_EQ(r.explosionSounds, 1u);
  EXPECT_GT(r.burstSounds, 0u) << "the bursting shots";
  EXPECT_EQ(r.winnerState, Alive);
  EXPECT_GT(r.winnerHull, 0);
  EXPECT_GT(r.maxBlasts, 0u);
  EXPECT_GT(r.maxExplosions, 100u) << "the death batches";
  EXPECT_GE(r.maxDebris, 14u) << "the wreck debris";

  // The player's ship was lost with the winner on the other team: the
  // player watches, and the index names no ship of the player's side.
  EXPECT_FALSE(game.players[0].playerHasShip);
  EXPECT_TRUE(game.players[0].spectating);
  ASSERT_EQ(game.world.ships.size(), 1u);
  EXPECT_EQ(game.world.ships[0]->team, 1);
  EXPECT_TRUE(NothingLeftBehind());
}

TEST_F(DuelTest, SameSeedSameFight) {
  const DuelResult a = RunDuel(77);
  const DuelResult b = RunDuel(77);
  ASSERT_GE(a.removedFrame, 0);
  EXPECT_EQ(a.removedFrame, b.removedFrame);
  EXPECT_EQ(a.quietFrame, b.quietFrame);
  EXPECT_EQ(a.winnerHull, b.winnerHull);
  EXPECT_EQ(a.loserStates, b.loserStates);
}

}  // namespace
