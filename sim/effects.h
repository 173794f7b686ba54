// What fights leave behind: explosion particles, debris, shock waves and the
// ships' exhaust and smoke puffs.
#pragma once
#include "sim/game.h"
#include <cstdint>

#include "sim/world.h"

// The ship index of spawners that need no ship.
constexpr int32_t kNoShip = -1;

// One spawn of `count` explosion particles at (x, y).
struct ParticleSpawn {
  ParticleKind kind = FlameParticle;
  float x = 0, y = 0;
  float size = 0;     // starting size, plus a random part
  float maxSize = 0;  // the growth limit, plus a random part; also scales the scatter
  int32_t count = 0;
  float lifetime = 0;
  float speedFactor = 0;
  float growthDivisor = 0;
  float spin = 0;
  int32_t shipIndex = kNoShip;  // the ship an impact flame rides on
  int32_t colourSet = 0;        // 1: a green tint
};

// One frame of a particle's drift, slowing, ageing and growth, the same for
// free particles and those riding on a ship. Its time is over once its age
// passes its lifetime; the caller drops it then.
void AgeParticle(Game& game, Explosion& e);

void UpdateExplosions(Game& game);
void UpdateExhaustPuffs(Game& game);
void UpdateSmokePuffs(Game& game);
void UpdateDebris(Game& game);

void SpawnParticles(Game& game, const ParticleSpawn& spawn);
// The image a piece of debris shows: its design's debris image, -1 when the
// catalogue has no such design.
ImageIndex DebrisImage(const Game& game, const Debris& d);
void SpawnDebris(Game& game, float x, float y, int32_t count, DebrisKind kind,
                 int32_t shipDesignIndex);
// Pushes every ship away from (x, y), harder the closer it is, and dents its
// hull.
void ShockWave(Game& game, float x, float y, float strength);
// The wave's effect on one ship.
void PushByShockWave(Game& game, Ship& s, float x, float y, float strength);
