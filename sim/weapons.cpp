// Fixed weapons in rotating groups, their charge, and the turrets.
#include "sim/weapons.h"

#include <cmath>

#include "core/clock.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/designs.h"
#include "sim/events.h"
#include "sim/players.h"
#include "sim/shots.h"
#include "sim/spatial.h"
#include "sim/world.h"

namespace {

// Integer part (towards zero) of an angle difference, kept as a floating
// value so that no cast can overflow.
double IntegerPart(double value) { return std::trunc(value); }

// The sound of a volley, by the weapon design that fired last in it: the
// torpedo, the phasers (this design and every later one) and the disrupter.
constexpr int32_t kTorpedoDesign = 0;
constexpr int32_t kFirstPhaserDesign = 2;
constexpr int32_t kDisrupterDesign = 3;
constexpr const char* kTorpedoSound = "sound/torpedo.wav";
constexpr const char* kPhaserSound = "sound/phaser.wav";
constexpr const char* kDisrupterSound = "sound/disrupter.wav";

bool CanAct(const Ship& s) { return s.state != Disabled && s.state != Destroyed; }

// True when aim lies inside the turret's arc of fire around rest.
bool InsideArc(const Ship& s, const TurretSlot& t, float rest, float aim) {
  const float half = t.arcWidth / 2;
  const float lo = NormalizeHeading(s.heading + t.restAngle - half);
  const float hi = NormalizeHeading(s.heading + t.restAngle + half);
  if (rest + half <= 0 && rest - half >= -360) return lo <= aim && aim <= hi;
  // The arc crosses the 0/-360 seam (or covers the full circle).
  return aim >= lo || aim <= hi;
}

// The nearest enemy within 1000 units that is not a wreck; ties keep the
// first found.
void SearchTarget(Game& game, int32_t shipIndex, TurretSlot& t) {
  const Ship& s = *game.world.ships[static_cast<size_t>(shipIndex)];
  t.hasTarget = 0;
  const int32_t enemy = NearestEnemy(game, t.x, t.y, 1000.0f, shipIndex, s.team, NotDestroyed);
  if (enemy >= 0) {
    t.targetIndex = enemy;
    t.hasTarget = 1;
    t.turretMode = Tracking;
  }
  t.lastSearchTime = static_cast<float>(game.clock.gameTime);
}

// One volley: every barrel draws its jitter, the barrels of the current
// group fire. Returns true when a shot was made.
bool FireVolley(Game& game, int32_t shipIndex, TurretSlot& t, const TurretDesign& td) {
  bool fired = false;
  for (const ComponentSlot* b : td.barrels) {
    const int32_t r1 = Random(game.random);
    const int32_t r2 = Random(game.random);
    const float jitter = static_cast<float>(static_cast<float>(r1 * 4e-5) - r2 * 4e-5);
    if (b->group != t.barrelGroup) continue;
    const Direction muzzle = HeadingDirection(t.aimAngle + b->mountAngle);
    const float x = static_cast<float>(t.x + muzzle.x * b->mountDistance);
    const float y = static_cast<float>(muzzle.y * b->mountDistance + t.y);
    CreateBlast(game, x, y, t.aimAngle + jitter, td.weaponDesignIndex, shipIndex);
    t.lastShotTime = static_cast<float>(game.clock.gameTime);
    fired = true;
  }
  t.barrelGroup += 1;
  if (t.barrelGroup >= t.barrelGroupCount) t.barrelGroup = 0;
  return fired;
}

// Swings the aim towards desired the shorter way round. The two comparisons
// are made one after the other, so a turret within one step of its goal
// steps over and back in the same frame.
void TurnTurret(Game& game, TurretSlot& t, float desired) {
  const double diff = std::fabs(IntegerPart(desired - t.aimAngle));
  const double step = t.turnSpeed * game.clock.frameFactor;
  if (t.aimAngle < desired) {
    t.aimAngle = static_cast<float>(diff <= 180 ? t.aimAngle + step : t.aimAngle - step);
  }
  if (desired < t.aimAngle) {
    t.aimAngle = static_cast<float>(diff <= 180 ? t.aimAngle - step : t.aimAngle + step);
  }
}

}  // namespace

void FireWeapons(Game& game, int32_t shipIndex) {
  if (!ValidShipIndex(game.world.ships, shipIndex)) return;
  Ship& s = *game.world.ships[static_cast<size_t>(shipIndex)];
  bool fired = false;
  int32_t soundDesign = 0;
  for (WeaponSlot& w : s.weapons) {
    if (w.group != s.weaponGroup) continue;
    const WeaponDesign* d = FindWeaponDesign(game.catalogue, w.designIndex);
    if (d == nullptr) continue;
    // Each weapon keeps its own timer; the groups share the design's delay.
    if (w.charge < d->shotCost) continue;
    if (!(game.clock.gameTime - w.lastShotTime > d->refireDelay / s.weaponGroupCount)) continue;
    w.charge -= d->shotCost;
    w.lastShotTime = static_cast<float>(game.clock.gameTime);
    const Direction mount = HeadingDirection(s.heading - w.mountAngle);
    const float sn = static_cast<float>(mount.x);
    const float cs = static_cast<float>(mount.y);
    const float x = sn * w.mountDistance + s.x;
    const float y = cs * w.mountDistance + s.y;
    CreateBlast(game, x, y, s.heading + w.fireAngle, w.designIndex, shipIndex);
    fired = true;
    soundDesign = w.designIndex;
  }
  if (!fired) return;  // the group holds the rotation until it can fire
  s.weaponGroup += 1;
  if (s.weaponGroup >= s.weaponGroupCount) s.weaponGroup = 0;
  if (!game.settings.soundsEnabled) return;
  // A later sound cuts off the earlier one, so the disrupter is heard as
  // itself although it is also at or past the first phaser.
  if (soundDesign >= kFirstPhaserDesign) QueueSound(game.frameEvents, kPhaserSound);
  if (soundDesign == kTorpedoDesign) QueueSound(game.frameEvents, kTorpedoSound);
  if (soundDesign == kDisrupterDesign) QueueSound(game.frameEvents, kDisrupterSound);
}

