// Flies the mission in-process with the pilot's tactics on a radar made from
// the world (what the real radar would show), for many seeds in seconds:
// the place to try a change of tactics. It sets the key table directly, so
// what it flies cannot be recorded: pilot_record flies the same way through
// the game's own messages and writes the replay.
//   g++ -std=c++20 -O2 -I. tests/replays/pilot_trial.cpp build/libironveil_app.a \
//       build/libironveil_render.a build/libironveil_sim.a build/libironveil_platform.a \
//       $(pkg-config --cflags --libs sdl2 freetype2 fontconfig libpng) -lGL -lGLU -o
//       /tmp/pilot_trial
//   /tmp/pilot_trial FIRST_SEED LAST_SEED     (from the repository root, after make build)
// The radar is drawn as the game draws it and read as mission_pilot reads it;
// EXACT=1: one blip per ship instead; SQUARE=1: flat squares; MINPX=N: the
// smallest blob kept; RSTAT=1: blips seen against ships there.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <algorithm>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "control/camera.h"
#include "control/commands.h"
#include "control/tracking.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/random.h"
#include "core/settings.h"
#include "sim/effects.h"
#include "sim/ship_update.h"
#include "sim/world.h"
#include "tests/replays/pilot_radar.h"
#include "tests/replays/pilot_tactics.h"
#include "tests/unit/scripted_hooks.h"
#include "tests/test_game.h"

namespace {

using pilot::ExactRadar;

std::vector<PilotBlip> Radar() {
  if (getenv("EXACT")) return ExactRadar();
  static pilot::DrawnRadar radar(getenv("SQUARE") != nullptr,
                                 getenv("MINPX") ? atoi(getenv("MINPX")) : kRadarMinPixels);
  if (!radar.ok()) {
    std::fprintf(stderr, "pilot_trial: the radar's pictures are not in img/\n");
    std::exit(1);
  }
  return radar.Look();
}

// With TRACE set: every ten seconds, the player's hull and the enemies left
// (disabled ones apart); at the end, where each of the enemies left is.
void Trace(double now, bool all = false) {
  int alive = 0, disabled = 0, ours = 0;
  const Ship* p =
      game.players[0].playerHasShip ? game.world.ships[game.players[0].playerShipIndex] : nullptr;
  for (const Ship* s : game.world.ships) {
    if (s->team == 1) (s->state == Disabled ? disabled : alive) += 1;
    else if (s != p) ++ours;
  }
  std::fprintf(stderr, "  t %4.0f: hull %4.0f at (%5.0f,%5.0f), enemies %d (+%d disabled), ours %d\n", now,
               p ? p->hull : 0.0f, p ? p->x : 0.0f, p ? p->y : 0.0f, alive, disabled, ours);
  if (!all) return;
  for (const Ship* s : game.world.ships)
    if (s->team == 1)
      std::fprintf(stderr, "    enemy state %d at (%5.0f,%5.0f) v (%4.0f,%4.0f) mode %d target %d h %.0f tr %.1f\n", s->state, s->x, s->y,
                   s->vx, s->vy, s->aiMode, s->targetIndex, s->heading, s->turnRate);
}

// One mission to its end or 15 minutes; true when won.
bool Fly(uint32_t seed, double* seconds, float* hull) {
  ResetGameState(game);
  scripted::InstallHooks();
  scripted::clock = 0;
  NewGame(game);
  game.settings.scenarioMode = true;
  SeedRandom(game.random, seed);
  PilotTactics tactics;
  if (getenv("FLEE")) tactics.kFleeReach = atof(getenv("FLEE"));
  if (getenv("STAND")) tactics.kStandoff = atof(getenv("STAND"));
  if (getenv("FIRE")) tactics.kFireReach = atof(getenv("FIRE"));
  if (getenv("AIM")) tactics.kAim = atof(getenv("AIM"));
  if (getenv("LEASH")) tactics.kLeash = atof(getenv("LEASH"));
  PilotKeys held;
  double closedAt = -1;
  // FPS=N: the game's frame rate (the real one drops to 20-30 under Xvfb in
  // the big waves); the pilot still looks 20 times a second.
  const int fps = getenv("FPS") ? atoi(getenv("FPS")) : 60;
  const int framesPerLook = std::max(1, fps / 20);
  for (int n = 0; n < fps * 900; ++n) {
    std::fill(std::begin(game.players[0].keys), std::end(game.players[0].keys), 0);
    if (game.players[0].playerHasShip && closedAt >= 0) {
      if (n % framesPerLook == 0) {
        const std::vector<PilotBlip> seen = Radar();
        if (getenv("RSTAT") && n % 600 == 0) {
          int e[3] = {}, d[3] = {};
          for (const PilotBlip& b : ExactRadar()) ++e[b.kind];
          std::fprintf(stderr, "t %.0f exact %d ours %d enemy %d home | drawn:",
                       game.clock.gameTime - closedAt, e[0], e[1], e[2]);
          for (const PilotBlip& b : seen) ++d[b.kind], std::fprintf(stderr, " k%d/%dpx", b.kind, b.pixels);
          std::fprintf(stderr, " = %d %d %d\n", d[0], d[1], d[2]);
        }
        held = tactics.Decide(seen, game.clock.gameTime - closedAt, framesPerLook / double(fps));
      }
      game.players[0].keys['W'] = held.forward;
      game.players[0].keys['A'] = held.left;
      game.players[0].keys['D'] = held.right;
      game.players[0].keys['S'] = held.backward;
      game.players[0].keys[' '] = held.fire;
    }
    scripted::clock += 1.0 / fps;
    StepFrame(game);
    if (game.missionState.briefingShown && game.clock.gameTime > 4) {
      game.missionState.briefingShown = false;
      closedAt = game.clock.gameTime;
    }
    if (getenv("TRACE") && n % (getenv("TRACEALL") ? 60 : 600) == 0 && closedAt >= 0)
      Trace(game.clock.gameTime - closedAt, getenv("TRACEALL"));
    if (game.missionState.missionWon || !game.players[0].playerHasShip ||
        game.missionState.crateCount < 4)
      break;
  }
  if (getenv("TRACE")) Trace(game.clock.gameTime - closedAt, true);
  *seconds = game.clock.gameTime;
  *hull =
      game.players[0].playerHasShip ? game.world.ships[game.players[0].playerShipIndex]->hull : 0;
  return game.missionState.missionWon && game.players[0].playerHasShip;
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
                seconds, hull, game.missionState.crateCount);
  }
  std::printf("won %d of %u\n", won, last - first + 1);
  return 0;
}
