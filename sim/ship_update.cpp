// The per-frame ship update: engines and helm, integration, damage stages and
// fires, the death sequence, the player's hand-over and the removal of wrecks.
#include "sim/ship_update.h"

#include "core/clock.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/designs.h"
#include "sim/ai.h"
#include "sim/effects.h"
#include "sim/events.h"
#include "sim/players.h"
#include "sim/spatial.h"
#include "sim/weapons.h"
#include "sim/world.h"

namespace {

// Set by UpdateShip when it removed its ship, so the driver does not touch the
// index again before re-examining it.
bool shipRemovedThisStep = false;

// Sum of thrust and turn thrust over every engine, and the drag divisors of
// the last engine. A ship without a usable engine coasts with divisors of 3.
struct Propulsion {
  float thrust = 0;
  float turnThrust = 0;
  int32_t drag = 3;
  int32_t turnDrag = 3;
};

Propulsion SumEngines(Game& game, const Ship& s) {
  Propulsion p;
  for (const EngineSlot& slot : s.engines) {
    // An engine whose design the catalogue lacks adds nothing, not even drag.
    const EngineDesign* d = FindEngineDesign(game.catalogue, slot.designIndex);
    if (!d) continue;
    p.thrust += d->thrust * slot.health / 100;
    p.turnThrust += d->turnThrust * slot.health / 100;
    p.drag = d->drag;
    p.turnDrag = d->turnDrag;
  }
  if (p.drag < 1) p.drag = 1;
  if (p.turnDrag < 1) p.turnDrag = 1;
  return p;
}

void EnginesAndHelm(Game& game, Ship& s) {
  const ShipDesign* design = FindShipDesign(game.catalogue, s.designIndex);
  Propulsion p;
  // Without a design there is no mass to push: the ship flies as one without
  // engines (no thrust, no turn, drag divisors of 3).
  if (design) p = SumEngines(game, s);
  float mass = design ? static_cast<float>(design->mass) : 1.0f;
  float accel = p.thrust / mass;
  float turnAccel = p.turnThrust / mass;

  const Direction helm = HeadingDirectionWide(s.heading);
  const float dirX = static_cast<float>(helm.x);
  const float dirY = static_cast<float>(helm.y);
  if (s.cmdForward) {
    s.vx = static_cast<float>(s.vx + dirX * accel * game.clock.frameFactor);
    s.vy = static_cast<float>(s.vy + dirY * accel * game.clock.frameFactor);
    s.thrusting = 1;
  }
  if (s.cmdTurnLeft)
    s.turnRate = static_cast<float>(s.turnRate + turnAccel * game.clock.frameFactor);
  if (s.cmdTurnRight)
    s.turnRate = static_cast<float>(s.turnRate - turnAccel * game.clock.frameFactor);
  if (s.cmdBackward) {
    s.vx = static_cast<float>(s.vx - dirX * accel * game.clock.frameFactor);
    s.vy = static_cast<float>(s.vy - dirY * accel * game.clock.frameFactor);
    s.thrusting = 1;
  }
  s.vx = static_cast<float>(s.vx - s.vx / p.drag * game.clock.frameFactor);
  s.vy = static_cast<float>(s.vy - s.vy / p.drag * game.clock.frameFactor);
  s.turnRate = static_cast<float>(s.turnRate - s.turnRate / p.turnDrag * game.clock.frameFactor);

  s.cmdForward = s.cmdBackward = s.cmdTurnLeft = s.cmdTurnRight = 0;
}

// At most one damage stage per frame; each may light a fire.
void PassDamageStage(Game& game, int32_t index) {
  Ship& s = *game.world.ships[index];
  const ShipDesign* design = FindShipDesign(game.catalogue, s.designIndex);
  if (!design) return;
  const int32_t stages = design->damageStages;
  // A negative stage count (only a broken data file says so) passes no stage;
  // it would otherwise divide by zero at -2.
  if (stages < 0 || s.damageStage == stages) return;
  // Wide integers so that no value a data file can hold overflows.
  const int64_t hull = design->hull;
  const int64_t threshold = hull - (hull / (int64_t{stages} + 2)) * (int64_t{s.damageStage} + 1);
  if (static_cast<float>(threshold) > s.hull) {
    ++s.damageStage;
    if (game.options.particleLevel != 0) {
      int32_t a = Random(game.random);
      int32_t b = Random(game.random);
      if (a - b > 0) StartFire(game, index);
    }
  }
}

void DeathSequence(Game& game, int32_t index) {
  Ship& s = *game.world.ships[index];
  QueueSound(game.frameEvents, "sound/xp6.wav");
  SpawnDebris(game, s.x, s.y, 14 / game.options.particleDivisor, Wreckage, s.designIndex);
  // A ship without a design has no mass to send out as a shock wave.
  if (const ShipDesign* design = FindShipDesign(game.catalogue, s.designIndex))
    ShockWave(game, s.x, s.y, static_cast<float>(design->mass));
  // Every camera shakes by its own distance from the blast.
  for (size_t p = 0; p < game.players.size(); ++p) {
    const Player& player = game.players[p];
    if (!Playing(player)) continue;
    QueueShake(game.frameEvents, static_cast<int32_t>(p),
               375 - Distance2D(player.cameraX, player.cameraY, s.x, s.y));
  }
  ClearAttachedParticles(game, index);

  const float x = s.x, y = s.y;
  const int32_t pd = game.options.particleDivisor;
  // Fireballs, the ring of sparks and two shock flashes.
  SpawnParticles(game, {.kind = FlameParticle,
                        .x = x,
                        .y = y,
                        .size = 10,
                        .maxSize = 170,
                        .count = 2,
                        .lifetime = 15,
                        .speedFactor = 0.1f,
                        .growthDivisor = 3.5f});
  SpawnParticles(game, {.kind = FlameParticle,
                        .x = x,
                        .y = y,
                        .size = 15,
                        .maxSize = 210,
                        .count = 2,
                        .lifetime = 10,
                        .speedFactor = 0.2f,
                        .growthDivisor = 1.0f});
  SpawnParticles(game, {.kind = FlameParticle, .x = x, .y = y, .size = 0, .maxSize = 125,
                  .count = 3 / pd, .lifetime = 15, .speedFactor = 0.6f, .growthDivisor = 4.0f});
  SpawnParticles(game, {.kind = FlameParticle, .x = x, .y = y, .size = 30, .maxSize = 210,
                  .count = 20 / pd, .lifetime = 2.0f, .speedFactor = 1.3f, .growthDivisor = 1.0f});
  SpawnParticles(game, {.kind = RingParticle, .x = x, .y = y, .size = 0, .maxSize = 1.5f,
                  .count = 80 / pd, .lifetime = 1.0f, .speedFactor = 2.0f, .growthDivisor = 1.0f});
  SpawnParticles(game, {.kind = ShockParticle,
                        .x = x,
                        .y = y,
                        .size = 0,
                        .maxSize = 300,
                        .count = 1,
                        .lifetime = 3.0f,
                        .speedFactor = 0,
                        .growthDivisor = 0.35f});
  SpawnParticles(game, {.kind = ShockParticle,
                        .x = x,
                        .y = y,
                        .size = 0,
                        .maxSize = 200,
                        .count = 1,
                        .lifetime = 1.0f,
                        .speedFactor = 0,
                        .growthDivisor = 0.18f});

  s.state = Destroyed;
}

// A player's ship died outside the mission: the last living ship of team 0
// that nobody else flies takes over, or the player watches.
void HandOverPlayer(Game& game, int32_t playerIndex, int32_t index) {
  Player& player = game.players[static_cast<size_t>(playerIndex)];
  if (index != player.playerShipIndex || player.spectating || game.settings.scenarioMode) return;
  player.spectating = true;
  const int32_t heir = HeirShip(game, playerIndex);
  if (heir < 0) return;
  player.playerShipIndex = heir;
  player.playerHasShip = true;
  player.spectating = false;
}

void RemoveWreck(Game& game, int32_t index) {
  for (Player& player : game.players) {
    if (!Playing(player)) continue;
    const bool wasPlayer = index == player.playerShipIndex;
    if (index < player.playerShipIndex) --player.playerShipIndex;
    if (wasPlayer) player.playerHasShip = false;
  }
  if (game.world.ships[index]->designIndex == game.missionState.protectedDesign)
    --game.missionState.crateCount;
  ShipRemovedFromGrid(game, index);
  RemoveShip(game, index);
  shipRemovedThisStep = true;
}

}  // namespace

