// The live world's records: ships with their mounted components, shots,
// debris, explosion particles, fires and puffs.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/designs.h"
#include "sim/ship_lists.h"

// Degrees to radians, the constant used everywhere in the simulation.
constexpr float kDegToRad = 0.017453292f;

// The unit vector a heading in degrees points along: x = sin(-h), y = cos(h)
// (heading 0 is up the screen, positive turns anticlockwise).
struct Direction {
  double x, y;
};
// With the radians rounded to float first (the shots, turrets, weapons,
// particles, debris and shock waves).
inline Direction HeadingDirection(float degrees) {
  const double radians = degrees * kDegToRad;
  return {std::sin(-radians), std::cos(radians)};
}
// With the radians kept in double (the helm, fires, exhaust and particles
// riding on a ship).
inline Direction HeadingDirectionWide(double degrees) {
  const double radians = degrees * static_cast<double>(kDegToRad);
  return {std::sin(-radians), std::cos(radians)};
}

enum ShipState : int32_t {
  Alive = 0,
  Disabled = 1,
  Exploding = -2,
  Destroyed = -1,
};

enum AiMode : int32_t {
  Idle = 10,
  Attacking = 11,
  Escorting = 13,
};

enum TurretModeValue : int32_t {
  TurretIdle = 10,
  Tracking = 20,
};

enum ParticleKind : int32_t {
  FlameParticle = 0,
  ImpactFlame = 1,  // rides on the ship it hit
  RingParticle = 2,
  ShockParticle = 3,
  SparkParticle = 4,
};

enum DebrisKind : int32_t {
  Wreckage = 0,  // big, long-lived, thrown from a dying hull
  HitChips = 1,  // small and brief, knocked off by a hit
};

enum FireKind : int32_t {
  NoFire = 0,
  SmallFire = 1,
  LargeFire = 2,
};

struct SensorSlot {
  int32_t designIndex = 0;
  float mountAngle = 0;
  float mountDistance = 0;
};

struct WeaponSlot {
  int32_t designIndex = 0;
  int32_t group = 0;
  int32_t charge = 0;
  float mountAngle = 0;
  float mountDistance = 0;
  float fireAngle = 0;
  float lastShotTime = 0;
  float lastRechargeTime = 0;
};

struct TurretSlot {
  int32_t designIndex = 0;
  int32_t turretMode = 0;
  int32_t targetIndex = 0;
  int32_t turnSpeed = 0;
  int32_t barrelGroup = 0;
  int32_t barrelGroupCount = 1;
  uint8_t hasTarget = 0;
  uint8_t onTarget = 0;
  float x = 0, y = 0;
  float mountAngle = 0;
  float mountDistance = 0;
  float aimAngle = 0;
  float arcWidth = 0;
  float restAngle = 0;
  float lastShotTime = 0;
  float lastSearchTime = 0;
};

struct EngineSlot {
  int32_t designIndex = 0;
  float mountAngle = 0;
  float mountDistance = 0;
  float health = 100.0f;
  float lastPuffTime = 0;
};

struct Blast {
  uint8_t alive = 1;
  int32_t designIndex = 0;
  int32_t ownerIndex = 0;
  int32_t ownerTeam = 0;
  float x = 0, y = 0;
  float heading = 0;
  float dirX = 0, dirY = 0;
  float startX = 0, startY = 0;
};

// The sine and cosine of a record's fixed direction, worked out once at the
// spawn instead of every frame; HeadingDirection(0) until then.
constexpr Direction kDriftOfHeadingZero{-0.0, 1.0};

struct Explosion {
  ParticleKind kind = FlameParticle;
  float direction = 0;
  // HeadingDirection(direction), but HeadingDirectionWide(direction) for a
  // particle riding on a ship: the two round differently.
  Direction drift = kDriftOfHeadingZero;
  float x = 0, y = 0;
  float lifetime = 0;
  float speed = 0;
  float size = 0;
  float age = 0;
  float growthDivisor = 0;
  float maxSize = 0;
  float spin = 0;
  float relAngle = 0;
  float relDistance = 0;
  float red = 0, green = 0, blue = 0;
  float offsetX = 0, offsetY = 0;
};

// A piece of a hull: it shows the debris image of its ship's design, named by
// that design, never by a texture of the renderer's.
struct Debris {
  int32_t frameA = 0, frameB = 0;
  int32_t design = -1;  // the ship design it broke from
  float x = 0, y = 0;
  float width = 0, height = 0;
  float direction = 0;
  Direction drift = kDriftOfHeadingZero;  // HeadingDirection(direction)
  float lifetime = 0;
  float speed = 0;
  float rotation = 0;
  float spinRate = 0;
  float birthTime = 0;
};

struct DamageFire {
  FireKind kind = SmallFire;
  float angle = 0;
  float distance = 18.0f;
  float startTime = 0;
  float lifetime = 0;
  float puffInterval = 0;
  float lastPuffTime = 0;
  float puffLifetime = 0;
  float puffGrowth = 0;
};

// An exhaust puff (shows its engine design's image) or a smoke puff (shows
// its fire's).
struct Puff {
  int32_t engineDesign = 0;
  FireKind fireKind = NoFire;
  float width = 0, height = 0;
  float x = 0, y = 0;
  float lifetime = 0;
  float birthTime = 0;
  float direction = 0;
  float growth = 0;
};

struct Ship {
  uint8_t thrusting = 0;
  uint8_t cmdForward = 0;
  uint8_t cmdBackward = 0;
  uint8_t cmdTurnLeft = 0;
  uint8_t cmdTurnRight = 0;
  int32_t designIndex = 0;
  int32_t state = Alive;
  int32_t team = 0;
  int32_t aiMode = 0;
  int32_t weaponGroup = 0;
  int32_t targetIndex = 0;
  int32_t damageStage = 0;
  int32_t weaponGroupCount = 1;
  float x = 0, y = 0;
  float heading = 0;
  float thrustGlow = 0;
  float vx = 0, vy = 0;
  float turnRate = 0;
  float hull = 0;
  std::vector<SensorSlot> sensors;
  std::vector<WeaponSlot> weapons;
  std::vector<TurretSlot> turrets;
  std::vector<EngineSlot> engines;
  ShipList<DamageFire> fires;
  ShipList<Explosion> attachedParticles;
  ShipList<Puff> exhaustPuffs;
  ShipList<Puff> smokePuffs;
};

// Ships are owned (freed with the world); effect records are held by value:
// thousands come and go every frame. Moves, never copies.
struct World {
  std::vector<Ship*> ships;
  std::vector<Blast> blasts;
  std::vector<Debris> debris;
  std::vector<Explosion> explosions;

  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  World(World&& other) noexcept;
  World& operator=(World&& other) noexcept;
  ~World();
};
