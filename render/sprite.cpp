#include "render/sprite.h"

#include <cmath>

#include "core/settings.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/textures.h"

namespace {

bool culling = false;
double worldToClip[16];  // projection x modelview, column-major
double stretchX = 0, stretchY = 0;

}  // namespace

void BeginViewCulling() {
  double modelview[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  bool finite = true;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * modelview[col * 4 + k];
      worldToClip[col * 4 + row] = sum;
      finite = finite && std::isfinite(sum);
    }
  }
  // The most one world unit can move a point across the screen, per axis.
  stretchX = std::hypot(worldToClip[0], worldToClip[4]);
  stretchY = std::hypot(worldToClip[1], worldToClip[5]);
  // Only a flat, affine view (the game's orthographic one) is culled.
  culling = finite && worldToClip[3] == 0 && worldToClip[7] == 0 && worldToClip[15] == 1;
}

void EndViewCulling() { culling = false; }

bool OutsideView(float x, float y, float reach) {
  if (!culling) return false;
  const double cx = worldToClip[0] * x + worldToClip[4] * y + worldToClip[12];
  const double cy = worldToClip[1] * x + worldToClip[5] * y + worldToClip[13];
  // Generous slack: a quad that might graze the edge is drawn.
  const double r = std::fabs(static_cast<double>(reach)) * 1.01 + 1.0;
  return std::fabs(cx) > 1.05 + r * stretchX || std::fabs(cy) > 1.05 + r * stretchY;
}

QuadEdges CentredEdges(float w, float h) { return {-w, w, h, -h}; }

std::array<QuadCorner, 4> QuadCorners(const QuadEdges& edges, const TextureWindow& window) {
  return {{{edges.left, edges.top, window.sLeft, window.tTop},
           {edges.right, edges.top, window.sRight, window.tTop},
           {edges.right, edges.bottom, window.sRight, window.tBottom},
           {edges.left, edges.bottom, window.sLeft, window.tBottom}}};
}

void DrawQuad(const QuadEdges& edges, const TextureWindow& window) {
  GlBegin(GL_QUADS);
  for (const QuadCorner& c : QuadCorners(edges, window)) {
    GlTexCoord2f(c.s, c.t);
    GlVertex2f(c.x, c.y);
  }
  GlEnd();
}

void DrawSprite(float x, float y, float angle, float w, float h, const TextureWindow& window) {
  if (OutsideView(x, y, std::hypot(w, h))) return;
  GlPushMatrix();
  GlTranslatef(x, y, 0);
  GlRotatef(angle, 0, 0, 1);
  DrawQuad(CentredEdges(w, h), window);
  GlPopMatrix();
}

TextureId ParticleTexture(int32_t kind) {
  switch (kind) {
    case RingParticle: return ringTexture;
    case ShockParticle: return shockTexture;
    case SparkParticle: return sparkTexture;
    default: return flameTexture;  // flames and impact flames
  }
}

void DrawParticle(const Explosion& e) {
  // Nothing at all for a particle out of view: the next sprite sets its own
  // texture and colour.
  if (OutsideView(e.x, e.y, std::hypot(e.size, e.size))) return;
  const float a = e.age / e.lifetime;
  GlBindTexture(ParticleTexture(e.kind));
  GlColor3f(e.red - a, e.green - a, e.blue - a);
  DrawSprite(e.x, e.y, e.direction + e.spin, e.size, e.size);
}

float ZoomScale(const Game& game, float zoomValue) {
  const float half = static_cast<float>(game.settings.screenWidth / 2);
  return half / (half + 11.0f * zoomValue);
}
