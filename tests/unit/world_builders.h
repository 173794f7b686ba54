// Builders for world fixtures: design records and ships pushed onto the
// game's own lists, with only the fields a case names set (everything else
// keeps the record's default). Shared by the unit and render tests. A
// texture value is a texture the test made: the design names an image the
// renderer draws with it (TestImage).
#pragma once

#include <cstdint>
#include <vector>

#include "data/designs.h"
#include "sim/world.h"
#include "tests/test_game.h"

// A record just added to one of the design lists: usable as the record or
// as its index in the list, whichever the case needs.
template <class T>
struct Added {
  T* record;
  int32_t index;
  operator T*() const { return record; }
  operator int32_t() const { return index; }
  T* operator->() const { return record; }
};

template <class T>
Added<T> Push(std::vector<T*>& list, T* record) {
  list.push_back(record);
  return {record, static_cast<int32_t>(list.size() - 1)};
}

struct ShipValues {
  int32_t design = 0;
  int32_t team = 0;
  int32_t state = Alive;
  float x = 0, y = 0;
  float heading = 0;
  float vx = 0, vy = 0;
  float hull = 0;
};

inline Ship* AddShip(const ShipValues& v = {}) {
  auto* s = new Ship;
  s->designIndex = v.design;
  s->team = v.team;
  s->state = v.state;
  s->x = v.x;
  s->y = v.y;
  s->heading = v.heading;
  s->vx = v.vx;
  s->vy = v.vy;
  s->hull = v.hull;
  game.world.ships.push_back(s);
  return s;
}

struct ShipDesignValues {
  TextureId texture = 0;
  int32_t mass = 0;
  int32_t hull = 0;
  int32_t damageStages = 0;
  TextureId debrisTexture = 0;
  int32_t hitDebrisSize = 0;
  int32_t wreckDebrisSize = 0;
  float half = 0;  // half width and half height alike
};

inline Added<ShipDesign> AddShipDesign(const ShipDesignValues& v = {}) {
  auto* d = new ShipDesign;
  d->texture = TestImage(game, v.texture);
  d->mass = v.mass;
  d->hull = v.hull;
  d->damageStages = v.damageStages;
  d->debrisTexture = TestImage(game, v.debrisTexture);
  d->hitDebrisSize = v.hitDebrisSize;
  d->wreckDebrisSize = v.wreckDebrisSize;
  d->halfWidth = d->halfHeight = v.half;
  return Push(game.catalogue.shipDesigns, d);
}

struct WeaponDesignValues {
  TextureId texture = 0;
  int32_t damage = 0;
  int32_t maxCharge = 0;
  int32_t shotCost = 0;
  int32_t rechargeAmount = 0;
  int32_t impactForce = 0;
  int32_t range = 0;
  int32_t blastKind = 0;
  int32_t spriteLayers = 0;
  float refireDelay = 0;
  float rechargeDelay = 0;
  float rechargeInterval = 0;
  float half = 0;
};

inline Added<WeaponDesign> AddWeaponDesign(const WeaponDesignValues& v = {}) {
  auto* w = new WeaponDesign;
  w->texture = TestImage(game, v.texture);
  w->damage = v.damage;
  w->maxCharge = v.maxCharge;
  w->shotCost = v.shotCost;
  w->rechargeAmount = v.rechargeAmount;
  w->impactForce = v.impactForce;
  w->range = v.range;
  w->blastKind = v.blastKind;
  w->spriteLayers = v.spriteLayers;
  w->refireDelay = v.refireDelay;
  w->rechargeDelay = v.rechargeDelay;
  w->rechargeInterval = v.rechargeInterval;
  w->halfWidth = w->halfHeight = v.half;
  return Push(game.catalogue.weaponDesigns, w);
}

struct EngineDesignValues {
  float thrust = 0, turnThrust = 0;
  int32_t drag = 0, turnDrag = 0;
  float exhaustLifetime = 0;
};

inline Added<EngineDesign> AddEngineDesign(const EngineDesignValues& v = {}) {
  auto* e = new EngineDesign;
  e->thrust = v.thrust;
  e->turnThrust = v.turnThrust;
  e->drag = v.drag;
  e->turnDrag = v.turnDrag;
  e->exhaustLifetime = v.exhaustLifetime;
  return Push(game.catalogue.engineDesigns, e);
}

struct TurretDesignValues {
  bool autoTarget = false;
  TextureId texture = 0;
  int32_t weaponDesign = 0;
  float turnSpeed = 0;
  float half = 0;
  std::vector<int32_t> barrelGroups;  // one weapon barrel of design 0 per entry
};

inline Added<TurretDesign> AddTurretDesign(const TurretDesignValues& v = {}) {
  auto* t = new TurretDesign;
  t->autoTarget = v.autoTarget ? 1 : 0;
  t->texture = TestImage(game, v.texture);
  t->weaponDesignIndex = v.weaponDesign;
  t->turnSpeed = v.turnSpeed;
  t->halfWidth = t->halfHeight = v.half;
  for (int32_t group : v.barrelGroups) {
    auto* barrel = new ComponentSlot;
    barrel->kind = Weapon;
    barrel->group = group;
    t->barrels.push_back(barrel);
  }
  return Push(game.catalogue.turretDesigns, t);
}

struct PuffValues {
  FireKind fireKind = NoFire;
  float size = 0;  // width and height alike
  float growth = 0;
  float birthTime = 0;
  float lifetime = 0;
};

// Returns the new record, which stays where it is until the list grows again.
inline Puff& AddPuff(ShipList<Puff>& list, const PuffValues& v) {
  Puff& p = list.emplace_back();
  p.fireKind = v.fireKind;
  p.width = p.height = v.size;
  p.growth = v.growth;
  p.birthTime = v.birthTime;
  p.lifetime = v.lifetime;
  return p;
}

struct ExplosionValues {
  int32_t kind = FlameParticle;
  float x = 0, y = 0;
  float size = 0;
  float lifetime = 0;
  float colour = 0;  // red, green and blue alike
};

// Returns the new record, which stays where it is until the list grows again.
inline Explosion& AddExplosion(const ExplosionValues& v) {
  Explosion& e = game.world.explosions.emplace_back();
  e.kind = static_cast<ParticleKind>(v.kind);
  e.x = v.x;
  e.y = v.y;
  e.size = v.size;
  e.lifetime = v.lifetime;
  e.red = e.green = e.blue = v.colour;
  return e;
}
