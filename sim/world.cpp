#include "sim/world.h"

#include <cmath>
#include <limits>
#include <utility>


namespace {
// A float from a data file truncated to an int without undefined behaviour:
// values beyond the int range saturate.
int32_t TruncateToInt(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool ValidSensorDesign(Game& game, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < game.catalogue.sensorDesigns.size();
}
}  // namespace

void CreateShip(Game& game, int32_t designIndex, int32_t team, float x, float y) {
  const ShipDesign* design = FindShipDesign(game.catalogue, designIndex);
  if (!design) return;  // nothing to build a ship from

  auto* ship = new Ship;
  ship->designIndex = designIndex;
  ship->x = x;
  ship->y = y;
  ship->heading = 0;
  ship->hull = static_cast<float>(design->hull);
  ship->state = Alive;
  ship->team = team;
  ship->weaponGroupCount = 1;

  // Components whose design the catalogue lacks are left off the ship.
  for (const ComponentSlot* c : design->components) {
    switch (c->kind) {
      case Sensor: {
        if (!ValidSensorDesign(game, c->designIndex)) break;
        SensorSlot& slot = ship->sensors.emplace_back();
        slot.designIndex = c->designIndex;
        slot.mountAngle = c->mountAngle;
        slot.mountDistance = c->mountDistance;
        break;
      }
      case Weapon: {
        const WeaponDesign* weapon = FindWeaponDesign(game.catalogue, c->designIndex);
        if (!weapon) break;
        WeaponSlot& slot = ship->weapons.emplace_back();
        slot.group = c->group;
        slot.fireAngle = c->facing;
        slot.designIndex = c->designIndex;
        slot.mountAngle = c->mountAngle;
        slot.mountDistance = c->mountDistance;
        slot.charge = weapon->maxCharge;
        slot.lastShotTime = 0;
        slot.lastRechargeTime = 0;
        break;
      }
      case Turret: {
        const TurretDesign* turret = FindTurretDesign(game.catalogue, c->designIndex);
        if (!turret) break;
        TurretSlot& slot = ship->turrets.emplace_back();
        slot.restAngle = c->facing;
        slot.aimAngle = c->facing;
        slot.mountDistance = c->mountDistance;
        slot.designIndex = c->designIndex;
        slot.barrelGroup = 0;
        slot.lastShotTime = 0;
        slot.hasTarget = 0;
        slot.onTarget = 0;
        slot.mountAngle = c->mountAngle;
        slot.arcWidth = c->arcWidth;
        slot.turnSpeed = TruncateToInt(turret->turnSpeed);
        slot.turretMode = 0;
        slot.targetIndex = 0;
        slot.x = 0;
        slot.y = 0;
        slot.lastSearchTime = 0;
        slot.barrelGroupCount = 1;
        break;
      }
      case Engine: {
        if (!FindEngineDesign(game.catalogue, c->designIndex)) break;
        EngineSlot& slot = ship->engines.emplace_back();
        slot.designIndex = c->designIndex;
        slot.mountDistance = c->mountDistance;
        slot.lastPuffTime = 0;
        slot.health = 100.0f;
        slot.mountAngle = c->mountAngle;
        break;
      }
      default:  // reactors, hyperdrives and EC stay in the design only
        break;
    }
  }

  // Group counts grow only on a group number at or above the count so far,
  // so groups listed out of order or with gaps count fewer.
  for (TurretSlot& slot : ship->turrets) {
    for (const ComponentSlot* barrel :
         FindTurretDesign(game.catalogue, slot.designIndex)->barrels) {
      if (barrel->group >= slot.barrelGroupCount) ++slot.barrelGroupCount;
    }
  }
  for (const WeaponSlot& slot : ship->weapons) {
    if (slot.group >= ship->weaponGroupCount) ++ship->weaponGroupCount;
  }

  game.world.ships.push_back(ship);
}

void RemoveShip(Game& game, int32_t index) {
  if (!ValidShipIndex(game.world.ships, index)) return;
  delete game.world.ships[static_cast<size_t>(index)];
  game.world.ships.erase(game.world.ships.begin() + index);
}

float Distance2D(float x1, float y1, float x2, float y2) {
  float dx = x1 - x2;
  float dy = y1 - y2;
  float dxSquared = static_cast<float>(static_cast<double>(dx) * dx);
  double dySquared = static_cast<double>(dy) * dy;
  return static_cast<float>(std::sqrt(static_cast<double>(dxSquared) + dySquared));
}

float HeadingTo(float ax, float bx, float ay, float by) {
  float dx = ax - bx;
  float dy = ay - by;
  float h = static_cast<float>(-std::atan2(static_cast<double>(dx), static_cast<double>(dy)) *
                               180.0 / 3.1415926);
  if (h >= 0) h -= 360;  // 0 itself becomes -360
  return h;
}

float NormalizeHeading(float h) {
  // One step each way only: callers never stray more than a turn.
  if (h < -360) h += 360;
  if (h > 0) h -= 360;
  return h;
}

World::World(World&& other) noexcept { *this = std::move(other); }

World& World::operator=(World&& other) noexcept {
  if (this == &other) return *this;
  for (Ship* s : ships) delete s;
  ships = std::move(other.ships);
  blasts = std::move(other.blasts);
  debris = std::move(other.debris);
  explosions = std::move(other.explosions);
  other.ships.clear();
  return *this;
}

World::~World() {
  for (Ship* s : ships) delete s;
  ships.clear();
  // A new game starts small: give the storage of the last brawl back.
  ReleaseShipListBlocks();
}
