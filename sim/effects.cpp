// Explosion particles, debris, shock waves and puffs.
#include "sim/effects.h"

#include <vector>

#include "core/clock.h"
#include "core/options.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/player.h"
#include "data/designs.h"
#include "sim/spatial.h"
#include "sim/world.h"

namespace {

// float(r1 * scale * factor) - r2 * scale * factor, with the product of the
// draw and the float scale rounded to float first, as the spawners want it.
double Scatter(int32_t r1, int32_t r2, float scale, double factor) {
  const float a = static_cast<float>(r1) * scale;
  const float b = static_cast<float>(r2) * scale;
  return static_cast<float>(a * factor) - b * factor;
}

// Draws two numbers, in order, and returns their scatter.
double DrawScatter(Game& game, float scale, double factor) {
  const int32_t r1 = Random(game.random);
  const int32_t r2 = Random(game.random);
  return Scatter(r1, r2, scale, factor);
}

}  // namespace

void PushByShockWave(Game& game, Ship& s, float x, float y, float strength) {
  const ShipDesign* sd = FindShipDesign(game.catalogue, s.designIndex);
  if (sd == nullptr) return;
  const float h = HeadingTo(s.x, x, s.y, y);
  float p = static_cast<float>(2.0 * strength) - Distance2D(s.x, s.y, x, y);
  if (p < 0) p = 0;
  const float f = p / static_cast<float>(sd->mass);
  const Direction away = HeadingDirection(h);
  s.vx = static_cast<float>(s.vx + away.x * strength / 20 * f);
  s.vy = static_cast<float>(s.vy + away.y * strength / 20 * f);
  s.hull -= f * strength / 40;
}

void ShockWave(Game& game, float x, float y, float strength) {
  // Only the ships it reaches, and those it would mark from afar, are pushed:
  // for every other ship the push is a zero that changes nothing.
  static std::vector<int32_t> reached;
  ShockWaveCandidates(game, x, y, static_cast<float>(2.0 * strength), &reached);
  for (const int32_t index : reached) {
    PushByShockWave(game, *game.world.ships[static_cast<size_t>(index)], x, y, strength);
  }
}

void SpawnParticles(Game& game, const ParticleSpawn& spawn) {
  const ParticleKind kind = spawn.kind;
  const float maxSize = spawn.maxSize;
  // Impact flames ride on their ship: without a ship there is nothing to ride.
  if (kind == ImpactFlame && !ValidShipIndex(game.world.ships, spawn.shipIndex)) return;
  for (int32_t n = 0; n < spawn.count; ++n) {
    Explosion e;
    e.kind = kind;
    e.spin = spawn.spin;
    e.direction = static_cast<float>(-Random(game.random));
    // Impact flames drift the way the ship update has always worked it out.
    e.drift = kind == ImpactFlame ? HeadingDirectionWide(e.direction)
                                  : HeadingDirection(e.direction);
    e.lifetime = spawn.lifetime;
    e.x = spawn.x;
    e.y = spawn.y;

    if (kind == RingParticle) {
      e.x = static_cast<float>(e.x + e.drift.x * 25);
      e.y = static_cast<float>(e.y + e.drift.y * 25);
      const int32_t r = Random(game.random);
      e.lifetime = static_cast<float>(spawn.lifetime + r * 0.0002);
    }
    if (kind == ImpactFlame) {
      const Ship& ship = *game.world.ships[static_cast<size_t>(spawn.shipIndex)];
      e.relDistance = 25.0f;
      e.relAngle = HeadingTo(e.x, ship.x, e.y, ship.y) - ship.heading;
      e.offsetX = static_cast<float>(DrawScatter(game, maxSize, 8e-6));
      e.offsetY = static_cast<float>(DrawScatter(game, maxSize, 8e-6));
    }
    if (kind != ShockParticle) {
      // Flashes stay centred; everything else scatters a little.
      const double jx = DrawScatter(game, maxSize, 9e-6);
      e.x = static_cast<float>(e.x + jx);
      const double jy = DrawScatter(game, maxSize, 9e-6);
      e.y = static_cast<float>(e.y + jy);
    }

    const int32_t rSpeed = Random(game.random);
    e.speed = static_cast<float>(static_cast<float>(rSpeed) * spawn.speedFactor * 0.0002);
    const int32_t rMax = Random(game.random);
    e.maxSize = static_cast<float>(rMax * 3e-5 + maxSize);
    e.growthDivisor = spawn.growthDivisor;
    const int32_t rSize = Random(game.random);
    e.size = static_cast<float>(rSize * 3e-5 + spawn.size);
    e.age = 0;

    if (spawn.colourSet == 1) {
      e.red = 0.8f;
      e.green = 1.0f;
      e.blue = 0.8f;
    } else {
      e.red = e.green = e.blue = 1.0f;
    }

    if (kind == ImpactFlame) {
      AddToShipList(game.world.ships[static_cast<size_t>(spawn.shipIndex)]->attachedParticles, e);
    } else {
      game.world.explosions.push_back(e);
    }
  }
}

ImageIndex DebrisImage(const Game& game, const Debris& d) {
  const ShipDesign* sd = FindShipDesign(game.catalogue, d.design);
  return sd ? sd->debrisTexture : ImageIndex{-1};
}

