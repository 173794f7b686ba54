// The world scene: the star field, the planet, debris, shots and free
// explosion particles, in the order DrawFrame draws them.
#include "render/scene.h"

#include <cmath>

#include "control/camera.h"
#include "core/clock.h"
#include "core/options.h"
#include "core/settings.h"
#include "core/player.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/hud.h"
#include "render/ships.h"
#include "render/sprite.h"
#include "render/textures.h"
#include "render/world_view.h"
#include "sim/effects.h"
#include "sim/world.h"

void DrawFrame(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  // A new game's catalogue: its images not yet loaded are loaded now.
  PrepareDesignImages(renderer, game.catalogue);
  renderer.drawn = DrawnCounts{};
  ClearFrame(renderer);
  ApplyWorldView(game, renderer, player.frameView);
  DrawBackground(game, renderer);
  DrawPlanet(game, renderer);
  BeginViewCulling(renderer);
  DrawShips(game, renderer);
  DrawDebris(game, renderer);
  DrawBlasts(game, renderer);
  DrawExplosions(game, renderer);
  EndViewCulling(renderer);
  DrawOverlay(game, renderer);
}

void ClearFrame(Renderer& renderer) {
  ForgetGlState(renderer.gl);  // the frame starts from whatever the GL holds
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GlLoadIdentity(renderer.gl);
}

namespace {

// A background layer on its own unit, added to the layers below it.
void AddLayer(Renderer& renderer, GLenum unit, TextureId texture) {
  GlActiveTexture(renderer.gl, unit);
  GlEnable(renderer.gl, GL_TEXTURE_2D);
  GlBindTexture(renderer.gl, texture);
  GlTexEnv(renderer.gl, GL_TEXTURE_ENV_MODE, GL_ADD);
}

}  // namespace

void DrawBackground(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  if (game.options.backgroundDetail == 4) return;  // Off: the world on black
  GlPushMatrix(renderer.gl);
  GlLoadIdentity(renderer.gl);
  ApplyLockedTurn(game, renderer);
  GlScalef(renderer.gl, 1, 1, 0);

  GlActiveTexture(renderer.gl, GL_TEXTURE0_ARB);
  GlEnable(renderer.gl, GL_TEXTURE_2D);
  GlBindTexture(renderer.gl, renderer.textures.starfieldTexture);
  if (game.options.backgroundDetail < 3)
    AddLayer(renderer, GL_TEXTURE1_ARB, renderer.textures.nebulaTexture);
  if (game.options.backgroundDetail < 2) {
    AddLayer(renderer, GL_TEXTURE2_ARB, renderer.textures.spaceLayerTexture);
    AddLayer(renderer, GL_TEXTURE3_ARB, renderer.textures.spaceLayer2Texture);
  }

  // A square of side 2S so that it still covers the screen when the locked
  // view turns it; the layers scroll through their coordinates at different
  // speeds, which gives the parallax.
  const float S = static_cast<float>(game.settings.screenWidth / 2 + 128);
  const float cx = player.cameraX, cy = player.cameraY;
  struct Layer {
    float s0, t0, d;
  };
  const Layer layers[4] = {{cx / 6000, -cy / 6000, 1.25f},
                           {cx / 6000, -cy / 6000, 1.25f},
                           {cx / 3000, -cy / 3000, 2.25f},
                           {cx / 1500, -cy / 1500, 2.25f}};
  struct Corner {
    float x, y, ds, dt;  // vertex, and the coordinate offsets in spans
  };
  const Corner corners[4] = {{-S, -S, 0, 0}, {S, -S, 1, 0}, {S, S, 1, -1}, {-S, S, 0, -1}};
  GlColor3f(renderer.gl, 1, 1, 1);
  GlBegin(renderer.gl, GL_QUADS);
  for (const Corner& c : corners) {
    for (int unit = 0; unit < 4; ++unit) {
      const Layer& l = layers[unit];
      GlMultiTexCoord2f(renderer.gl, GL_TEXTURE0_ARB + unit, l.s0 + c.ds * l.d, l.t0 + c.dt * l.d);
    }
    GlVertex2f(renderer.gl, c.x, c.y);
  }
  GlEnd();

  for (int unit = 3; unit >= 0; --unit) {
    GlActiveTexture(renderer.gl, GL_TEXTURE0_ARB + unit);
    GlDisable(renderer.gl, GL_TEXTURE_2D);
  }
  GlPopMatrix(renderer.gl);
  GlEnable(renderer.gl, GL_TEXTURE_2D);
}

