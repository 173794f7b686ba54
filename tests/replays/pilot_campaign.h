// The tactics of the campaign's missions, on what a player sees: the radar
// (our ship's frame, see pilot_tactics.h), the location and heading readouts
// at the top of the screen, and what the briefing told.
//
// Two things about this game shape them. Only what is on screen can be hit,
// by anyone: a fight away from our ship stands still. And every enemy goes
// for the nearest ship of ours, so whoever is out alone is hunted; raiders
// are a little faster than our fighter but turn no quicker, so a raider that
// has passed us head-on falls behind for good while we keep going.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/replays/pilot_tactics.h"

namespace pilot {

// The readouts at the top of the screen: the location (printed in hundreds
// of units) and the heading (printed negated), both rounded as printed.
struct Readout {
  double x = 0, y = 0;  // world units
  double heading = 0;   // the ship's heading, degrees
};

// What the player takes from the briefing: the point to reach, and when the
// last of the enemy is due (0: not told).
struct Orders {
  double reachX = 0, reachY = 0, reachRadius = 0;
  double lastWave = 0;
};

// A point of the world in our ship's frame, turned as RadarBlip turns one.
inline PilotBlip InOurFrame(const Readout& r, double x, double y, int kind) {
  const double dx = x - r.x, dy = y - r.y;
  const double bearing = -std::atan2(dx, dy) * 180 / M_PI;
  const double rel = (r.heading - bearing) * M_PI / 180;
  const double d = std::hypot(dx, dy);
  return {d * std::sin(rel), d * std::cos(rel), kind};
}

// Turns for a point in our frame, judging the turn a little ahead (by how
// fast the point's angle moved since the last look) so it does not overshoot.
class Helm {
 public:
  PilotKeys Steer(double tx, double ty, double step, bool thrust) {
    const double diff = std::atan2(tx, ty) * 180 / M_PI;  // positive: to the right
    double rate = diff - previous_;
    if (rate > 180) rate -= 360;
    if (rate < -180) rate += 360;
    previous_ = diff;
    const double ahead = diff + (step > 0 ? rate / step * PilotTactics::kHorizon : 0);
    PilotKeys k;
    k.left = ahead < -4;
    k.right = ahead > 4;
    k.forward = thrust && std::fabs(diff) < 30;
    return k;
  }

 private:
  double previous_ = 0;
};

// Fires when an enemy is in the sights and in reach; the screen is 768 units
// tall, so bolts at anything farther are wasted.
inline bool InSights(const std::vector<PilotBlip>& blips, double reach = 600, double aim = 10) {
  for (const PilotBlip& e : blips)
    if (e.kind == 1 && std::hypot(e.right, e.ahead) < reach &&
        std::fabs(std::atan2(e.right, e.ahead) * 180 / M_PI) < aim)
      return true;
  return false;
}

// Holding out: staying alive is all. Wait by the home mark among the
// wingmen; run from any enemy that has us for its nearest target (a fight
// alone costs more hull than it wins), turning back for home once out too
// far; shoot whatever crosses the sights.
class HoldOutTactic {
 public:
  PilotKeys operator()(const std::vector<PilotBlip>& blips, double step) {
    for (const PilotBlip& b : blips)
      if (b.kind == 2) home_ = b;  // the last place seen, as it hides under blips
    int hunters = 0;
    double hx = 0, hy = 0;
    for (const PilotBlip& e : blips) {
      if (e.kind != 1) continue;
      double other = 1e9;
      for (const PilotBlip& o : blips)
        if (o.kind == 0) other = std::min(other, std::hypot(o.right - e.right, o.ahead - e.ahead));
      const double d = std::hypot(e.right, e.ahead);
      if (d < other && d < kFleeReach) {
        ++hunters;
        hx += e.right;
        hy += e.ahead;
      }
    }
    const double homeDistance = std::hypot(home_.right, home_.ahead);
    double tx = home_.right, ty = home_.ahead;
    bool thrust = homeDistance > kHoldReach;
    if (hunters > 0) {
      thrust = true;
      tx = -hx, ty = -hy;
      if (homeDistance > kLeash) {
        // Out at the leash: run round home instead of away from it.
        const double ux = home_.right / homeDistance, uy = home_.ahead / homeDistance;
        const double outward = -(tx * ux + ty * uy);
        if (outward > 0) {
          tx += outward * ux * (1 + kPull);
          ty += outward * uy * (1 + kPull);
        }
      }
    }
    PilotKeys k = helm_.Steer(tx, ty, step, thrust);
    if (!thrust) k.left = k.right = false;
    k.fire = InSights(blips);
    return k;
  }

  // Hunters are run from out to the radar's edge; home counts as reached
  // within kHoldReach; past the leash the run bends round home.
  static constexpr double kFleeReach = 2000, kHoldReach = 400, kLeash = 3000, kPull = 0.3;

 private:
  Helm helm_;
  PilotBlip home_{0, 0, 2};
};

// Breaking through to a point: steer for it by the readouts at full speed
// and never stop to fight. What comes head-on is shot at and passed; what
// turns to chase gains only slowly.
class BreakThroughTactic {
 public:
  explicit BreakThroughTactic(const Orders& orders) : orders_(orders) {}

  PilotKeys operator()(const std::vector<PilotBlip>& blips, const Readout& hud, double step) {
    const PilotBlip goal = InOurFrame(hud, orders_.reachX, orders_.reachY, 3);
    PilotKeys k = helm_.Steer(goal.right, goal.ahead, step, true);
    k.fire = InSights(blips);
    return k;
  }

 private:
  Orders orders_;
  Helm helm_;
};

}  // namespace pilot