void UpdateShips(Game& game) {
  const ShipGridScope gridScope(game);
  for (size_t i = 0; i < game.world.ships.size();) {
    const int32_t index = static_cast<int32_t>(i);
    shipRemovedThisStep = false;
    UpdateShip(game, index);
    // The ship behind moved down into this index: update it next.
    if (shipRemovedThisStep) continue;
    UpdateFires(game, index);
    UpdateAttachedParticles(game, index);
    if (game.world.ships[i]->state != Destroyed) {
      ShipAi(game, index);
      RechargeWeapons(game, index);
      UpdateTurrets(game, index);
    }
    ++i;
  }
}

void UpdateShip(Game& game, int32_t index) {
  Ship& s = *game.world.ships[index];

  if (s.heading < -360) s.heading += 360;
  if (s.heading > 0) s.heading -= 360;

  for (Player& player : game.players) {
    if (!Playing(player)) continue;
    const float d = Distance2D(static_cast<float>(player.mouseWorldX),
                               static_cast<float>(player.mouseWorldY), s.x, s.y);
    if (index != player.playerShipIndex && d < 30) player.cursorOverShip = 1;
  }

  if (s.state != Disabled && s.state != Destroyed) EnginesAndHelm(game, s);

  if (s.thrusting == 1) SpawnExhaust(game, index);
  if (s.thrusting == 0)
    s.thrustGlow = 0;
  else
    s.thrustGlow = static_cast<float>(s.thrustGlow + 0.1 * game.clock.frameFactor);
  s.thrusting = 0;
  if (s.thrustGlow > 1.0f) s.thrustGlow = 1.0f;

  // Wrecks drift on too.
  s.x = static_cast<float>(s.x + s.vx * game.clock.frameFactor);
  s.y = static_cast<float>(s.y + s.vy * game.clock.frameFactor);
  s.heading = static_cast<float>(s.heading + s.turnRate * game.clock.frameFactor);
  ShipMovedInGrid(game, index);

  if (s.state != Destroyed) {
    PassDamageStage(game, index);
    if (s.hull < 20) s.state = Disabled;
    if (s.hull <= 0) s.state = Exploding;
  }
  // A disabled ship burns until its smoke dies out, then blows up.
  if (s.state == Disabled && s.smokePuffs.empty()) s.state = Exploding;

  if (s.state == Exploding) DeathSequence(game, index);

  if (s.state == Destroyed) {
    for (size_t p = 0; p < game.players.size(); ++p) {
      if (Playing(game.players[p])) HandOverPlayer(game, static_cast<int32_t>(p), index);
    }
    if (s.smokePuffs.empty()) RemoveWreck(game, index);
  }
}

void StartFire(Game& game, int32_t index) {
  Ship& s = *game.world.ships[index];
  DamageFire fire;
  int32_t a = Random(game.random);
  int32_t b = Random(game.random);
  const bool small = a - b > 0;
  if (small) {
    fire.kind = SmallFire;
    fire.puffInterval = static_cast<float>(game.options.particleLevel * 0.015);
    int32_t rLifetime = Random(game.random);
    fire.lifetime = static_cast<float>(10 + rLifetime * 0.0002);
    int32_t rAngle = Random(game.random);
    fire.angle = static_cast<float>(-rAngle);
    int32_t rPuffLifetime = Random(game.random);
    fire.puffLifetime = static_cast<float>(0.1 + rPuffLifetime * 1e-5);
    int32_t rGrowth = Random(game.random);
    fire.puffGrowth = static_cast<float>(2.0 + rGrowth * 2e-5);
  } else {
    fire.kind = LargeFire;
    fire.puffInterval = static_cast<float>(game.options.particleLevel * 0.05);
    int32_t rExtra = Random(game.random);
    int32_t rLifetime = Random(game.random);
    fire.lifetime = static_cast<float>(6 + rLifetime * 0.0002);
    int32_t rAngle = Random(game.random);
    fire.angle = static_cast<float>(-rAngle);
    int32_t rPuffLifetime = Random(game.random);
    fire.puffLifetime = static_cast<float>((1.1 + rExtra * 2e-5) + rPuffLifetime * 1e-5);
    int32_t rGrowth = Random(game.random);
    fire.puffGrowth = static_cast<float>(3.0 + rGrowth * 2e-5);
  }
  fire.startTime = static_cast<float>(game.clock.gameTime);
  fire.distance = 18.0f;
  fire.lastPuffTime = 0;
  AddToShipList(s.fires, fire);
}