void RechargeWeapons(Game& game, int32_t shipIndex) {
  if (!ValidShipIndex(game.world.ships, shipIndex)) return;
  Ship& s = *game.world.ships[static_cast<size_t>(shipIndex)];
  for (WeaponSlot& w : s.weapons) {
    const WeaponDesign* d = FindWeaponDesign(game.catalogue, w.designIndex);
    if (d == nullptr) continue;
    if (w.charge < d->maxCharge && d->rechargeDelay <= game.clock.gameTime - w.lastShotTime &&
        d->rechargeInterval <= game.clock.gameTime - w.lastRechargeTime) {
      w.lastRechargeTime = static_cast<float>(game.clock.gameTime);
      w.charge += d->rechargeAmount;
      if (w.charge > d->maxCharge) w.charge = d->maxCharge;
    }
  }
}

namespace {

// The first player in turret mode who flies the ship: its turrets follow
// that player's pointer. None: they choose their own targets.
const Player* TurretPilot(const Game& game, int32_t shipIndex) {
  for (const Player& p : game.players) {
    if (Playing(p) && shipIndex == p.playerShipIndex && p.turretMode) return &p;
  }
  return nullptr;
}

}  // namespace

void UpdateTurrets(Game& game, int32_t shipIndex) {
  if (!ValidShipIndex(game.world.ships, shipIndex)) return;
  const Player* pilot = TurretPilot(game, shipIndex);
  Ship& s = *game.world.ships[static_cast<size_t>(shipIndex)];
  bool turretsFired = false;
  for (TurretSlot& t : s.turrets) {
    const TurretDesign* td = FindTurretDesign(game.catalogue, t.designIndex);
    if (td == nullptr) continue;
    // A turret whose weapon is unknown still turns but never fires.
    const WeaponDesign* wd = FindWeaponDesign(game.catalogue, td->weaponDesignIndex);

    const Direction mount = HeadingDirection(s.heading - t.mountAngle);
    t.x = static_cast<float>(s.x + mount.x * t.mountDistance);
    t.y = static_cast<float>(mount.y * t.mountDistance + s.y);

    const float rest = NormalizeHeading(s.heading + t.restAngle);
    float desired = rest;
    float aim = rest;
    t.turretMode = TurretIdle;

    if (pilot) {
      t.turretMode = Tracking;
      aim = HeadingTo(static_cast<float>(pilot->mouseWorldX), t.x,
                      static_cast<float>(pilot->mouseWorldY), t.y);
      t.hasTarget = pilot->turretFireHeld ? 1 : 0;
    } else if (CanAct(s) && td->autoTarget) {
      if (game.clock.gameTime - t.lastSearchTime > 0.75) SearchTarget(game, shipIndex, t);
      if (t.hasTarget) {
        // Ships removed since the last search shift the indices; a target
        // index past the end names no ship any more.
        if (!ValidShipIndex(game.world.ships, t.targetIndex)) {
          t.hasTarget = 0;
        } else {
          const Ship& target = *game.world.ships[static_cast<size_t>(t.targetIndex)];
          aim = HeadingTo(target.x, t.x, target.y, t.y);
          if (target.state == Destroyed) t.hasTarget = 0;
        }
      }
    }

    if (t.turretMode == Tracking || t.hasTarget) {
      t.onTarget = 0;
      if (InsideArc(s, t, rest, aim)) {
        desired = aim;
        t.onTarget = 1;
      }
    }

    const double offAim = IntegerPart(t.aimAngle - desired);
    if (t.hasTarget && CanAct(s) && t.onTarget && offAim > -10 && offAim < 10 &&
        !td->barrels.empty() && wd != nullptr &&
        wd->refireDelay / t.barrelGroupCount < game.clock.gameTime - t.lastShotTime) {
      if (FireVolley(game, shipIndex, t, *td)) turretsFired = true;
    }

    if (turretsFired && game.settings.soundsEnabled)
      QueueSound(game.frameEvents, "sound/pulse.wav");

    // The overshoot is dropped, not carried.
    if (t.aimAngle < -360) t.aimAngle = 0;
    if (t.aimAngle > 0) t.aimAngle = -360;

    TurnTurret(game, t, desired);
  }
}
