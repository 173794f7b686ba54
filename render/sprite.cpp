/*
 * Culls, lays out and draws textured quads for the world passes. BeginViewCulling multiplies the
 * current projection and modelview into one world-to-clip matrix. OutsideView uses that matrix to
 * skip quads until EndViewCulling. DrawSprite checks it, then places a quad through QuadCorners
 * and DrawQuad; DrawParticle and ZoomScale build on the same helpers.
 */
#include "render/sprite.h"

#include <cmath>

#include "core/settings.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/textures.h"

void BeginViewCulling(Renderer& renderer) {
  ViewCulling& view = renderer.view;
  double* worldToClip = view.worldToClip;
  double modelview[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  bool finite = true;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      // Column-major product: element (row, col) sums projection[row][k] times modelview[k][col]
      // over k.
      for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * modelview[col * 4 + k];
      worldToClip[col * 4 + row] = sum;
      finite = finite && std::isfinite(sum);
    }
  }
  // The most one world unit can move a point across the screen, per axis.
  view.stretchX = std::hypot(worldToClip[0], worldToClip[4]);
  view.stretchY = std::hypot(worldToClip[1], worldToClip[5]);
  // Only a flat, affine view (the game's orthographic one) is culled.
  view.culling = finite && worldToClip[3] == 0 && worldToClip[7] == 0 && worldToClip[15] == 1;
}

void EndViewCulling(Renderer& renderer) { renderer.view.culling = false; }

bool OutsideView(const Renderer& renderer, float x, float y, float reach) {
  const ViewCulling& view = renderer.view;
  // When culling is off, every quad is drawn; this covers the time outside Begin/End and any view
  // that is not flat and affine.
  if (!view.culling) return false;
  const double* worldToClip = view.worldToClip;
  // Clip x and y of the centre. z is ignored because the view is flat, and the visible clip range
  // is -1..1.
  const double cx = worldToClip[0] * x + worldToClip[4] * y + worldToClip[12];
  const double cy = worldToClip[1] * x + worldToClip[5] * y + worldToClip[13];
  // Generous slack: a quad that might graze the edge is drawn.
  const double r = std::fabs(static_cast<double>(reach)) * 1.01 + 1.0;
  // Worked example: with stretchX 0.0025 (a half-width of 400 world units) and reach 20, r is
  // 21.2, so the sprite is culled once its centre lies beyond clip x 1.103.
  return std::fabs(cx) > 1.05 + r * view.stretchX || std::fabs(cy) > 1.05 + r * view.stretchY;
}

// Top is +h and bottom -h because y points up.
QuadEdges CentredEdges(float w, float h) { return {-w, w, h, -h}; }

std::array<QuadCorner, 4> QuadCorners(const QuadEdges& edges, const TextureWindow& window) {
  return {{{edges.left, edges.top, window.sLeft, window.tTop},
           {edges.right, edges.top, window.sRight, window.tTop},
           {edges.right, edges.bottom, window.sRight, window.tBottom},
           {edges.left, edges.bottom, window.sLeft, window.tBottom}}};
}

void DrawQuad(Renderer& renderer, const QuadEdges& edges, const TextureWindow& window) {
  GlState& gl = renderer.gl;
  GlBegin(gl, GL_QUADS);
  for (const QuadCorner& c : QuadCorners(edges, window)) {
    GlTexCoord2f(gl, c.s, c.t);
    GlVertex2f(gl, c.x, c.y);
  }
  GlEnd();
}

void DrawSprite(Renderer& renderer, float x, float y, float angle, float w, float h,
                const TextureWindow& window) {
  // Culls on the bounding circle, whose radius hypot(w, h) covers the quad at any angle.
  if (OutsideView(renderer, x, y, std::hypot(w, h))) return;
  GlState& gl = renderer.gl;
  GlPushMatrix(gl);
  GlTranslatef(gl, x, y, 0);
  GlRotatef(gl, angle, 0, 0, 1);
  DrawQuad(renderer, CentredEdges(w, h), window);
  GlPopMatrix(gl);
}

TextureId ParticleTexture(const Renderer& renderer, int32_t kind) {
  const RenderTextures& t = renderer.textures;
  switch (kind) {
    case RingParticle: return t.ringTexture;
    case ShockParticle: return t.shockTexture;
    case SparkParticle: return t.sparkTexture;
    default: return t.flameTexture;  // flames and impact flames
  }
}

void DrawParticle(Renderer& renderer, const Explosion& e) {
  // Nothing at all for a particle out of view: the next sprite sets its own
  // texture and colour.
  if (OutsideView(renderer, e.x, e.y, std::hypot(e.size, e.size))) return;
  // a rises from 0 at birth to 1 at the end of the lifetime and darkens each channel by that much;
  // a red of 0.9 at half life becomes 0.4.
  const float a = e.age / e.lifetime;
  GlBindTexture(renderer.gl, ParticleTexture(renderer, e.kind));
  GlColor3f(renderer.gl, e.red - a, e.green - a, e.blue - a);
  DrawSprite(renderer, e.x, e.y, e.direction + e.spin, e.size, e.size);
}

float ZoomScale(const Game& game, float zoomValue) {
  const float half = static_cast<float>(game.settings.screenWidth / 2);
  // Worked example: screenWidth 800 and zoomValue 100 give 400 / 1500, about 0.267, so 1500 world
  // units span the half-width.
  return half / (half + 11.0f * zoomValue);
}
