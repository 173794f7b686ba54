// The missions the in-process pilot can fly and the tactics it can fly them
// with, each chosen by name on pilot_record's command line.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/replays/pilot_campaign.h"
#include "tests/replays/pilot_tactics.h"

namespace pilot {

// What a tactic is told at each look: the radar as the player sees it (our
// ship's frame, see pilot_tactics.h), the seconds since the briefing closed
// and since the last look, and the location and heading readouts. It answers
// with the keys to hold.
struct Look {
  const std::vector<PilotBlip>& blips;
  double now;
  double step;
  Readout hud = {};
};
using Tactic = std::function<PilotKeys(const Look&)>;

// Leaves the fighting to the wingmen: never fires, keeps by the crates and
// turns away from any enemy that has none of ours nearer to it than us.
class StandByTactic {
 public:
  PilotKeys operator()(const Look& look) {
    double hx = 0, hy = 0;
    int hunters = 0;
    for (const PilotBlip& b : look.blips) {
      if (b.kind == 2) home_ = b;
      if (b.kind != 1) continue;
      double other = 1e9;
      for (const PilotBlip& o : look.blips)
        if (o.kind == 0) other = std::min(other, std::hypot(o.right - b.right, o.ahead - b.ahead));
      const double d = std::hypot(b.right, b.ahead);
      if (d < other && d < kFleeReach) {
        ++hunters;
        hx += b.right;
        hy += b.ahead;
      }
    }
    const bool flee = hunters > 0;
    const double tx = flee ? -hx : home_.right, ty = flee ? -hy : home_.ahead;
    const double diff = std::atan2(tx, ty) * 180 / M_PI;  // positive: to the right
    const bool idle = !flee && std::hypot(tx, ty) < kHoldReach;
    PilotKeys k;
    k.left = !idle && diff < -4;
    k.right = !idle && diff > 4;
    k.forward = !idle && std::fabs(diff) < 30;
    return k;
  }

 private:
  static constexpr double kFleeReach = 2000, kHoldReach = 400;
  PilotBlip home_{0, 0, 2};  // last seen, as the marker hides under blips
};

// A tactic is made for a flight from the briefing's orders.
struct TacticChoice {
  const char* name;
  const char* what;
  Tactic (*make)(const Orders&);
};

// A mission's own tactic goes here under a name of its own.
inline const TacticChoice kTactics[] = {
    {"crate-defence", "defend the crates: hunt the enemies busy with our ships, dodge the ones "
                      "hunting us, sweep for stragglers after the last wave (pilot_tactics.h)",
     [](const Orders&) {
       return Tactic([tactics = PilotTactics{}](const Look& look) mutable {
         return tactics.Decide(look.blips, look.now, look.step);
       });
     }},
    {"stand-by", "never fire: keep by the crates and turn away from hunters, leaving the "
                 "fighting to the wingmen",
     [](const Orders&) { return Tactic(StandByTactic{}); }},
    {"hold-out", "stay alive: wait by the home mark, run from the enemies hunting us (round "
                 "home once far out), shoot what crosses the sights (pilot_campaign.h)",
     [](const Orders&) {
       return Tactic([tactics = HoldOutTactic{}](const Look& look) mutable {
         return tactics(look.blips, look.step);
       });
     }},
    {"break-through", "steer for the point to reach by the readouts at full speed, shooting "
                      "what crosses the sights, never stopping to fight (pilot_campaign.h)",
     [](const Orders& orders) {
       return Tactic([tactics = BreakThroughTactic{orders}](const Look& look) mutable {
         return tactics(look.blips, look.hud, look.step);
       });
     }},
    {"frigate-guard", "the crate defence round the frigates, sweeping for stragglers once the "
                      "briefing's last wave is due (pilot_tactics.h)",
     [](const Orders& orders) {
       PilotTactics tactics;
       tactics.patrolAfter = orders.lastWave + 10;
       return Tactic([tactics](const Look& look) mutable {
         return tactics.Decide(look.blips, look.now, look.step);
       });
     }},
};

inline const TacticChoice* FindTactic(const std::string& name) {
  for (const TacticChoice& t : kTactics)
    if (name == t.name) return &t;
  return nullptr;
}

// The settings every recording starts from, as record.sh writes them into
// IronVeil.ini: a 1024 x 768 window, no sound. A mission's lines follow and
// win over these.
inline constexpr const char* kRecordingSettings =
    "Fullscreen 0\nScreenwidth 1024\nScreenheight 768\nBumpmaps 1\nDebug 0\nSounds 0\n";

// ===========================================================================
// THE ONE PLACE WHERE A MISSION IS CHOSEN.
// A mission is its name on the command line, the settings lines that start
// it (read by the game's own settings reader, as from IronVeil.ini) and the
// tactic it is flown with unless --tactic names another. `Scenario 1` plays
// the mission file that the `Mission NAME` line names (missions/NAME.ivm);
// nothing else in the pilot names a mission.
// ===========================================================================
struct MissionChoice {
  const char* name;
  const char* settings;
  const char* tactic;
};

inline const MissionChoice kMissions[] = {
    {"defence", "Scenario 1\nMission defence\n", "crate-defence"},
    {"holdout", "Scenario 1\nMission holdout\n", "hold-out"},
    {"breakout", "Scenario 1\nMission breakout\n", "break-through"},
    {"siege", "Scenario 1\nMission siege\n", "frigate-guard"},
};

inline const MissionChoice* FindMission(const std::string& name) {
  for (const MissionChoice& m : kMissions)
    if (name == m.name) return &m;
  return nullptr;
}

}  // namespace pilot
