// A dense battle on the shipped data, drawn under four cameras, must give the
// very pictures recorded under tests/render/golden/: every byte of the
// framebuffer. Successive sprites differ in texture, blend, colour, combiner
// and matrix all through the frame (every ship design with its turrets,
// fires, smoke and glow; both kinds of debris; shots; every particle kind),
// with the debug overlay and the options menu on top, so any drawing shortcut
// that leaves a sprite with the wrong state shows here.
//
// To record the pictures again (only when the picture is meant to change):
//   IV_RECORD_GOLDEN=1 build/render_tests --gtest_filter='DenseBattle*'
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "control/camera.h"
#include "control/overlay_controls.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/options.h"
#include "core/player.h"
#include "core/settings.h"
#include "data/designs.h"
#include "platform/window.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/hud.h"
#include "render/scene.h"
#include "render/screenshot.h"
#include "render/ships.h"
#include "render/sprite.h"
#include "render/textures.h"
#include "render/world_view.h"
#include "sim/world.h"
#include "tests/render/gl_fixture.h"
#include "tests/render/scripted_game.h"
#include "tests/test_game.h"

namespace {

const std::string kGoldenDir = std::string(IV_SOURCE_DIR) + "/tests/render/golden/";

// Rows top first, as the PNG holds them.
std::vector<uint8_t> FramebufferTopFirst() {
  const size_t row = static_cast<size_t>(kGlTestWidth) * 3;
  std::vector<uint8_t> bottomFirst(row * kGlTestHeight);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
  std::vector<uint8_t> topFirst(bottomFirst.size());
  for (size_t y = 0; y < static_cast<size_t>(kGlTestHeight); ++y) {
    std::copy_n(bottomFirst.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                topFirst.begin() + static_cast<std::ptrdiff_t>((kGlTestHeight - 1 - y) * row));
  }
  return topFirst;
}

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

bool ReadPng(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  rgb->resize(PNG_IMAGE_SIZE(image));
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr) != 0;
}

std::map<std::string, uint64_t> ReadHashes() {
  std::map<std::string, uint64_t> hashes;
  std::ifstream in(kGoldenDir + "dense_battle.txt");
  std::string name, hex;
  while (in >> name >> hex) hashes[name] = std::stoull(hex, nullptr, 16);
  return hashes;
}

class DenseBattleGoldenTest : public GlTest {
 public:
  void SetUp() override {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(getcwd(here_, sizeof here_), nullptr);
    ASSERT_EQ(chdir(IV_TEST_BUILD_DIR "/game"), 0);
    ResetGameState(game);
    InstallGameHooks();
    game.settings.screenWidth = kGlTestWidth;
    game.settings.screenHeight = kGlTestHeight;
    scripted_game::pointerX = 300;
    scripted_game::pointerY = 500;
    SetPointerReader(scripted_game::FixedPointer);
    SetPointerUnprojector(scripted_game::PlainUnprojector);
    NewGame(game, 77);
    LoadTextures(renderer);
    BuildFonts(renderer);
    game.settings.scenarioMode = false;
    RestartGame(game, 77);
    SetClockSource(scripted_game::Clock);
    scripted_game::clock = 0;
    game.settings.bumpMaps = true;
    game.options.backgroundDetail = 1;
    game.options.planetDetail = 1;
  }
  void TearDown() override {
    SetClockSource(nullptr);
    FreeTextures(renderer);
    FreeFonts(renderer);
    ResetGameState(game);
    ASSERT_EQ(chdir(here_), 0);
  }

  void Step() {
    scripted_game::clock += 0.05;
    StepFrame(game);
  }

  // Every design of both enemy teams and the player's, packed around the
  // player's ship so they fight at once; some hulls are broken at set
  // frames so wrecks, rings and shock waves come in every stage of life.
  void Fight() {
    const int designs = static_cast<int>(game.catalogue.shipDesigns.size());
    ASSERT_GE(designs, 4);
    int n = 0;
    for (int copy = 0; copy < 5; ++copy) {
      for (int d = 0; d < designs; ++d, ++n) {
        const float x = game.players[0].playerX - 420 + static_cast<float>((n * 97) % 840);
        const float y = game.players[0].playerY - 300 + static_cast<float>((n * 61) % 600);
        CreateShip(game, d, n % 3, x, y);
      }
    }
    for (int frame = 0; frame < 100; ++frame) {
      if (frame % 20 == 7) {
        int seen = 0;
        for (Ship* s : game.world.ships) {
          if (s->team != 0 && s->state != Destroyed && ++seen == 3) {
            s->hull = -1000;
            break;
          }
        }
      }
      Step();
    }
  }

