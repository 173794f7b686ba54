// One frame of the real game in free play at 1024 x 768 with 500 ships
// fighting on screen: the game's own settings, data, textures and fonts, its
// start-up and its per-frame sequence, with the simulation (commands,
// tracking, ships, effects) and the drawing (the scene, the swap, the wait
// for the GL to finish) timed apart. Needs a display (Xvfb) and runs from
// the game folder, as `make bench` does.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "app/window.h"
#include "bench/gl_counters.h"
#include "control/commands.h"
#include "control/tracking.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "platform/window.h"
#include "render/gl.h"
#include "render/scene.h"
#include "render/textures.h"
#include "sim/effects.h"
#include "sim/ship_update.h"
#include "sim/world.h"
#include "tests/test_game.h"

namespace {

constexpr int kShips = 500;
constexpr int kWarmUpFrames = 150;
constexpr int kTimedFrames = 100;
constexpr double kFrameSeconds = 1.0 / 30;

// Draws every frame of the run, as the program's own does.
Renderer renderer;

// The clock moves one fixed step a frame, so every run fights the same battle.
double scriptedSeconds = 0;
double ScriptedClock() { return scriptedSeconds; }

float Spread(float range) {
  const int32_t r = Random(game.random);
  return (static_cast<float>(r) / 32767.0f * 2 - 1) * range;
}

bool StartGame() {
  static bool tried = false;
  static bool ready = false;
  if (tried) return ready;
  tried = true;
  InstallGameHooks();
  ReadSettings(game.settings);
  game.settings.fullscreen = false;
  game.settings.screenWidth = 1024;
  game.settings.screenHeight = 768;
  if (!CreateGameWindow(game, "Iron Veil bench", game.settings.screenWidth,
                        game.settings.screenHeight, 32, false))
    return false;
  BuildFonts(renderer);
  NewGame(game);
  LoadTextures(renderer);
  ready = true;
  return true;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Simulate() {
  scriptedSeconds += kFrameSeconds;
  StepFrame(game);
}

void Draw() {
  DrawFrame(game, renderer);
  platform::SwapBuffers();
  glFinish();
}

void BM_GameFrame500(benchmark::State& state) {
  if (!StartGame()) {
    state.SkipWithError("no game window (run under Xvfb from the game folder)");
    return;
  }
  // Both teams, all in view around the player's ship, as the right button
  // spawns them.
  SeedRandom(game.random, 11);
  SetClockSource(ScriptedClock);
  scriptedSeconds = game.clock.gameTime;
  for (int i = 0; i < kShips; ++i) {
    CreateShip(game, game.players[0].spawnDesign, i % 2 == 0 ? 1 : 2,
               game.players[0].playerX + Spread(480), game.players[0].playerY + Spread(360));
  }
  for (int f = 0; f < kWarmUpFrames; ++f) {
    Simulate();
    Draw();
  }
  double simSeconds = 0, drawSeconds = 0, shipsSeen = 0, particlesSeen = 0;
  ResetGlCallCounts(renderer.gl);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Simulate();
    simSeconds += Seconds(t0);
    const auto t1 = std::chrono::steady_clock::now();
    Draw();
    drawSeconds += Seconds(t1);
    shipsSeen += static_cast<double>(game.world.ships.size());
    particlesSeen += static_cast<double>(game.world.explosions.size());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["sim_ms"] = simSeconds / n * 1000;
  state.counters["draw_ms"] = drawSeconds / n * 1000;
  state.counters["ships"] = shipsSeen / n;
  state.counters["particles"] = particlesSeen / n;
  ReportGlCalls(state, renderer.gl, n);
  SetClockSource(nullptr);
}
BENCHMARK(BM_GameFrame500)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

}  // namespace
