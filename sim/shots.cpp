// Shots in flight: motion, the hit test against the ships in view, the
// impact's spin and the burst of a spent shot.
#include "sim/shots.h"

#include <cmath>
#include <vector>

#include "core/clock.h"
#include "core/options.h"
#include "core/player.h"
#include "data/designs.h"
#include "sim/events.h"
#include "sim/effects.h"
#include "sim/players.h"
#include "sim/spatial.h"
#include "sim/world.h"

namespace {

// Shots only hit within this distance of a ship's centre.
constexpr float kHitRadius = 25.0f;

void HitShip(Game& game, size_t blastIndex, int32_t shipIndex, const WeaponDesign& wd) {
  Blast& b = game.world.blasts[blastIndex];
  Ship& s = *game.world.ships[static_cast<size_t>(shipIndex)];
  const ShipDesign* sd = FindShipDesign(game.catalogue, s.designIndex);
  s.hull -= static_cast<float>(wd.damage);
  SpawnDebris(game, b.x, b.y, 3 / game.options.particleDivisor, HitChips, s.designIndex);
  SpawnParticles(game, {.kind = ImpactFlame, .x = b.x, .y = b.y, .size = 8.0f, .maxSize = 30.0f,
                  .count = 3 / game.options.particleDivisor, .lifetime = 2.5f, .speedFactor = 0.07f,
                  .growthDivisor = 5.0f, .shipIndex = shipIndex});
  SpawnParticles(game, {.kind = SparkParticle, .x = b.x, .y = b.y, .size = 0, .maxSize = 1.4f,
                  .count = 15 / game.options.particleDivisor, .lifetime = 2.8f, .speedFactor = 0.5f,
                  .growthDivisor = 1.0f, .shipIndex = shipIndex});
  if (sd != nullptr) {
    const float mass = static_cast<float>(sd->mass);
    s.turnRate += ImpactSpin(game, static_cast<int32_t>(blastIndex), s.x, s.y) / mass;
    // Turns the hull once by the new rate: the jolt of the hit.
    s.heading += s.turnRate / mass;
  }
  b.alive = 0;
}

void Burst(Game& game, const Blast& b, const WeaponDesign& wd) {
  const float size = static_cast<float>(wd.burstSize);
  SpawnParticles(game, {.kind = ShockParticle,
                        .x = b.x,
                        .y = b.y,
                        .size = 0,
                        .maxSize = size,
                        .count = 1,
                        .lifetime = static_cast<float>(wd.burstSize / 55),
                        .speedFactor = 0,
                        .growthDivisor = 0.7f});
  SpawnParticles(game, {.kind = FlameParticle,
                        .x = b.x,
                        .y = b.y,
                        .size = 0,
                        .maxSize = size,
                        .count = 8 / game.options.particleDivisor,
                        .lifetime = static_cast<float>(wd.burstSize / 35),
                        .speedFactor = 0.4f,
                        .growthDivisor = 1.2f});
  ShockWave(game, b.x, b.y, static_cast<float>(wd.impactForce * 0.2));
  QueueSound(game.frameEvents, "sound/xp3.wav");
}

}  // namespace

void CreateBlast(Game& game, float x, float y, float heading, int32_t weaponDesignIndex,
                 int32_t ownerIndex) {
  Blast b;
  b.alive = 1;
  b.designIndex = weaponDesignIndex;
  b.ownerIndex = ownerIndex;
  b.ownerTeam = ValidShipIndex(game.world.ships, ownerIndex)
                    ? game.world.ships[static_cast<size_t>(ownerIndex)]->team
                    : 0;
  b.heading = heading;
  const Direction d = HeadingDirection(heading);
  b.dirX = static_cast<float>(d.x);
  b.dirY = static_cast<float>(d.y);
  b.x = x;
  b.y = y;
  b.startX = x;
  b.startY = y;
  game.world.blasts.push_back(b);
}