  char here_[4096] = {};
};

TEST_F(DenseBattleGoldenTest, DrawsTheRecordedPictures) {
  Fight();
  if (HasFatalFailure()) return;

  // The scene holds everything the passes draw, in many kinds at once.
  std::set<int32_t> particleKinds, designsShown, fireKinds;
  size_t turrets = 0, glows = 0, attached = 0;
  for (const Ship* s : game.world.ships) {
    if (s->state != Destroyed) designsShown.insert(s->designIndex);
    turrets += s->turrets.size();
    attached += s->attachedParticles.size();
    if (s->cmdForward == 1 || s->cmdBackward == 1) glows += s->engines.size();
    for (const Explosion& e : s->attachedParticles) particleKinds.insert(e.kind);
    for (const Puff& p : s->smokePuffs) fireKinds.insert(p.fireKind);
  }
  for (const Explosion& e : game.world.explosions) particleKinds.insert(e.kind);
  bool wreckage = false, chips = false;
  for (const Debris& d : game.world.debris) {
    wreckage = wreckage || d.lifetime > 10;
    chips = chips || d.lifetime < 10;
  }
  EXPECT_GE(designsShown.size(), 4u);
  EXPECT_EQ(particleKinds.size(), 5u) << "every particle kind";
  EXPECT_TRUE(fireKinds.count(SmallFire) && fireKinds.count(LargeFire)) << "both kinds of fire";
  EXPECT_TRUE(wreckage && chips) << "both kinds of debris";
  EXPECT_GT(game.world.blasts.size(), 10u);
  EXPECT_GT(turrets, 10u);
  EXPECT_GT(glows, 0u);
  EXPECT_GT(attached, 0u);

  game.settings.debugOverlay = true;
  game.options.optionsMenuOpen = true;

  struct Camera {
    const char* name;
    float zoom;
    CameraModeValue mode;
  };
  const Camera cameras[] = {
      {"plain", 0, Free},
      {"zoomed_out", 64, Free},
      {"zoomed_in", -20, Free},
      {"locked", 10, Locked},
  };
  const bool record = std::getenv("IV_RECORD_GOLDEN") != nullptr;
  const std::map<std::string, uint64_t> hashes = ReadHashes();
  std::string recorded;
  for (const Camera& c : cameras) {
    SCOPED_TRACE(c.name);
    game.players[0].zoom = c.zoom;
    game.options.cameraMode = c.mode;
    for (int i = 0; i < 6; ++i) Step();
    ASSERT_TRUE(game.players[0].overlayLook.menuShown);
    DrawFrame(game, renderer);
    const std::vector<uint8_t> picture = FramebufferTopFirst();
    const uint64_t hash = Fnv1a(picture);
    const std::string png = kGoldenDir + "dense_battle_" + c.name + ".png";
    if (record) {
      std::string error;
      ASSERT_TRUE(WritePng(png, kGlTestWidth, kGlTestHeight, picture, &error)) << error;
      char line[64];
      std::snprintf(line, sizeof line, "%s %016llx\n", c.name,
                    static_cast<unsigned long long>(hash));
      recorded += line;
      continue;
    }
    std::vector<uint8_t> golden;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(png, &golden, &w, &h)) << png;
    ASSERT_EQ(w, kGlTestWidth);
    ASSERT_EQ(h, kGlTestHeight);
    const auto it = hashes.find(c.name);
    ASSERT_NE(it, hashes.end()) << "no recorded hash";
    EXPECT_EQ(Fnv1a(golden), it->second) << "the PNG is not the recorded picture";
    EXPECT_EQ(hash, it->second) << "the picture changed";
    size_t differ = 0;
    for (size_t i = 0; i < picture.size(); ++i) differ += picture[i] != golden[i];
    EXPECT_EQ(differ, 0u) << "bytes differing from " << png;
  }
  if (record) {
    std::ofstream(kGoldenDir + "dense_battle.txt") << recorded;
  }
}

