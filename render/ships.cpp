// The ship pass: every ship with its exhaust, hull, turrets, attached
// particles, engine glow and smoke; the player's ship last, on top.
#include "render/ships.h"

#include <cmath>

#include "core/clock.h"
#include "core/player.h"
#include "core/settings.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/sprite.h"
#include "render/textures.h"
#include "sim/world.h"

namespace {

// Fades from 1 at birth to 0 at the end of its lifetime.
float PuffBrightness(const Game& game, const Puff& p) {
  return static_cast<float>(1 - (game.clock.gameTime - p.birthTime) / p.lifetime);
}

void DrawPuff(const Game& game, Renderer& renderer, const Puff& p, TextureId image) {
  ++renderer.drawn.drawnPuffCount;
  // Out of view: no state change either; every sprite sets its own.
  if (OutsideView(renderer, p.x, p.y, std::hypot(p.width, p.height))) return;
  const float c = PuffBrightness(game, p);
  GlBlendFunc(renderer.gl, GL_ONE, GL_ONE);
  GlBindTexture(renderer.gl, image);
  GlColor3f(renderer.gl, c, c, c);
  DrawSprite(renderer, p.x, p.y, p.direction, p.width, p.height);
}

// The active unit's colour becomes function(source0, source1), each source's
// colour taken as it is.
void CombineRgb(Renderer& renderer, GLint function, GLint source0, GLint source1) {
  GlTexEnv(renderer.gl, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
  GlTexEnv(renderer.gl, GL_COMBINE_RGB_ARB, function);
  GlTexEnv(renderer.gl, GL_SOURCE0_RGB_ARB, source0);
  GlTexEnv(renderer.gl, GL_OPERAND0_RGB_ARB, GL_SRC_COLOR);
  GlTexEnv(renderer.gl, GL_SOURCE1_RGB_ARB, source1);
  GlTexEnv(renderer.gl, GL_OPERAND1_RGB_ARB, GL_SRC_COLOR);
}

// The hull, lit by its normal map when bump mapping is on and the design has
// one: unit 0 dots the normal map with the light carried in the colour, unit 1
// multiplies the result by the hull image.
void DrawHull(const Game& game, Renderer& renderer, const Ship& ship, const ShipDesign& D) {
  const float w = static_cast<float>(static_cast<int32_t>(D.halfWidth));
  const float h = static_cast<float>(static_cast<int32_t>(D.halfHeight));
  // A hull out of view changes nothing: it leaves the state as it found it
  // but for the blend, colour and bound texture, which every later sprite
  // sets for itself.
  if (OutsideView(renderer, ship.x, ship.y, std::hypot(w, h))) return;
  GlPushMatrix(renderer.gl);
  float r = 1, g = 1, b = 1;
  const bool bumpLit = game.settings.bumpMaps && D.hasBumpTexture == 1;
  if (bumpLit) {
    GlActiveTexture(renderer.gl, GL_TEXTURE0_ARB);
    GlBindTexture(renderer.gl, DesignImageTexture(renderer, game.catalogue, D.bumpTexture));
    GlEnable(renderer.gl, GL_TEXTURE_2D);
    CombineRgb(renderer, GL_DOT3_RGB_EXT, GL_TEXTURE, GL_PRIMARY_COLOR_ARB);

    GlActiveTexture(renderer.gl, GL_TEXTURE1_ARB);
    GlBindTexture(renderer.gl, DesignImageTexture(renderer, game.catalogue, D.texture));
    GlEnable(renderer.gl, GL_TEXTURE_2D);
    CombineRgb(renderer, GL_MODULATE, GL_PREVIOUS_ARB, GL_TEXTURE);

    // The light swings with the heading; OpenGL clamps it to 0..1.
    r = 0.6f - std::sin((ship.heading + 180) * kDegToRad);
    g = 0.6f - std::sin(ship.heading * kDegToRad);
    b = 0.85f;
  } else {
    GlActiveTexture(renderer.gl, GL_TEXTURE0_ARB);
    GlBindTexture(renderer.gl, DesignImageTexture(renderer, game.catalogue, D.texture));
    GlEnable(renderer.gl, GL_TEXTURE_2D);
  }

  GlTranslatef(renderer.gl, ship.x, ship.y, 0);
  GlRotatef(renderer.gl, ship.heading, 0, 0, 1);
  GlBlendFunc(renderer.gl, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  GlColor4f(renderer.gl, r, g, b, 1);
  GlBegin(renderer.gl, GL_QUADS);
  for (const QuadCorner& c : QuadCorners(CentredEdges(w, h))) {
    GlMultiTexCoord2f(renderer.gl, GL_TEXTURE1_ARB, c.s, c.t);
    GlMultiTexCoord2f(renderer.gl, GL_TEXTURE0_ARB, c.s, c.t);
    GlVertex2f(renderer.gl, c.x, c.y);
  }
  GlEnd();

  // Left as every later sprite expects: unit 1 off, unit 0 on, active and
  // modulating. Unit 1's combiner stays set up; whoever turns the unit on
  // again sets its mode. Set explicitly rather than pushed and popped with
  // all the texture state, which costs the GL far more.
  GlActiveTexture(renderer.gl, GL_TEXTURE1_ARB);
  GlDisable(renderer.gl, GL_TEXTURE_2D);
  GlActiveTexture(renderer.gl, GL_TEXTURE0_ARB);
  if (bumpLit) GlTexEnv(renderer.gl, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  GlPopMatrix(renderer.gl);
}

void DrawOneShip(const Game& game, Renderer& renderer, const Ship& ship) {
  const ShipDesign* D = FindShipDesign(game.catalogue, ship.designIndex);

  for (const Puff& p : ship.exhaustPuffs) {
    const EngineDesign* engine = FindEngineDesign(game.catalogue, p.engineDesign);
    if (engine)
      DrawPuff(game, renderer, p,
               DesignImageTexture(renderer, game.catalogue, engine->exhaustTexture));
  }

  if (ship.state != Destroyed) {
    if (D) DrawHull(game, renderer, ship, *D);
    for (const TurretSlot& slot : ship.turrets) {
      const TurretDesign* T = FindTurretDesign(game.catalogue, slot.designIndex);
      if (!T) continue;
      ++renderer.drawn.drawnTurretCount;
      if (OutsideView(renderer, slot.x, slot.y, std::hypot(T->halfWidth, T->halfHeight))) continue;
      GlBlendFunc(renderer.gl, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      GlBindTexture(renderer.gl, DesignImageTexture(renderer, game.catalogue, T->texture));
      GlColor4f(renderer.gl, 1, 1, 1, 1);
      DrawSprite(renderer, slot.x, slot.y, slot.aimAngle, T->halfWidth, T->halfHeight);
    }
  }

  GlBlendFunc(renderer.gl, GL_ONE, GL_ONE);
  for (const Explosion& e : ship.attachedParticles) {
    ++renderer.drawn.drawnAttachedParticleCount;
    DrawParticle(renderer, e);
  }

  // The glow shows only while a thrust command is pending at drawing time.
  if (ship.cmdForward == 1 || ship.cmdBackward == 1) {
    for (const EngineSlot& engine : ship.engines) {
      ++renderer.drawn.drawnPuffCount;
      const float angle = ship.heading - engine.mountAngle;
      const float gx = ship.x + std::sin(-angle * kDegToRad) * engine.mountDistance;
      const float gy = ship.y + std::cos(angle * kDegToRad) * engine.mountDistance;
      if (OutsideView(renderer, gx, gy, std::hypot(20.0f, 20.0f))) continue;
      GlBlendFunc(renderer.gl, GL_ONE, GL_ONE);
      GlBindTexture(renderer.gl, renderer.textures.blipTexture);
      GlColor3f(renderer.gl, ship.thrustGlow, ship.thrustGlow * 0.5f, 0);
      DrawSprite(renderer, gx, gy, 0, 20, 20);
    }
  }

  for (const Puff& p : ship.smokePuffs) {
    TextureId image = renderer.textures.ventTexture;
    if (p.fireKind == SmallFire) image = renderer.textures.flameTexture;
    if (p.fireKind == LargeFire) image = renderer.textures.ventCoreTexture;
    DrawPuff(game, renderer, p, image);
  }
}

}  // namespace

void DrawShips(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  ForgetGlState(renderer.gl);  // a pass may follow GL calls made around the wrappers
  const bool playerValid = ValidShipIndex(game.world.ships, player.playerShipIndex);
  for (size_t i = 0; i < game.world.ships.size(); ++i) {
    if (playerValid && static_cast<int32_t>(i) == player.playerShipIndex) continue;
    DrawOneShip(game, renderer, *game.world.ships[i]);
  }
  // The player's ship on top of all others.
  if (playerValid)
    DrawOneShip(game, renderer, *game.world.ships[static_cast<size_t>(player.playerShipIndex)]);
}
