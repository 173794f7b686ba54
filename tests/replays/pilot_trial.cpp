// Flies the mission in-process with the pilot's tactics on a radar made from
// the world (what the real radar would show), for many seeds in seconds:
// the place to try a change of tactics before a slow recording.
//   g++ -std=c++20 -O2 -I. tests/replays/pilot_trial.cpp build/libironveil_core.a \
//       $(pkg-config --libs sdl2 freetype2 fontconfig libpng) -lGL -lGLU -o /tmp/pilot_trial
//   /tmp/pilot_trial FIRST_SEED LAST_SEED     (from the repository root, after make build)
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/newgame.h"
#include "app/state.h"
#include "control/camera.h"
#include "control/commands.h"
#include "control/tracking.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/mission.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "sim/effects.h"
#include "sim/ship_update.h"
#include "sim/world.h"
#include "tests/replays/pilot_tactics.h"
#include "tests/unit/scripted_hooks.h"

namespace {

constexpr int kFramesPerLook = 3;  // the real pilot looks 20 times a second at 60 fps

// A point of the world as the locked radar shows it: binned like the radar,
// then turned into our ship's frame.
PilotBlip RadarBlip(const Ship& p, float x, float y, double scale, int kind) {
  const double dx = -static_cast<double>(static_cast<int>(p.x - x) / static_cast<int>(scale)) * scale;
  const double dy = -static_cast<double>(static_cast<int>(p.y - y) / static_cast<int>(scale)) * scale;
  const double d = std::hypot(dx, dy);
  const double rel = (p.heading - HeadingTo(static_cast<float>(dx), 0, static_cast<float>(dy), 0)) *
                     M_PI / 180;
  return {d * std::sin(rel), d * std::cos(rel), kind};
}

std::vector<PilotBlip> Radar() {
  std::vector<PilotBlip> blips;
  const Ship& p = *ships[playerShipIndex];
  for (size_t j = 0; j < ships.size(); ++j) {
    const Ship& s = *ships[j];
    if (static_cast<int>(j) == playerShipIndex || s.state == Destroyed) continue;
    const PilotBlip b = RadarBlip(p, s.x, s.y, 20, s.team == p.team ? 0 : 1);
    if (std::hypot(b.right, b.ahead) < 106 * 20) blips.push_back(b);
  }
  const PilotBlip home = RadarBlip(p, 0, 0, 60, 2);
  if (std::hypot(home.right, home.ahead) < 106 * 60) blips.push_back(home);
  return blips;
}

// With TRACE set: every ten seconds, the player's hull and the enemies left
// (disabled ones apart); at the end, where each of the enemies left is.
void Trace(double now, bool all = false) {
  int alive = 0, disabled = 0, ours = 0;
  const Ship* p = playerHasShip ? ships[playerShipIndex] : nullptr;
  for (const Ship* s : ships) {
    if (s->team == 1) (s->state == Disabled ? disabled : alive) += 1;
    else if (s != p) ++ours;
  }
  std::fprintf(stderr, "  t %4.0f: hull %4.0f at (%5.0f,%5.0f), enemies %d (+%d disabled), ours %d\n", now,
               p ? p->hull : 0.0f, p ? p->x : 0.0f, p ? p->y : 0.0f, alive, disabled, ours);
  if (!all) return;
  for (const Ship* s : ships)
    if (s->team == 1)
      std::fprintf(stderr, "    enemy state %d at (%5.0f,%5.0f) v (%4.0f,%4.0f) mode %d target %d h %.0f tr %.1f\n", s->state, s->x, s->y,
                   s->vx, s->vy, s->aiMode, s->targetIndex, s->heading, s->turnRate);
}

// One mission to its end or 15 minutes; true when won.
bool Fly(uint32_t seed, double* seconds, float* hull) {
  ResetGameState();
  scripted::InstallHooks();
  scripted::clock = 0;
  NewGame();
  scenarioMode = true;
  SeedRandom(seed);
  PilotTactics tactics;
  if (getenv("FLEE")) tactics.kFleeReach = atof(getenv("FLEE"));
  if (getenv("STAND")) tactics.kStandoff = atof(getenv("STAND"));
  if (getenv("FIRE")) tactics.kFireReach = atof(getenv("FIRE"));
  if (getenv("AIM")) tactics.kAim = atof(getenv("AIM"));
  PilotKeys held;
  double closedAt = -1;
  for (int n = 0; n < 60 * 900; ++n) {
    std::fill(std::begin(keys), std::end(keys), 0);
    if (playerHasShip && closedAt >= 0) {
      if (n % kFramesPerLook == 0) {
        held = tactics.Decide(Radar(), gameTime - closedAt, kFramesPerLook / 60.0);
      }
      keys['W'] = held.forward;
      keys['A'] = held.left;
      keys['D'] = held.right;
      keys['S'] = held.backward;
      keys[' '] = held.fire;
    }
    scripted::clock += 1.0 / 60;
    TickFrameClock();
    ApplyPlayerCommands();
    TrackPlayerShip();
    UpdateShips();
    UpdateEffects();
    StepCamera();
    if (briefingShown && gameTime > 4) {
      briefingShown = false;
      closedAt = gameTime;
    }
    if (getenv("TRACE") && n % (getenv("TRACEALL") ? 60 : 600) == 0 && closedAt >= 0) Trace(gameTime - closedAt, getenv("TRACEALL"));
    if (missionWon || !playerHasShip || crateCount < 4) break;
  }
  if (getenv("TRACE")) Trace(gameTime - closedAt, true);
  *seconds = gameTime;
  *hull = playerHasShip ? ships[playerShipIndex]->hull : 0;
  return missionWon && playerHasShip;
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t first = argc > 1 ? std::atoi(argv[1]) : 1;
  const uint32_t last = argc > 2 ? std::atoi(argv[2]) : first + 15;
  if (chdir("build/game") != 0) {
    std::perror("build/game");
    return 1;
  }
  int won = 0;
  for (uint32_t seed = first; seed <= last; ++seed) {
    double seconds;
    float hull;
    const bool win = Fly(seed, &seconds, &hull);
    won += win;
    std::printf("seed %u: %s after %.0f s, hull %.0f, crates %d\n", seed, win ? "won" : "lost",
                seconds, hull, crateCount);
  }
  std::printf("won %d of %u\n", won, last - first + 1);
  return 0;
}
