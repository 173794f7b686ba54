// The cost of drawing a heavy battle frame against an empty one (clear and
// swap), at 1024 x 768, measured in the same run so the ratio holds on a
// noisy machine. Needs a display (Xvfb).
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

#include "app/reset.h"
#include "app/window.h"
#include "bench/gl_counters.h"
#include "control/camera.h"
#include "core/clock.h"
#include "core/options.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "platform/window.h"
#include "render/scene.h"
#include "render/gl.h"
#include "render/textures.h"
#include "sim/world.h"
#include "tests/test_game.h"

namespace {

// The window, the view and the settings' screen size all use this size, so the heavy scene is
// framed as at 1024 x 768.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The scene's textures are made here; the renderer is given them by hand.
Renderer renderer;

// A texture of size x size texels of a cheap pattern, filtered like the game's.
TextureId PatternTexture(int size, int seed, bool alpha) {
  // Three or four bytes per texel; for example, a 64-texel RGB texture takes 64 * 64 * 3 = 12,288
  // bytes.
  const int channels = alpha ? 4 : 3;
  std::vector<unsigned char> pixels(static_cast<size_t>(size * size * channels));
  for (int i = 0; i < size * size; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Each byte is (i*37 + c*91 + seed*53) mod 256; texel 1, channel 0 with seed 1 gives 90, so
      // each seed gives a different pattern.
      pixels[static_cast<size_t>(i * channels + c)] =
          static_cast<unsigned char>((i * 37 + c * 91 + seed * 53) & 0xFF);
    }
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows are tightly packed, so 3-byte RGB texels need no padding at row ends.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum format = alpha ? GL_RGBA : GL_RGB;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), size, size, 0, format,
               GL_UNSIGNED_BYTE, pixels.data());
  // Linear filtering without mipmaps lets level 0 alone complete the texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return name;
}

float Spread(float range) {
  // Maps r / 32767 from 0..1 onto -range..range: r = 0 gives -range and r = 32767 gives +range.
  const int32_t r = Random(game.random);
  return (static_cast<float>(r) / 32767.0f * 2 - 1) * range;
}

bool OpenWindow() {
  // The window is opened once for the whole run; a failure is remembered, so later benchmarks skip
  // without trying again.
  static bool tried = false;
  static bool ready = false;
  if (tried) return ready;
  tried = true;
  // Short-circuits, so no window is made after a failed Init and no context after a failed window.
  ready = platform::Init() && platform::CreateWindow("render bench", kWidth, kHeight, false) &&
          platform::CreateGlContext();
  if (!ready) return false;
  platform::ShowAndFocusWindow();
  // ResizeView reads the view size from these settings, so they are set before it is called.
  game.settings.screenWidth = kWidth;
  game.settings.screenHeight = kHeight;
  InitGlState();
  ResizeView(game, kWidth, kHeight);
  // The run counts as ready only where the multitexture entry point exists.
  return platform::GetGlProcAddress("glActiveTextureARB") != nullptr;
}

// As LoadTextures would fetch them (the scene makes its own textures).
void FetchEntryPoints() {
  glActiveTextureARBPtr =
      reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(platform::GetGlProcAddress("glActiveTextureARB"));
  glMultiTexCoord2fARBPtr = reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(
      platform::GetGlProcAddress("glMultiTexCoord2fARB"));
}