void SpawnDebris(Game& game, float x, float y, int32_t count, DebrisKind kind,
                 int32_t shipDesignIndex) {
  const ShipDesign* sd = FindShipDesign(game.catalogue, shipDesignIndex);
  if (sd == nullptr) return;
  for (int32_t n = 0; n < count; ++n) {
    Debris f;
    f.design = shipDesignIndex;
    const int32_t rA = Random(game.random);
    f.frameA = static_cast<int32_t>(rA * 0.0001);
    const int32_t rB = Random(game.random);
    f.frameB = static_cast<int32_t>(rB * 0.0001);
    f.birthTime = static_cast<float>(game.clock.gameTime);
    f.direction = static_cast<float>(-Random(game.random));
    f.drift = HeadingDirection(f.direction);
    f.rotation = 0;
    const int32_t rSpin = Random(game.random);
    f.spinRate = static_cast<float>(rSpin * 0.00012 + 1.0);
    f.x = x;
    f.y = y;

    if (kind == Wreckage) {
      // Wreckage: big, long-lived, thrown from the hull's edge.
      f.width = f.height = static_cast<float>(sd->wreckDebrisSize);
      f.lifetime = 15.0f;
      const int32_t r = Random(game.random);
      f.speed = static_cast<float>(r * 0.0002 + 25.0);
      f.x = static_cast<float>(f.drift.x * 25 + x);
      f.y = static_cast<float>(f.drift.y * 25 + y);
    } else if (kind == HitChips) {
      // Chips knocked off by a hit: small and brief, one unit out.
      f.width = f.height = static_cast<float>(sd->hitDebrisSize);
      f.lifetime = 2.0f;
      const int32_t r = Random(game.random);
      f.speed = static_cast<float>(r * 0.0001 + 5.0);
      f.x = static_cast<float>(f.drift.x + x);
      f.y = static_cast<float>(f.drift.y + y);
    }
    game.world.debris.push_back(f);
  }
}

void AgeParticle(Game& game, Explosion& e) {
  e.x = static_cast<float>(e.x + e.drift.x * e.speed * game.clock.frameFactor);
  e.y = static_cast<float>(e.y + e.drift.y * e.speed * game.clock.frameFactor);
  if (e.speed > 0.1f) e.speed = static_cast<float>(e.speed - 0.1 * game.clock.frameFactor);
  e.age = static_cast<float>(e.age + 0.3 * game.clock.frameFactor);
  // Young particles grow fastest.
  const float ratio = e.lifetime / e.age;
  e.size = static_cast<float>(e.size + ratio / e.growthDivisor * game.clock.frameFactor);
  if (e.size > e.maxSize) e.size = e.maxSize;
}

// Both passes below keep the survivors in order in one sweep: erasing dead
// particles one at a time from a list of many thousands costs far more than
// updating them.
void UpdateExplosions(Game& game) {
  size_t kept = 0;
  for (size_t i = 0; i < game.world.explosions.size(); ++i) {
    Explosion& e = game.world.explosions[i];
    if (e.spin > 0) e.spin = static_cast<float>(e.spin + 1000 * game.clock.frameFactor);
    AgeParticle(game, e);
    if (e.age > e.lifetime) continue;
    if (kept != i) game.world.explosions[kept] = e;
    ++kept;
  }
  game.world.explosions.resize(kept);
}

namespace {

// Grows (where asked) and ages one ship's puffs, dropping those whose time is
// over; the survivors keep their order.
template <typename Grows>
void AgePuffs(Game& game, ShipList<Puff>& puffs, Grows grows) {
  size_t kept = 0;
  for (size_t i = 0; i < puffs.size(); ++i) {
    Puff& p = puffs[i];
    if (grows(p)) {
      p.width = static_cast<float>(p.width + p.growth * game.clock.frameFactor);
      p.height = static_cast<float>(p.height + p.growth * game.clock.frameFactor);
    }
    if (game.clock.gameTime - p.birthTime > p.lifetime) continue;
    if (kept != i) puffs[kept] = p;
    ++kept;
  }
  puffs.resize(kept);
  GiveBackIfEmpty(puffs);
}

}  // namespace

void UpdateExhaustPuffs(Game& game) {
  for (Ship* s : game.world.ships)
    AgePuffs(game, s->exhaustPuffs, [](const Puff&) { return true; });
}

// Only fire smoke (kinds 1 and 2) swells as it drifts.
void UpdateSmokePuffs(Game& game) {
  for (Ship* s : game.world.ships)
    AgePuffs(game, s->smokePuffs, [](const Puff& p) { return p.fireKind != NoFire; });
}

void UpdateDebris(Game& game) {
  size_t kept = 0;
  for (size_t i = 0; i < game.world.debris.size(); ++i) {
    Debris& f = game.world.debris[i];
    f.x = static_cast<float>(f.x + f.drift.x * f.speed * game.clock.frameFactor);
    f.y = static_cast<float>(f.y + f.drift.y * f.speed * game.clock.frameFactor);
    // It may end slightly below zero and then stays there.
    if (f.speed > 0) f.speed = static_cast<float>(f.speed - 0.4 * game.clock.frameFactor);
    // The spin slows as the fragment ages.
    const double age = game.clock.gameTime - f.birthTime;
    f.rotation =
        static_cast<float>(f.rotation - f.spinRate * (f.lifetime - age) * game.clock.frameFactor);
    if (age > f.lifetime) continue;
    if (kept != i) game.world.debris[kept] = f;
    ++kept;
  }
  game.world.debris.resize(kept);
}
