// Shots, hits, bursts, shock waves, particles, puffs and debris.
#include "sim/effects.h"

#include <cmath>

#include "core/clock.h"
#include "core/options.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/view.h"
#include "data/designs.h"
#include "platform/platform.h"
#include "sim/world.h"

namespace {

// Shots only hit within this distance of a ship's centre.
constexpr float kHitRadius = 25.0f;
// Passed as the ship index of spawners that need no ship.
constexpr int32_t kNoShip = -1;

double Sin(float radians) { return std::sin(static_cast<double>(radians)); }
double Cos(float radians) { return std::cos(static_cast<double>(radians)); }

// float(r1 * scale * factor) - r2 * scale * factor, with the product of the
// draw and the float scale rounded to float first, as the spawners want it.
double Scatter(int32_t r1, int32_t r2, float scale, double factor) {
  const float a = static_cast<float>(r1) * scale;
  const float b = static_cast<float>(r2) * scale;
  return static_cast<float>(a * factor) - b * factor;
}

// Draws two numbers, in order, and returns their scatter.
double DrawScatter(float scale, double factor) {
  const int32_t r1 = Random();
  const int32_t r2 = Random();
  return Scatter(r1, r2, scale, factor);
}

void HitShip(size_t blastIndex, int32_t shipIndex, const WeaponDesign& wd) {
  Blast& b = *blasts[blastIndex];
  Ship& s = *ships[static_cast<size_t>(shipIndex)];
  const ShipDesign* sd = FindShipDesign(s.designIndex);
  s.hull -= static_cast<float>(wd.damage);
  SpawnDebris(b.x, b.y, 3 / particleDivisor, 1, s.designIndex);
  SpawnParticles(1, b.x, b.y, 8.0f, 30.0f, 3 / particleDivisor, 2.5f, 0.07f, 5.0f, 0, shipIndex, 0);
  SpawnParticles(4, b.x, b.y, 0, 1.4f, 15 / particleDivisor, 2.8f, 0.5f, 1.0f, 0, shipIndex, 0);
  if (sd != nullptr) {
    const float mass = static_cast<float>(sd->mass);
    s.turnRate += ImpactSpin(static_cast<int32_t>(blastIndex), s.x, s.y) / mass;
    // Turns the hull once by the new rate: the jolt of the hit.
    s.heading += s.turnRate / mass;
  }
  b.alive = 0;
}

void Burst(const Blast& b, const WeaponDesign& wd) {
  const float size = static_cast<float>(wd.burstSize);
  SpawnParticles(3, b.x, b.y, 0, size, 1, static_cast<float>(wd.burstSize / 55), 0, 0.7f, 0,
                 kNoShip, 0);
  SpawnParticles(0, b.x, b.y, 0, size, 8 / particleDivisor, static_cast<float>(wd.burstSize / 35),
                 0.4f, 1.2f, 0, kNoShip, 0);
  ShockWave(b.x, b.y, static_cast<float>(wd.impactForce * 0.2));
  platform::PlaySound("sound/xp3.wav");
}

}  // namespace

bool IsVisible(float px, float py) {
  const int32_t halfW = screenWidth / 2;
  const int32_t halfH = screenHeight / 2;
  const double m = zoomSmoothed * 11.0;
  return cameraX - (halfW + m) < px && px < cameraX + halfW + m &&
         cameraY - (halfH + m) < py && py < cameraY + halfH + m;
}

void UpdateEffects() {
  UpdateBlasts();
  UpdateExplosions();
  UpdateExhaustPuffs();
  UpdateSmokePuffs();
  UpdateDebris();
}

void UpdateBlasts() {
  size_t i = 0;
  while (i < blasts.size()) {
    Blast& b = *blasts[i];
    const WeaponDesign* wd = FindWeaponDesign(b.designIndex);
    if (wd == nullptr) {
      // A shot of an unknown weapon can neither fly nor hit.
      delete blasts[i];
      blasts.erase(blasts.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (b.alive == 1) {
      b.x = static_cast<float>(b.x + wd->blastSpeed * b.dirX * frameFactor);
      b.y = static_cast<float>(b.y + wd->blastSpeed * b.dirY * frameFactor);
      b.heading = static_cast<float>(b.heading + wd->blastSpin * frameFactor);
      // Out of range, it still takes part in this frame's hit test.
      if (Distance2D(b.x, b.y, b.startX, b.startY) > static_cast<float>(wd->range)) b.alive = 0;
      // Only what can be seen is tested: the test is a plain distance check
      // against every ship.
      if (IsVisible(b.x, b.y)) {
        for (size_t j = 0; j < ships.size(); ++j) {
          const Ship& s = *ships[j];
          if (s.team == b.ownerTeam || !IsVisible(s.x, s.y)) continue;
          if (Distance2D(b.x, b.y, s.x, s.y) < kHitRadius && s.state != Destroyed &&
              static_cast<int32_t>(j) != b.ownerIndex) {
            // One shot hits every enemy within reach in the same frame.
            HitShip(i, static_cast<int32_t>(j), *wd);
          }
        }
      }
      ++i;
      continue;
    }
    // Spent in an earlier frame: burst if the weapon does, then go.
    if (wd->burstSize > 0 && wd->blastKind == 1) Burst(b, *wd);
    delete blasts[i];
    blasts.erase(blasts.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

float ImpactSpin(int32_t blastIndex, float shipX, float shipY) {
  if (blastIndex < 0 || static_cast<size_t>(blastIndex) >= blasts.size()) return 0;
  const Blast& b = *blasts[static_cast<size_t>(blastIndex)];
  const WeaponDesign* wd = FindWeaponDesign(b.designIndex);
  if (wd == nullptr) return 0;
  const float force = static_cast<float>(wd->impactForce);

  const float hc = HeadingTo(b.x, shipX, b.y, shipY);
  const float ux = static_cast<float>(Sin(-hc * kDegToRad));
  const float uy = static_cast<float>(Cos(hc * kDegToRad));
  const float dot = b.dirX * ux + b.dirY * uy;
  const float s = 1.1f + dot;

  float h2 = HeadingTo(shipX + ux + b.dirX, shipX, shipY + uy + b.dirY, shipY);
  if (h2 == -360.0f) h2 = hc;
  const double diff = std::fabs(std::trunc(static_cast<double>(hc - h2)));

  if (h2 > hc) return diff <= 180 ? force * s : -force * s;
  if (h2 < hc) return diff <= 180 ? -force * s : force * s;
  return s;
}

void ShockWave(float x, float y, float strength) {
  for (Ship* sp : ships) {
    Ship& s = *sp;
    const ShipDesign* sd = FindShipDesign(s.designIndex);
    if (sd == nullptr) continue;
    const float h = HeadingTo(s.x, x, s.y, y);
    float p = static_cast<float>(2.0 * strength) - Distance2D(s.x, s.y, x, y);
    if (p < 0) p = 0;
    const float f = p / static_cast<float>(sd->mass);
    s.vx = static_cast<float>(s.vx + Sin(-h * kDegToRad) * strength / 20 * f);
    s.vy = static_cast<float>(s.vy + Cos(h * kDegToRad) * strength / 20 * f);
    s.hull -= f * strength / 40;
  }
}

void SpawnParticles(int32_t kind, float x, float y, float size, float maxSize, int32_t count,
                    float lifetime, float speedFactor, float growthDivisor, float spin,
                    int32_t shipIndex, int32_t colourSet) {
  // Impact flames ride on their ship: without a ship there is nothing to ride.
  if (kind == 1 && !ValidShipIndex(shipIndex)) return;
  for (int32_t n = 0; n < count; ++n) {
    Explosion* e = new Explosion;
    e->kind = kind;
    e->spin = spin;
    e->direction = static_cast<float>(-Random());
    e->lifetime = lifetime;
    e->x = x;
    e->y = y;

    if (kind == 2) {
      e->x = static_cast<float>(e->x + Sin(-e->direction * kDegToRad) * 25);
      e->y = static_cast<float>(e->y + Cos(e->direction * kDegToRad) * 25);
      const int32_t r = Random();
      e->lifetime = static_cast<float>(lifetime + r * 0.0002);
    }
    if (kind == 1) {
      const Ship& ship = *ships[static_cast<size_t>(shipIndex)];
      e->relDistance = 25.0f;
      e->relAngle = HeadingTo(e->x, ship.x, e->y, ship.y) - ship.heading;
      e->offsetX = static_cast<float>(DrawScatter(maxSize, 8e-6));
      e->offsetY = static_cast<float>(DrawScatter(maxSize, 8e-6));
    }
    if (kind != 3) {
      // Flashes stay centred; everything else scatters a little.
      const double jx = DrawScatter(maxSize, 9e-6);
      e->x = static_cast<float>(e->x + jx);
      const double jy = DrawScatter(maxSize, 9e-6);
      e->y = static_cast<float>(e->y + jy);
    }

    const int32_t rSpeed = Random();
    e->speed = static_cast<float>(static_cast<float>(rSpeed) * speedFactor * 0.0002);
    const int32_t rMax = Random();
    e->maxSize = static_cast<float>(rMax * 3e-5 + maxSize);
    e->growthDivisor = growthDivisor;
    const int32_t rSize = Random();
    e->size = static_cast<float>(rSize * 3e-5 + size);
    e->age = 0;

    if (colourSet == 1) {
      e->red = 0.8f;
      e->green = 1.0f;
      e->blue = 0.8f;
    } else {
      e->red = e->green = e->blue = 1.0f;
    }

    if (kind == 1) {
      ships[static_cast<size_t>(shipIndex)]->attachedParticles.push_back(e);
    } else {
      explosions.push_back(e);
    }
  }
}

void SpawnDebris(float x, float y, int32_t count, int32_t kind, int32_t shipDesignIndex) {
  const ShipDesign* sd = FindShipDesign(shipDesignIndex);
  if (sd == nullptr) return;
  for (int32_t n = 0; n < count; ++n) {
    Debris* f = new Debris;
    f->texture = sd->debrisTexture;
    const int32_t rA = Random();
    f->frameA = static_cast<int32_t>(rA * 0.0001);
    const int32_t rB = Random();
    f->frameB = static_cast<int32_t>(rB * 0.0001);
    f->birthTime = static_cast<float>(gameTime);
    f->direction = static_cast<float>(-Random());
    f->rotation = 0;
    const int32_t rSpin = Random();
    f->spinRate = static_cast<float>(rSpin * 0.00012 + 1.0);
    f->x = x;
    f->y = y;

    if (kind == 0) {
      // Wreckage: big, long-lived, thrown from the hull's edge.
      f->width = f->height = static_cast<float>(sd->wreckDebrisSize);
      f->lifetime = 15.0f;
      const int32_t r = Random();
      f->speed = static_cast<float>(r * 0.0002 + 25.0);
      f->x = static_cast<float>(Sin(-f->direction * kDegToRad) * 25 + x);
      f->y = static_cast<float>(Cos(f->direction * kDegToRad) * 25 + y);
    } else if (kind == 1) {
      // Chips knocked off by a hit: small and brief, one unit out.
      f->width = f->height = static_cast<float>(sd->hitDebrisSize);
      f->lifetime = 2.0f;
      const int32_t r = Random();
      f->speed = static_cast<float>(r * 0.0001 + 5.0);
      f->x = static_cast<float>(Sin(-f->direction * kDegToRad) + x);
      f->y = static_cast<float>(Cos(f->direction * kDegToRad) + y);
    }
    debris.push_back(f);
  }
}

// Both passes below keep the survivors in order in one sweep: erasing dead
// particles one at a time from a list of many thousands costs far more than
// updating them.
void UpdateExplosions() {
  size_t kept = 0;
  for (size_t i = 0; i < explosions.size(); ++i) {
    Explosion& e = *explosions[i];
    if (e.spin > 0) e.spin = static_cast<float>(e.spin + 1000 * frameFactor);
    e.x = static_cast<float>(e.x - Sin(e.direction * kDegToRad) * e.speed * frameFactor);
    e.y = static_cast<float>(e.y + Cos(e.direction * kDegToRad) * e.speed * frameFactor);
    if (e.speed > 0.1f) e.speed = static_cast<float>(e.speed - 0.1 * frameFactor);
    e.age = static_cast<float>(e.age + 0.3 * frameFactor);
    // Young particles grow fastest.
    const float ratio = e.lifetime / e.age;
    e.size = static_cast<float>(e.size + ratio / e.growthDivisor * frameFactor);
    if (e.size > e.maxSize) e.size = e.maxSize;
    if (e.age > e.lifetime) {
      delete explosions[i];
      continue;
    }
    explosions[kept++] = explosions[i];
  }
  explosions.resize(kept);
}

namespace {

// Grows (where asked) and ages one ship's puffs, freeing those whose time is
// over; the survivors keep their order.
template <typename Grows>
void AgePuffs(std::vector<Puff*>& puffs, Grows grows) {
  size_t kept = 0;
  for (size_t i = 0; i < puffs.size(); ++i) {
    Puff& p = *puffs[i];
    if (grows(p)) {
      p.width = static_cast<float>(p.width + p.growth * frameFactor);
      p.height = static_cast<float>(p.height + p.growth * frameFactor);
    }
    if (gameTime - p.birthTime > p.lifetime) {
      delete puffs[i];
      continue;
    }
    puffs[kept++] = puffs[i];
  }
  puffs.resize(kept);
}

}  // namespace

void UpdateExhaustPuffs() {
  for (Ship* s : ships) AgePuffs(s->exhaustPuffs, [](const Puff&) { return true; });
}

// Only fire smoke (kinds 1 and 2) swells as it drifts.
void UpdateSmokePuffs() {
  for (Ship* s : ships) AgePuffs(s->smokePuffs, [](const Puff& p) { return p.kind > 0; });
}

void UpdateDebris() {
  size_t kept = 0;
  for (size_t i = 0; i < debris.size(); ++i) {
    Debris& f = *debris[i];
    f.x = static_cast<float>(f.x - Sin(f.direction * kDegToRad) * f.speed * frameFactor);
    f.y = static_cast<float>(f.y + Cos(f.direction * kDegToRad) * f.speed * frameFactor);
    // It may end slightly below zero and then stays there.
    if (f.speed > 0) f.speed = static_cast<float>(f.speed - 0.4 * frameFactor);
    // The spin slows as the fragment ages.
    const double age = gameTime - f.birthTime;
    f.rotation = static_cast<float>(f.rotation - f.spinRate * (f.lifetime - age) * frameFactor);
    if (age > f.lifetime) {
      delete debris[i];
      continue;
    }
    debris[kept++] = debris[i];
  }
  debris.resize(kept);
}