bool IsVisible(const Game& game, float px, float py) {
  for (const Player& player : game.players) {
    if (Playing(player) && InPlayerView(game, player, px, py)) return true;
  }
  return false;
}

void UpdateBlasts(Game& game) {
  const ShipGridScope gridScope(game);  // ships hold still while the shots fly
  static std::vector<int32_t> near;
  // Spent shots drop out in one sweep, the survivors keeping their order.
  // Each shot is moved down to the place it keeps before it is processed, so
  // the index a hit hands to ImpactSpin names this shot, as it did when spent
  // shots were erased one at a time. Hits and bursts never add or remove shots.
  size_t kept = 0;
  for (size_t i = 0; i < game.world.blasts.size(); ++i) {
    if (kept != i) game.world.blasts[kept] = game.world.blasts[i];
    Blast& b = game.world.blasts[kept];
    const WeaponDesign* wd = FindWeaponDesign(game.catalogue, b.designIndex);
    // A shot of an unknown weapon can neither fly nor hit.
    if (wd == nullptr) continue;
    if (b.alive == 1) {
      b.x = static_cast<float>(b.x + wd->blastSpeed * b.dirX * game.clock.frameFactor);
      b.y = static_cast<float>(b.y + wd->blastSpeed * b.dirY * game.clock.frameFactor);
      b.heading = static_cast<float>(b.heading + wd->blastSpin * game.clock.frameFactor);
      // Out of range, it still takes part in this frame's hit test.
      if (Distance2D(b.x, b.y, b.startX, b.startY) > static_cast<float>(wd->range)) b.alive = 0;
      // Only what can be seen is tested: a plain distance check against the
      // ships in reach, in list order.
      if (IsVisible(game, b.x, b.y)) {
        ShipsNear(game, b.x, b.y, kHitRadius, &near);
        for (const int32_t ji : near) {
          const size_t j = static_cast<size_t>(ji);
          const Ship& s = *game.world.ships[j];
          if (s.team == b.ownerTeam || !IsVisible(game, s.x, s.y)) continue;
          if (Distance2D(b.x, b.y, s.x, s.y) < kHitRadius && s.state != Destroyed &&
              static_cast<int32_t>(j) != b.ownerIndex) {
            // One shot hits every enemy within reach in the same frame.
            HitShip(game, kept, static_cast<int32_t>(j), *wd);
          }
        }
      }
      ++kept;
      continue;
    }
    // Spent in an earlier frame: burst if the weapon does, then go.
    if (wd->burstSize > 0 && wd->blastKind == 1) Burst(game, b, *wd);
  }
  game.world.blasts.resize(kept);
}

float ImpactSpin(Game& game, int32_t blastIndex, float shipX, float shipY) {
  if (blastIndex < 0 || static_cast<size_t>(blastIndex) >= game.world.blasts.size()) return 0;
  const Blast& b = game.world.blasts[static_cast<size_t>(blastIndex)];
  const WeaponDesign* wd = FindWeaponDesign(game.catalogue, b.designIndex);
  if (wd == nullptr) return 0;
  const float force = static_cast<float>(wd->impactForce);

  const float hc = HeadingTo(b.x, shipX, b.y, shipY);
  const Direction towards = HeadingDirection(hc);
  const float ux = static_cast<float>(towards.x);
  const float uy = static_cast<float>(towards.y);
  const float dot = b.dirX * ux + b.dirY * uy;
  const float s = 1.1f + dot;

  float h2 = HeadingTo(shipX + ux + b.dirX, shipX, shipY + uy + b.dirY, shipY);
  if (h2 == -360.0f) h2 = hc;
  const double diff = std::fabs(std::trunc(static_cast<double>(hc - h2)));

  if (h2 > hc) return diff <= 180 ? force * s : -force * s;
  if (h2 < hc) return diff <= 180 ? -force * s : force * s;
  return s;
}
