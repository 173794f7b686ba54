// One simulation frame (UpdateShips + UpdateEffects) of a brawl of 10, 100,
// 500, 1,000 and 5,000 ships, with shots, hits, fires, smoke, exhaust,
// explosion particles and debris in flight. No window is needed.
//
// Each brawl is built from a fixed seed and fought for 300 frames, so its
// effects are in full flow; after 100 timed frames it is built afresh
// (outside the timing) so every run measures the same stretch of fighting.
// spread:0 packs every size into the same field (the crowd and the hits per
// ship grow with the count); spread:1 grows the field with the count, so the
// cost per ship shows how the work scales. The counters show what the frame
// had to move; us_per_ship makes the sizes comparable in one run, and
// allocs_per_frame counts the heap allocations made inside the timed frames.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "app/reset.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/options.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/designs.h"
#include "sim/effects.h"
#include "sim/step.h"
#include "sim/ship_update.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "tests/test_game.h"

// Every allocation of the program is counted; the bench reads the count
// around the timed frames only.
namespace {
int64_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kFrameFactor = 0.5;
constexpr int kWarmUpFrames = 300;
constexpr int kFramesPerBrawl = 100;

float Spread(float range) {
  const int32_t r = Random(game.random);
  return (static_cast<float>(r) / 32767.0f * 2 - 1) * range;
}

ComponentSlot* Slot(int32_t kind, int32_t design, float mountAngle, float mountDistance,
                    float facing = 0, float arc = 0) {
  auto* c = new ComponentSlot;
  c->kind = kind;
  c->designIndex = design;
  c->mountAngle = mountAngle;
  c->mountDistance = mountDistance;
  c->facing = facing;
  c->arcWidth = arc;
  return c;
}

void BuildDesigns() {
  auto* engine = new EngineDesign;
  engine->thrust = 8;
  engine->turnThrust = 30;
  engine->drag = 6;
  engine->turnDrag = 3;
  engine->exhaustLifetime = 0.5f;
  engine->exhaustInterval = 0.05f;
  engine->exhaustWidth = 5;
  engine->exhaustHeight = 10;
  game.catalogue.engineDesigns.push_back(engine);

  // A gun and a bursting cannon.
  for (int i = 0; i < 2; ++i) {
    auto* w = new WeaponDesign;
    w->damage = 5;
    w->maxCharge = 100;
    w->shotCost = 10;
    w->rechargeAmount = 10;
    w->refireDelay = i == 0 ? 0.3f : 0.8f;
    w->rechargeDelay = 0.2f;
    w->rechargeInterval = 0.1f;
    w->impactForce = 10;
    w->range = 600;
    w->blastSpeed = 25;
    w->blastSpin = 10;
    w->burstSize = i == 0 ? 0 : 50;
    w->blastKind = 1;
    game.catalogue.weaponDesigns.push_back(w);
  }

  auto* turret = new TurretDesign;
  turret->autoTarget = 1;
  turret->weaponDesignIndex = 0;
  turret->turnSpeed = 8;
  turret->barrels.push_back(Slot(Weapon, 0, -5, 10));
  turret->barrels.push_back(Slot(Weapon, 0, 5, 10));
  game.catalogue.turretDesigns.push_back(turret);

  auto* ship = new ShipDesign;
  ship->mass = 10;
  ship->hull = 100000;
  ship->damageStages = 4;
  ship->hitDebrisSize = 6;
  ship->wreckDebrisSize = 20;
  ship->components.push_back(Slot(Weapon, 0, 10, 20));
  ship->components.push_back(Slot(Weapon, 1, -10, 20));
  ship->components.back()->group = 1;
  ship->components.push_back(Slot(Turret, 0, 0, 5, 0, 300));
  ship->components.push_back(Slot(Engine, 0, 160, 18));
  ship->components.push_back(Slot(Engine, 0, 200, 18));
  game.catalogue.shipDesigns.push_back(ship);
}

// Every ship circles and fires its fixed weapons; the turrets find their
// own targets inside UpdateShips.
void Orders() {
  for (size_t i = 0; i < game.world.ships.size(); ++i) {
    Ship& s = *game.world.ships[i];
    s.cmdForward = 1;
    s.cmdTurnLeft = (i % 2) == 0;
    s.cmdTurnRight = (i % 2) == 1;
    FireWeapons(game, static_cast<int32_t>(i));
  }
}

void Frame() {
  game.clock.gameTime += kFrameFactor / 10;
  UpdateShips(game);
  UpdateEffects(game);
}

// The field is 1,800 x 1,600 for every size (the crowd thickens with the
// count), or, spread out, grows with the count so that the ships stand as
// far apart as in the 100-ship brawl.
void BuildBrawl(int count, bool spreadOut) {
  const float grow = spreadOut ? std::sqrt(static_cast<float>(count) / 100) : 1.0f;
  ResetGameState(game);
  SeedRandom(game.random, 5);
  BuildDesigns();
  game.settings.screenWidth = 1024;
  game.settings.screenHeight = 768;
  // Wide enough that every ship of the brawl is in view (and can be hit).
  game.players[0].zoomSmoothed = spreadOut ? std::max(64.0f, (900 * grow - 512) / 11 + 10) : 64;
  game.options.particleLevel = 1;
  game.options.particleDivisor = 1;
  game.clock.frameFactor = kFrameFactor;
  game.clock.gameTime = 1.0;
  game.players[0].mouseWorldX = game.players[0].mouseWorldY = 100000.0;
  for (int i = 0; i < count; ++i) {
    const float x = Spread(900 * grow);
    const float y = Spread(800 * grow);
    CreateShip(game, 0, i % 2, x, y);
    Ship& s = *game.world.ships.back();
    s.heading = Spread(180) - 180;
    // Below three damage thresholds: the first frames light fires.
    s.hull = 45000;
  }
  game.players[0].playerShipIndex = 0;
  for (int f = 0; f < kWarmUpFrames; ++f) {
    Orders();
    Frame();
  }
}

void BM_BrawlFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool spreadOut = state.range(1) != 0;
  int framesLeft = 0;
  double frameSeconds = 0;
  double allocationsSeen = 0;
  double shipsSeen = 0, blastsSeen = 0, particlesSeen = 0, debrisSeen = 0, puffsSeen = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (framesLeft == 0) {
      BuildBrawl(count, spreadOut);
      framesLeft = kFramesPerBrawl;
    }
    --framesLeft;
    Orders();
    shipsSeen += static_cast<double>(game.world.ships.size());
    blastsSeen += static_cast<double>(game.world.blasts.size());
    size_t particles = game.world.explosions.size(), puffs = 0;
    for (const Ship* s : game.world.ships) {
      particles += s->attachedParticles.size();
      puffs += s->exhaustPuffs.size() + s->smokePuffs.size();
    }
    particlesSeen += static_cast<double>(particles);
    puffsSeen += static_cast<double>(puffs);
    debrisSeen += static_cast<double>(game.world.debris.size());
    state.ResumeTiming();

    const int64_t allocationsBefore = allocations;
    const auto start = std::chrono::steady_clock::now();
    Frame();
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocationsSeen += static_cast<double>(allocations - allocationsBefore);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ships"] = shipsSeen / n;
  state.counters["blasts"] = blastsSeen / n;
  state.counters["particles"] = particlesSeen / n;
  state.counters["puffs"] = puffsSeen / n;
  state.counters["debris"] = debrisSeen / n;
  // Wall time of one frame per ship, so the sizes compare within one run.
  state.counters["us_per_ship"] = frameSeconds / n / count * 1e6;
  state.counters["allocs_per_frame"] = allocationsSeen / n;
  ResetGameState(game);
}
BENCHMARK(BM_BrawlFrame)
    ->ArgNames({"ships", "spread"})
    ->ArgsProduct({{10, 100, 500, 1000, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
