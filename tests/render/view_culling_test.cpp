// Leaving out the quads that lie wholly outside the view changes no pixel: a
// crowded world, with many things across the edges of the screen, drawn with
// culling matches the same world drawn without, under plain, zoomed and
// turned (locked) cameras. And the culling does leave things out.
#include <random>
#include <vector>

#include "core/clock.h"
#include "core/options.h"
#include "core/player.h"
#include "render/world_view.h"
#include "render/scene.h"
#include "render/ships.h"
#include "render/sprite.h"
#include "tests/render/scene_support.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

class ViewCullingTest : public SceneTest {
 protected:
  // Ships with turrets, puffs, riding particles and glowing engines; debris,
  // shots and particles; all strewn over twice the view each way.
  void BuildWorld(uint32_t seed) {
    std::mt19937 rng(seed);
    auto uniform = [&rng](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    game.settings.bumpMaps = false;
    AllSlotsBlack();
    renderer.textures.flameTexture = Solid(90, 20, 0);
    renderer.textures.sparkTexture = Solid(0, 60, 40);
    renderer.textures.ringTexture = Solid(30, 30, 90);
    renderer.textures.shockTexture = Solid(20, 0, 70);
    renderer.textures.blipTexture = Solid(50, 50, 0);
    renderer.textures.ventTexture = Solid(0, 40, 40);
    AddShipDesign({.texture = Solid(120, 120, 120), .half = 24});
    AddTurretDesign({.texture = Solid(200, 0, 200), .half = 8});
    EngineDesign* engine = AddEngineDesign();
    engine->exhaustTexture = TestImage(game, Solid(70, 0, 0));
    WeaponDesign* gun = AddWeaponDesign({.texture = Solid(0, 0, 150), .half = 6});
    gun->spriteLayers = 2;
    gun->blastKind = 1;
    for (int i = 0; i < 160; ++i) {
      Ship* s = AddShip({.x = uniform(-1400, 1400), .y = uniform(-1100, 1100),
                         .heading = uniform(-360, 0), .hull = 50});
      s->cmdForward = i % 2;
      s->thrustGlow = 0.7f;
      TurretSlot& t = s->turrets.emplace_back();
      t.x = s->x + 10;
      t.y = s->y;
      t.aimAngle = uniform(-360, 0);
      EngineSlot& e = s->engines.emplace_back();
      e.mountAngle = 180;
      e.mountDistance = 30;
      Puff& p = s->exhaustPuffs.emplace_back();
      p.x = s->x - 20;
      p.y = s->y;
      p.width = p.height = 10;
      p.lifetime = 2;
      Explosion& flame = s->attachedParticles.emplace_back();
      flame.x = s->x + 5;
      flame.y = s->y + 5;
      flame.size = 12;
      flame.lifetime = 2;
      flame.age = 0.5f;
      flame.red = flame.green = flame.blue = 1;
    }
    for (int i = 0; i < 200; ++i) {
      AddExplosion({.kind = i % 5, .x = uniform(-1400, 1400), .y = uniform(-1100, 1100),
                    .size = uniform(4, 60), .lifetime = 2, .colour = 1})
          .age = 0.3f;
      Debris& d = game.world.debris.emplace_back();
      d.design = 0;  // the first design's debris image
      d.x = uniform(-1400, 1400);
      d.y = uniform(-1100, 1100);
      d.width = d.height = uniform(3, 30);
      d.rotation = uniform(0, 360);
      d.lifetime = 5;
      Blast& b = game.world.blasts.emplace_back();
      b.x = uniform(-1400, 1400);
      b.y = uniform(-1100, 1100);
      b.heading = uniform(-360, 0);
    }
    game.clock.gameTime = 1;
  }

  // The world passes under the camera, as the frame draws them.
  std::vector<unsigned char> Draw(float zoomValue, bool cull) {
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    ApplyLockedTurn(game, renderer);
    ApplyZoom(game, renderer, zoomValue);
    glTranslatef(-game.players[0].cameraX, -game.players[0].cameraY, 0);
    if (cull) BeginViewCulling(renderer);
    DrawShips(game, renderer);
    DrawDebris(game, renderer);
    DrawBlasts(game, renderer);
    DrawExplosions(game, renderer);
    EndViewCulling(renderer);
    std::vector<unsigned char> pixels(kGlTestWidth * kGlTestHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
};

TEST_F(ViewCullingTest, SamePixelsWithFewerQuads) {
  struct Case {
    const char* name;
    float zoom;
    CameraModeValue mode;
    float heading;
    float x, y;
  };
  const Case cases[] = {
      {"plain", 0, Free, 0, 0, 0},
      {"zoomed out", 30, Free, 0, 120, -80},
      {"zoomed in", -20, Free, 0, -300, 200},
      {"turned", 10, Locked, -33, 60, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.world = World{};
    BuildWorld(7);
    game.options.cameraMode = c.mode;
    game.players[0].playerHeading = c.heading;
    game.players[0].cameraX = c.x;
    game.players[0].cameraY = c.y;
    const std::vector<unsigned char> culled = Draw(c.zoom, true);
    const std::vector<unsigned char> whole = Draw(c.zoom, false);
    size_t lit = 0;
    for (unsigned char v : whole) lit += v != 0;
    ASSERT_GT(lit, whole.size() / 10);  // the picture is busy
    EXPECT_TRUE(culled == whole);
    ExpectStateBetweenPasses();

    // Many ships lie outside this view, and those are left out.
    glLoadIdentity();
    ApplyLockedTurn(game, renderer);
    ApplyZoom(game, renderer, c.zoom);
    glTranslatef(-game.players[0].cameraX, -game.players[0].cameraY, 0);
    BeginViewCulling(renderer);
    int outside = 0;
    for (const Ship* s : game.world.ships) outside += OutsideView(renderer, s->x, s->y, 34) ? 1 : 0;
    EXPECT_TRUE(OutsideView(renderer, game.players[0].cameraX + 5000, game.players[0].cameraY, 34));
    EXPECT_FALSE(OutsideView(renderer, game.players[0].cameraX, game.players[0].cameraY, 34));
    EndViewCulling(renderer);
    EXPECT_GT(outside, 40);
    EXPECT_FALSE(OutsideView(renderer, game.players[0].cameraX + 5000, game.players[0].cameraY,
                             34));  // off outside the world passes
    glLoadIdentity();
  }
}

}  // namespace
