// The mission pilot's tactics, on what the radar shows: shared by
// mission_pilot (the real game, through the X server) and pilot_trial (the
// simulation in-process, for trying changes on many seeds in seconds).
//
// Defend the crates. Only what is on screen can be hit, by anyone: a fight
// far from our ship never ends, and our bolts are wasted on a target off the
// screen's edge. An enemy is busy while some other ship of our side is nearer
// to it than we are: the pilot closes on the nearest busy enemy to within
// the screen and fires, and turns away from any enemy for which it is the
// nearest target (a head-on fight with those costs more hull than it wins).
// With no enemy in view it waits by the crates; after the last wave it sweeps
// widening rings round them for the ones still fighting a wingman far out.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

struct PilotBlip {
  double right, ahead;  // world units from our ship: to its right, ahead of it
  int kind;             // 0 ours, 1 enemy, 2 the world origin (the crates' home)
  int pixels = 0;       // the blob's size on the radar: blips that touch merge
};

struct PilotKeys {
  bool forward = false, backward = false, left = false, right = false, fire = false;
};

class PilotTactics {
 public:
  static constexpr double kHorizon = 0.2;  // how far ahead, in seconds, the turn is judged
  static constexpr int kRingCount = 3;
  static constexpr double kRings[kRingCount] = {1500, 3500, 5500};  // the radar sees 2120 out
  static constexpr double kSweepSpeed = 280;  // units a second, a little under full speed

  // `now`: seconds since the briefing closed; `step`: seconds since the last call.
  PilotKeys Decide(const std::vector<PilotBlip>& blips, double now, double step) {
    PilotBlip home{0, 0, 2};
    homeSeen = false;
    for (const PilotBlip& b : blips) {
      if (b.kind == 2) {
        home = b;
        homeSeen = true;
      }
    }
    // Out of the marker's reach, or hidden under our own blips: the last place
    // it was seen is the best guess.
    if (homeSeen) {
      lastHome_ = home;
    } else {
      home = lastHome_;
    }
    hunters = 0;
    int chosen = -1;
    double hx = 0, hy = 0, best = 1e9;
    for (size_t i = 0; i < blips.size(); ++i) {
      const PilotBlip& e = blips[i];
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
      const double score = d + (other < d ? 0 : 2000);
      if (score < best) {
        best = score;
        chosen = static_cast<int>(i);
      }
    }
    const bool flee = hunters > 0;
    const double homeDistance = std::hypot(home.right, home.ahead);
    double tx, ty;
    if (flee) {
      tx = -hx / hunters;
      ty = -hy / hunters;
      if (homeDistance > kLeash) tx = home.right, ty = home.ahead;
    } else if (chosen >= 0) {
      tx = blips[chosen].right;
      ty = blips[chosen].ahead;
    } else if (now < patrolAfter) {
      tx = home.right;
      ty = home.ahead;
    } else {
      // Nothing in view after the last wave: the ones left are out of sight,
      // most likely tangled with a wingman far out, and nothing dies out of
      // sight. Sweep rings round the crates, wider each lap.
      searchClock_ += step;
      double cycle = 0;
      for (double ring : kRings) cycle += 2 * M_PI * ring / kSweepSpeed;
      double into = std::fmod(searchClock_, cycle), radius = kRings[0];
      for (double ring : kRings) {
        radius = ring;
        into -= 2 * M_PI * ring / kSweepSpeed;
        if (into < 0) break;
      }
      const double r = std::max(homeDistance, 1.0);
      const double ux = home.right / r, uy = home.ahead / r;
      const double pull = std::clamp((r - radius) / 800, -1.0, 1.0);
      tx = uy + pull * ux;
      ty = -ux + pull * uy;
    }
    const double diff = std::atan2(tx, ty) * 180 / M_PI;  // positive: to the right
    double rate = diff - previous_;
    if (rate > 180) rate -= 360;
    if (rate < -180) rate += 360;
    previous_ = diff;
    const double ahead = diff + (step > 0 ? rate / step * kHorizon : 0);
    const double d = std::hypot(tx, ty);
    const bool idle = !flee && chosen < 0 && now < patrolAfter && d < 400;
    PilotKeys k;
    k.left = !idle && ahead < -4;
    k.right = !idle && ahead > 4;
    k.forward = !idle && std::fabs(diff) < 30 && (flee || chosen < 0 || d > kStandoff);
    k.fire = !flee && chosen >= 0 && std::fabs(diff) < kAim && d < kFireReach;
    return k;
  }

  int hunters = 0;
  bool homeSeen = false;
  // Set from pilot_trial to try other values on many seeds. Shots only land
  // on what is on screen, and the screen is 768 units tall: hence the short
  // reach, although the phaser flies 650.
  double kFleeReach = 2000, kStandoff = 600, kFireReach = 600, kAim = 10, kLeash = 6000;
  // When the sweep for stragglers starts: the defence's last wave is in by then.
  double patrolAfter = 245;

 private:
  double previous_ = 0;
  double searchClock_ = 0;
  PilotBlip lastHome_{0, 0, 2};
};