// About 60 ships with turrets, engines and fires, 500 explosion particles,
// 200 shots, some debris, the full background, bump-lit hulls.
void BuildHeavyScene() {
  // Starts from the initial globals and an empty renderer each time the scene is built, so
  // repeated builds draw the same scene.
  ResetGameState(game);
  renderer = Renderer{};
  testRenderer = &renderer;
  // Fetched after the renderer is replaced, for every build.
  FetchEntryPoints();
  game.settings.screenWidth = kWidth;
  game.settings.screenHeight = kHeight;
  game.settings.fullscreen = false;
  game.settings.bumpMaps = true;
  game.options.backgroundDetail = 1;
  game.options.planetDetail = 1;
  SeedRandom(game.random, 7);

  // Incremented before each texture is made, so every texture gets its own pattern.
  int seed = 0;
  RenderTextures& t = renderer.textures;
  // Four 512-texel opaque background layers, a 256-texel planet with alpha, then eighteen 64-texel
  // cursor, effect and menu textures.
  for (TextureId* slot :
       {&t.nebulaTexture, &t.starfieldTexture, &t.spaceLayerTexture, &t.spaceLayer2Texture}) {
    *slot = PatternTexture(512, ++seed, false);
  }
  t.planetTexture = PatternTexture(256, ++seed, true);
  for (TextureId* slot :
       {&t.cursorTexture, &t.flameTexture, &t.ringTexture, &t.cursorSightTexture,
        &t.cursorMaskTexture, &t.cursorSightRedTexture, &t.cursorRedTexture, &t.radarTexture,
        &t.energyBarTexture, &t.blipTexture, &t.shockTexture, &t.ventTexture, &t.ventCoreTexture,
        &t.menuTexture, &t.panelTexture, &t.buttonTexture, &t.optionTexture, &t.sparkTexture}) {
    *slot = PatternTexture(64, ++seed, false);
  }

  // Four ship designs, each with a 128-texel colour image with alpha and a 128-texel bump image,
  // 64 units across.
  for (int i = 0; i < 4; ++i) {
    auto* d = new ShipDesign;
    d->texture = TestImage(game, PatternTexture(128, ++seed, true));
    d->bumpTexture = TestImage(game, PatternTexture(128, ++seed, false));
    d->hasBumpTexture = 1;
    d->halfWidth = d->halfHeight = 32;
    d->hull = 100;
    game.catalogue.shipDesigns.push_back(d);
  }
  auto* turret = new TurretDesign;
  turret->texture = TestImage(game, PatternTexture(32, ++seed, true));
  turret->halfWidth = turret->halfHeight = 10;
  game.catalogue.turretDesigns.push_back(turret);
  auto* engine = new EngineDesign;
  engine->exhaustTexture = TestImage(game, PatternTexture(32, ++seed, false));
  game.catalogue.engineDesigns.push_back(engine);
  for (int i = 0; i < 3; ++i) {
    auto* w = new WeaponDesign;
    w->texture = TestImage(game, PatternTexture(32, ++seed, false));
    w->halfWidth = 6;
    w->halfHeight = 12;
    w->range = 1200;
    // Weapon 0 uses blast kind 0 and the other two kind 1; the sprite layers go 1, 2 and 3.
    w->blastKind = i == 0 ? 0 : 1;
    w->spriteLayers = i + 1;
    w->maxCharge = 100;
    game.catalogue.weaponDesigns.push_back(w);
  }

  // Sixty ships cycle the four designs and alternate teams 0 and 1 inside 960 x 720 around the
  // origin.
  for (int i = 0; i < 60; ++i) {
    auto* s = new Ship;
    s->designIndex = i % 4;
    s->team = i % 2;
    s->x = Spread(480);
    s->y = Spread(360);
    // Headings fall between -360 and 0 degrees.
    s->heading = -Spread(180) - 180;
    s->hull = 60;
    s->cmdForward = 1;
    s->thrustGlow = 0.8f;
    s->weapons.emplace_back().charge = 50;
    // Two turrets and two engines per ship; the engines sit 30 units out at 160 to 200 degrees.
    for (int t = 0; t < 2; ++t) {
      TurretSlot& slot = s->turrets.emplace_back();
      slot.x = s->x + Spread(20);
      slot.y = s->y + Spread(20);
      slot.aimAngle = Spread(180);
      EngineSlot& e = s->engines.emplace_back();
      e.mountAngle = 180 + Spread(20);
      e.mountDistance = 30;
    }
    // Fires: smoke puffs, exhaust and impact particles riding on the ship.
    for (int p = 0; p < 8; ++p) {
      Puff puff;
      puff.fireKind = static_cast<FireKind>(p % 3);
      puff.x = s->x + Spread(30);
      puff.y = s->y + Spread(30);
      puff.width = puff.height = 12;
      puff.lifetime = 2;
      s->smokePuffs.push_back(puff);
    }
    for (int p = 0; p < 4; ++p) {
      Puff puff;
      puff.x = s->x + Spread(40);
      puff.y = s->y + Spread(40);
      puff.width = puff.height = 8;
      puff.lifetime = 2;
      s->exhaustPuffs.push_back(puff);
      Explosion e;
      e.kind = static_cast<ParticleKind>(p % 5);
      e.x = s->x + Spread(20);
      e.y = s->y + Spread(20);
      e.size = 6;
      e.lifetime = 1;
      e.red = e.green = e.blue = 1;
      s->attachedParticles.push_back(e);
    }
    game.world.ships.push_back(s);
  }
  // The player holds ship 0, and the camera and its target start on that ship, so the view is
  // centred on it without easing.
  game.players[0].playerShipIndex = 0;
  game.players[0].playerHasShip = true;
  game.players[0].playerX = game.world.ships[0]->x;
  game.players[0].playerY = game.world.ships[0]->y;
  game.players[0].cameraX = game.players[0].cameraTargetX = game.players[0].playerX;
  game.players[0].cameraY = game.players[0].cameraTargetY = game.players[0].playerY;

  // Five hundred free particles over five kinds, sizes 10 to 39 (i = 45 gives 25) and ages 0 to
  // 0.9 of a two-unit lifetime.
  for (int i = 0; i < 500; ++i) {
    Explosion e;
    e.kind = static_cast<ParticleKind>(i % 5);
    e.x = Spread(500);
    e.y = Spread(380);
    e.size = 10 + static_cast<float>(i % 30);
    e.lifetime = 2;
    e.age = static_cast<float>(i % 10) / 10;
    e.red = 1;
    e.green = 0.7f;
    e.blue = 0.3f;
    game.world.explosions.push_back(e);
  }
  // Two hundred blasts cycle the three weapon designs, each starting up to 400 units from where it
  // is.
  for (int i = 0; i < 200; ++i) {
    Blast b;
    b.designIndex = i % 3;
    b.x = Spread(500);
    b.y = Spread(380);
    b.startX = b.x + Spread(400);
    b.startY = b.y + Spread(400);
    b.heading = Spread(180);
    game.world.blasts.push_back(b);
  }
  for (int i = 0; i < 40; ++i) {
    Debris d;
    d.design = 0;  // the first design's debris image
    // frameA cycles 0 to 3 with each debris piece, and frameB steps once every four pieces.
    d.frameA = i % 4;
    d.frameB = (i / 4) % 4;
    d.x = Spread(500);
    d.y = Spread(380);
    d.width = d.height = 12;
    d.lifetime = 5;
    game.world.debris.push_back(d);
  }
  game.clock.gameTime = 0.5;
  game.clock.frameFactor = 0;  // a still picture: the same frame every time
  // Fills each playing player's frameView once; with a zero frame factor, the easing leaves the
  // camera where it was set.
  StepFrameCamera(game, false);
}