// The drawing skips calls that would set what its cache says the GL holds
// already, so the cache must never be wrong: checked after every pass of the
// frame, in the order DrawFrame draws them, under each camera.
TEST_F(DenseBattleGoldenTest, TheStateCacheHoldsWhatTheGlHolds) {
  Fight();
  if (HasFatalFailure()) return;
  game.settings.debugOverlay = true;
  game.options.optionsMenuOpen = true;
  for (CameraModeValue mode : {Free, Locked}) {
    for (float z : {0.0f, 64.0f, -20.0f}) {
      SCOPED_TRACE(testing::Message() << "camera " << mode << ", zoom " << z);
      game.options.cameraMode = mode;
      game.players[0].zoom = z;
      for (int i = 0; i < 4; ++i) Step();
      std::string difference;
      const std::pair<const char*, void (*)(const Game&, Renderer&)> passes[] = {
          {"clear", [](const Game& g, Renderer& r) {
             ClearFrame(r);
             ApplyWorldView(g, r, g.players[0].frameView);
           }},
          {"background", DrawBackground},
          {"planet", DrawPlanet},
          {"ships", [](const Game& g, Renderer& r) {
             BeginViewCulling(r);
             DrawShips(g, r);
           }},
          {"debris", DrawDebris},
          {"shots", DrawBlasts},
          {"particles", [](const Game& g, Renderer& r) {
             DrawExplosions(g, r);
             EndViewCulling(r);
           }},
          {"overlay", DrawOverlay},
          {"whole frame", DrawFrame},
      };
      for (const auto& [name, pass] : passes) {
        pass(game, renderer);
        EXPECT_TRUE(GlStateCacheAgrees(renderer.gl, &difference))
            << "after " << name << ": " << difference;
      }
    }
  }
}

// Two renderers may draw on one context (a fixture's and a test's own, say):
// once one has drawn, the other's cache no longer says what the GL holds. So
// each pass starts from the GL, not from what its renderer's cache remembers
// of its last pass.
TEST_F(DenseBattleGoldenTest, EachPassDrawsTheSameAfterAnotherRendererDrew) {
  Fight();
  if (HasFatalFailure()) return;
  game.settings.debugOverlay = true;
  game.options.optionsMenuOpen = true;
  for (int i = 0; i < 4; ++i) Step();
  // The planet in view too; the world passes keep the frame's view.
  game.players[0].cameraX = game.players[0].cameraY = 0;
  Renderer other;  // no textures of its own: it binds other names
  const std::pair<const char*, void (*)(const Game&, Renderer&)> passes[] = {
      {"background", DrawBackground}, {"planet", DrawPlanet}, {"ships", DrawShips},
      {"debris", DrawDebris},         {"shots", DrawBlasts},  {"particles", DrawExplosions},
      {"overlay", DrawOverlay},
  };
  const CameraView& view = game.players[0].frameView;
  for (const auto& [name, pass] : passes) {
    SCOPED_TRACE(name);
    ClearFrame(renderer);
    ApplyWorldView(game, renderer, view);
    pass(game, renderer);
    const std::vector<uint8_t> alone = FramebufferTopFirst();

    // The other draws its frame and readies a blend and colour for more.
    DrawFrame(game, other);
    GlBlendFunc(other.gl, GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    GlColor4f(other.gl, 0.25f, 0.5f, 0.75f, 1);
    std::string difference;
    ASSERT_FALSE(GlStateCacheAgrees(renderer.gl, &difference))
        << "the other renderer left the GL as this one's cache has it";
    // The frame's start again, but for the forgetting that ClearFrame does.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GlLoadIdentity(renderer.gl);
    ApplyWorldView(game, renderer, view);
    pass(game, renderer);
    EXPECT_TRUE(FramebufferTopFirst() == alone) << "another picture after the other renderer drew";
  }
}

// A failed TGA hands out name 0xFFFFFFFF, which must still be bound (the
// sprite then draws untextured) and not be taken for a name the cache does
// not know.
TEST(GlStateCache, BindsTheFailedImageName) {
  ASSERT_TRUE(EnsureGlTestWindow());
  glActiveTextureARBPtr = reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(
      platform::GetGlProcAddress("glActiveTextureARB"));
  ASSERT_NE(glActiveTextureARBPtr, nullptr);
  GlState gl;
  GlActiveTexture(gl, GL_TEXTURE0_ARB);
  GlBindTexture(gl, 0);
  ForgetGlState(gl);
  GlActiveTexture(gl, GL_TEXTURE0_ARB);
  GlBindTexture(gl, kTgaFailure);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), kTgaFailure);
  std::string difference;
  EXPECT_TRUE(GlStateCacheAgrees(gl, &difference)) << difference;
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace
