#include "render/sprite.h"

#include "core/settings.h"
#include "render/gl.h"
#include "render/textures.h"

void DrawSprite(float x, float y, float angle, float w, float h) {
  glPushMatrix();
  glTranslatef(x, y, 0);
  glRotatef(angle, 0, 0, 1);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(-w, h);
  glTexCoord2f(1, 0);
  glVertex2f(w, h);
  glTexCoord2f(1, 1);
  glVertex2f(w, -h);
  glTexCoord2f(0, 1);
  glVertex2f(-w, -h);
  glEnd();
  glPopMatrix();
}

TextureId ParticleTexture(int32_t kind) {
  switch (kind) {
    case RingParticle: return ringTexture;
    case ShockParticle: return shockTexture;
    case SparkParticle: return sparkTexture;
    default: return flameTexture;  // flames and impact flames
  }
}

float ZoomScale(float zoomValue) {
  const float half = static_cast<float>(screenWidth / 2);
  return half / (half + 11.0f * zoomValue);
}