void EmptyFrame() {
  // The baseline is a clear, a swap and a finish, with nothing drawn.
  ClearFrame(renderer);
  platform::SwapBuffers();
  // Waiting for the GL to finish puts the GPU's work inside the measured time, not just the
  // queuing of commands.
  glFinish();
}

void HeavyFrame() {
  DrawFrame(game, renderer);
  platform::SwapBuffers();
  glFinish();
}

void BM_EmptyFrame(benchmark::State& state) {
  if (!OpenWindow()) {
    state.SkipWithError("no GL window (run under Xvfb)");
    return;
  }
  for (auto _ : state) EmptyFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_HeavyFrame(benchmark::State& state) {
  if (!OpenWindow()) {
    state.SkipWithError("no GL window (run under Xvfb)");
    return;
  }
  // Built outside the timed loop, so only drawing is measured.
  BuildHeavyScene();
  // Zeroed after the build, so the reported counts come from the timed frames.
  ResetGlCallCounts(renderer.gl);
  for (auto _ : state) HeavyFrame();
  ReportGlCalls(state, renderer.gl, static_cast<double>(state.iterations()));
  // Puts the globals back, so the next benchmark starts from the initial state.
  ResetGameState(game);
}
BENCHMARK(BM_HeavyFrame)->Unit(benchmark::kMillisecond);

// Both frames in turn in every iteration, so the ratio comes from one run
// under the same load.
void BM_HeavyOverEmpty(benchmark::State& state) {
  if (!OpenWindow()) {
    state.SkipWithError("no GL window (run under Xvfb)");
    return;
  }
  BuildHeavyScene();
  using Clock = std::chrono::steady_clock;
  double emptySeconds = 0, heavySeconds = 0;
  ResetGlCallCounts(renderer.gl);
  for (auto _ : state) {
    // The empty frame and the heavy frame alternate inside each iteration, so both see the same
    // machine load.
    const auto t0 = Clock::now();
    EmptyFrame();
    const auto t1 = Clock::now();
    HeavyFrame();
    const auto t2 = Clock::now();
    emptySeconds += std::chrono::duration<double>(t1 - t0).count();
    heavySeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["empty_ms"] = emptySeconds / n * 1000;
  state.counters["heavy_ms"] = heavySeconds / n * 1000;
  // Total heavy time over total empty time; for example, 10 ms heavy and 2 ms empty give 5.
  state.counters["ratio"] = heavySeconds / emptySeconds;
  ReportGlCalls(state, renderer.gl, static_cast<double>(state.iterations()));
  ResetGameState(game);
}
BENCHMARK(BM_HeavyOverEmpty)->Unit(benchmark::kMillisecond);

}  // namespace