// Burnt-out fires drop out in the same sweep that lets the others smoke; the
// rest keep their order.
void UpdateFires(Game& game, int32_t index) {
  Ship& s = *game.world.ships[index];
  size_t kept = 0;
  for (size_t f = 0; f < s.fires.size(); ++f) {
    DamageFire& fire = s.fires[f];
    if (fire.lifetime <= game.clock.gameTime - fire.startTime) continue;
    if (s.state != Destroyed && game.clock.gameTime - fire.lastPuffTime > fire.puffInterval) {
      fire.lastPuffTime = static_cast<float>(game.clock.gameTime);
      Puff puff;
      puff.fireKind = fire.kind;
      puff.width = puff.height = 3.0f;
      int32_t rDirection = Random(game.random);
      puff.direction = static_cast<float>(-rDirection);
      const Direction spot = HeadingDirectionWide(static_cast<double>(s.heading) + fire.angle);
      puff.x = static_cast<float>(spot.x * fire.distance + s.x);
      puff.y = static_cast<float>(spot.y * fire.distance + s.y);
      int32_t rLifetime = Random(game.random);
      puff.lifetime = static_cast<float>(fire.puffLifetime + rLifetime * 1e-5);
      puff.growth = fire.puffGrowth;
      puff.birthTime = static_cast<float>(game.clock.gameTime);
      AddToShipList(s.smokePuffs, puff);
    }
    if (kept != f) s.fires[kept] = fire;
    ++kept;
  }
  s.fires.resize(kept);
  GiveBackIfEmpty(s.fires);
}

void SpawnExhaust(Game& game, int32_t index) {
  if (game.options.particleLevel == 0) return;
  Ship& s = *game.world.ships[index];
  for (EngineSlot& slot : s.engines) {
    const EngineDesign* d = FindEngineDesign(game.catalogue, slot.designIndex);
    if (!d) continue;
    if (!(game.clock.gameTime - slot.lastPuffTime >
          game.options.particleLevel * d->exhaustInterval))
      continue;
    int32_t r1 = Random(game.random);
    int32_t r2 = Random(game.random);
    slot.lastPuffTime = static_cast<float>(game.clock.gameTime);
    Puff puff;
    puff.engineDesign = slot.designIndex;
    puff.width = d->exhaustWidth;
    puff.height = d->exhaustHeight;
    puff.growth = 0;
    int32_t rDirection = Random(game.random);
    puff.direction = static_cast<float>(-rDirection);
    // One jitter for both axes.
    const double jitter = static_cast<float>(r1 * 9e-6) - r2 * 9e-6;
    const Direction mount = HeadingDirectionWide(static_cast<double>(s.heading) - slot.mountAngle);
    puff.x = static_cast<float>(mount.x * slot.mountDistance + s.x + jitter);
    puff.y = static_cast<float>(mount.y * slot.mountDistance + s.y + jitter);
    puff.lifetime = d->exhaustLifetime * s.thrustGlow;
    puff.birthTime = static_cast<float>(game.clock.gameTime);
    AddToShipList(s.exhaustPuffs, puff);
  }
}

// Spent particles drop out in the same sweep that moves the others; the rest
// keep their order, and so do the draws and sparks each one makes.
void UpdateAttachedParticles(Game& game, int32_t index) {
  Ship& s = *game.world.ships[index];
  size_t kept = 0;
  for (size_t k = 0; k < s.attachedParticles.size(); ++k) {
    // Sparks go to the free particle list, so this reference stays good.
    Explosion& p = s.attachedParticles[k];
    const Direction spot = HeadingDirectionWide(static_cast<double>(s.heading) + p.relAngle);
    p.x = static_cast<float>(spot.x * p.relDistance + s.x);
    p.y = static_cast<float>(spot.y * p.relDistance + s.y);

    int32_t r = Random(game.random) % 150;
    if (p.lifetime - p.age > r) {
      int32_t ja = Random(game.random);
      int32_t jb = Random(game.random);
      const double jitter = static_cast<float>(ja * 9e-5) - jb * 9e-5;
      SpawnParticles(game, {.kind = FlameParticle,
                      .x = static_cast<float>(p.x + jitter),
                      .y = static_cast<float>(p.y + jitter),
                      .size = 0,
                      .maxSize = 1.4f,
                      .count = 2 / game.options.particleDivisor,
                      .lifetime = 1.8f,
                      .speedFactor = 0.5f,
                      .growthDivisor = 1.0f});
    }

    p.x += p.offsetX;
    p.y += p.offsetY;
    AgeParticle(game, p);

    if (p.age > p.lifetime) continue;
    if (kept != k) s.attachedParticles[kept] = p;
    ++kept;
  }
  s.attachedParticles.resize(kept);
  GiveBackIfEmpty(s.attachedParticles);
}

void ClearAttachedParticles(Game& game, int32_t index) {
  game.world.ships[index]->attachedParticles.clear();
  GiveBackIfEmpty(game.world.ships[index]->attachedParticles);
}
