// Computer pilots. Nothing is remembered between frames but the ship's
// aiMode and targetIndex: each frame the pilot looks around afresh, which is
// also what keeps targetIndex pointing at a live ship after the list shifts.
#include "sim/ai.h"

#include <cstdlib>
#include <vector>

#include "core/player.h"
#include "core/settings.h"
#include "sim/players.h"
#include "sim/spatial.h"
#include "sim/weapons.h"
#include "sim/world.h"

namespace {

constexpr float kEscortDistance = 325.0f;
constexpr float kSearchReach = 9000.0f;
// Wingmen in the mission stay close to the crates they guard.
constexpr float kScenarioWingmanReach = 1400.0f;
constexpr float kAvoidRadius = 50.0f;
constexpr float kFireCone = 15.0f;

// Sets the turn flag that brings `heading` round to `goal` the shorter way.
// diff is the whole-degree gap; past 180 the other way round is shorter.
void TurnTowards(Ship* s, float goal) {
  int32_t diff = std::abs(static_cast<int32_t>(goal - s->heading));
  if (goal > s->heading) {
    if (diff <= 180)
      s->cmdTurnLeft = 1;
    else
      s->cmdTurnRight = 1;
  } else if (goal < s->heading) {
    if (diff <= 180)
      s->cmdTurnRight = 1;
    else
      s->cmdTurnLeft = 1;
  }
}

}  // namespace

void ShipAi(Game& game, int32_t index) {
  if (!ValidShipIndex(game.world.ships, index)) return;
  Ship* s = game.world.ships[index];
  if (s->state == Disabled) return;
  if (FlownByAPlayer(game, index)) return;
  AiSteer(game, index);
  if (s->aiMode == Attacking) AiFire(game, index);
}

void AiSteer(Game& game, int32_t index) {
  // The host is the one escorted.
  const Player& player = game.players[0];
  if (!ValidShipIndex(game.world.ships, index)) return;
  Ship* s = game.world.ships[index];

  s->aiMode = Idle;

  // Fall back on the player's ship when far from it. The index can be one
  // past the end after the player's ship was removed: then there is nobody
  // to escort.
  if (ValidShipIndex(game.world.ships, player.playerShipIndex)) {
    const Ship* p = game.world.ships[player.playerShipIndex];
    float dp = Distance2D(p->x, p->y, s->x, s->y);
    if (dp > kEscortDistance) {
      s->aiMode = Escorting;
      s->targetIndex = player.playerShipIndex;
    }
  }

  // The nearest enemy in reach; on a tie the first one found stays.
  const float reach =
      (game.settings.scenarioMode && s->team == 0) ? kScenarioWingmanReach : kSearchReach;
  const int32_t enemy = NearestEnemy(game, s->x, s->y, reach, index, s->team, NotDying);
  if (enemy >= 0) {
    s->targetIndex = enemy;
    s->aiMode = Attacking;
  }

  s->cmdForward = 0;
  if (s->aiMode == Idle) return;  // nothing to do: drift

  float desired;
  if (game.settings.scenarioMode && s->aiMode == Escorting) {
    desired = HeadingTo(0.0f, s->x, 0.0f, s->y);  // back to the crates
  } else {
    if (!ValidShipIndex(game.world.ships, s->targetIndex)) return;
    const Ship* t = game.world.ships[s->targetIndex];
    // Aim where the target will be one time unit from now.
    desired = HeadingTo(t->x + t->vx, s->x, t->y + t->vy, s->y);
  }

  // Aim off by the turn already under way, so the ship does not overshoot.
  float goal = desired - 2.0f * s->turnRate;

  if (AiAvoid(game, index)) TurnTowards(s, goal);

  s->cmdForward = 1;
}

bool AiAvoid(Game& game, int32_t index) {
  if (!ValidShipIndex(game.world.ships, index)) return true;
  Ship* s = game.world.ships[index];
  bool clear = true;
  static std::vector<int32_t> near;  // kept between calls: no allocation per frame
  ShipsNear(game, s->x, s->y, kAvoidRadius, &near);
  for (const int32_t j : near) {
    const Ship* o = game.world.ships[static_cast<size_t>(j)];
    float d = Distance2D(s->x, s->y, o->x, o->y);
    // Distance 0 also covers the ship itself.
    if (d < kAvoidRadius && d != 0.0f) {
      clear = false;
      float away = HeadingTo(s->x, o->x, s->y, o->y);
      TurnTowards(s, away);
    }
  }
  return clear;
}

void AiFire(Game& game, int32_t index) {
  if (!ValidShipIndex(game.world.ships, index)) return;
  Ship* s = game.world.ships[index];
  if (!ValidShipIndex(game.world.ships, s->targetIndex)) return;
  const Ship* t = game.world.ships[s->targetIndex];
  for (size_t w = 0; w < s->weapons.size(); ++w) {
    const WeaponSlot& slot = s->weapons[w];
    const WeaponDesign* wd = FindWeaponDesign(game.catalogue, slot.designIndex);
    if (!wd) continue;
    float desired = HeadingTo(t->x, s->x, t->y, s->y);
    float d = Distance2D(t->x, t->y, s->x, s->y);
    float pointing = s->heading + slot.fireAngle;
    // Plain comparison: a target across the 0/-360 seam is not in the cone.
    if (static_cast<float>(wd->range) > d && pointing - kFireCone <= desired &&
        desired <= pointing + kFireCone)
      FireWeapons(game, index);
  }
}