void DrawPlanet(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  float P = 400;
  if (game.options.planetDetail == 2) P = 300;
  if (game.options.planetDetail == 3) P = 150;
  GlPushMatrix(renderer.gl);
  GlLoadIdentity(renderer.gl);
  ApplyLockedTurn(game, renderer);
  ApplyZoom(game, renderer, player.zoomSmoothed / 3);
  GlTranslatef(renderer.gl, -player.cameraX, -player.cameraY, 0);
  // Half parallax: the planet moves at half the camera's speed.
  GlTranslatef(renderer.gl, player.cameraX / 2, player.cameraY / 2, 0);
  GlBlendFunc(renderer.gl, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  GlBindTexture(renderer.gl, renderer.textures.planetTexture);
  GlColor4f(renderer.gl, 1, 1, 1, 1);
  DrawSprite(renderer, 0, 0, 0, P, P);
  GlPopMatrix(renderer.gl);
}

void DrawDebris(const Game& game, Renderer& renderer) {
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  for (const Debris& d : game.world.debris) {
    // Out of view: no state change either; every piece sets its own.
    if (OutsideView(renderer, d.x, d.y, std::hypot(d.width, d.height))) continue;
    // Solid until the last second of its life, then fading out.
    const float a = static_cast<float>(d.lifetime - (game.clock.gameTime - d.birthTime));
    GlBlendFunc(renderer.gl, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GlBindTexture(renderer.gl,
                  DesignImageTexture(renderer, game.catalogue, DebrisImage(game, d)));
    GlColor4f(renderer.gl, a, a, a, a);
    // One cell of a 4 x 4 sheet.
    const float s0 = d.frameA * 0.25f;
    const float t0 = d.frameB * 0.25f;
    DrawSprite(renderer, d.x, d.y, d.rotation, d.width, d.height,
               {.sLeft = s0, .sRight = s0 + 0.25f, .tTop = t0, .tBottom = t0 + 0.25f});
  }
}

void DrawBlasts(const Game& game, Renderer& renderer) {
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  for (const Blast& blast : game.world.blasts) {
    const WeaponDesign* W = FindWeaponDesign(game.catalogue, blast.designIndex);
    if (!W) continue;
    const float w = static_cast<float>(static_cast<int32_t>(W->halfWidth));
    const float h = static_cast<float>(static_cast<int32_t>(W->halfHeight));
    float b = 1;
    if (W->blastKind == 0) {
      // Full brightness until about range / 1.85, then dimming to 0.15 at
      // the full range. At the muzzle the quotient is unbounded: full.
      const float flown = Distance2D(blast.x, blast.y, blast.startX, blast.startY);
      if (flown > 0) b = W->range / flown - 0.85f;
    }
    // Out of view: no state change either; every shot sets its own.
    if (OutsideView(renderer, blast.x, blast.y, std::hypot(w, h))) continue;
    GlBindTexture(renderer.gl, DesignImageTexture(renderer, game.catalogue, W->texture));
    GlColor3f(renderer.gl, b, b, b);
    // Layers turn at 1, -2, 6, -24, ... times the heading.
    double m = -1;
    for (int32_t i = 0; i < W->spriteLayers; ++i) {
      m = m * -1 * (i + 1);
      GlBlendFunc(renderer.gl, GL_ONE, GL_ONE);
      DrawSprite(renderer, blast.x, blast.y, static_cast<float>(m * blast.heading), w, h);
    }
  }
}

void DrawExplosions(const Game& game, Renderer& renderer) {
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  GlBlendFunc(renderer.gl, GL_ONE, GL_ONE);
  for (const Explosion& e : game.world.explosions) DrawParticle(renderer, e);
}
