// The world scene: the camera, the star field, the planet, debris, shots and
// free explosion particles, in the order DrawFrame draws them.
#include "render/camera.h"

#include <cstdlib>

#include "app/clock.h"
#include "app/random.h"
#include "app/settings.h"
#include "app/window.h"
#include "control/commands.h"
#include "control/tracking.h"
#include "render/gl.h"
#include "render/hud.h"
#include "render/menus.h"
#include "render/ships.h"
#include "render/sprite.h"
#include "render/textures.h"
#include "sim/world.h"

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
    case 2: return ringTexture;
    case 3: return shockTexture;
    case 4: return sparkTexture;
    default: return flameTexture;  // kinds 0 and 1 (the simulation makes no others)
  }
}

float ZoomScale(float zoomValue) {
  const float half = static_cast<float>(screenWidth / 2);
  return half / (half + 11.0f * zoomValue);
}

void DrawFrame() {
  drawnAttachedParticleCount = 0;
  drawnPuffCount = 0;
  drawnTurretCount = 0;
  ClearFrame();
  UpdateCamera();
  DrawBackground();
  DrawPlanet();
  DrawShips();
  DrawDebris();
  DrawBlasts();
  DrawExplosions();
  DrawOverlay();
}

void ClearFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
}

namespace {

constexpr int kLeftButton = 1;  // the left button's slot in keys

void ChooseCameraTarget() {
  if (playerHasShip) {
    // Look ahead of the ship by 15 time units of its motion.
    float vx = 0, vy = 0;
    if (ValidShipIndex(playerShipIndex)) {
      vx = ships[static_cast<size_t>(playerShipIndex)]->vx;
      vy = ships[static_cast<size_t>(playerShipIndex)]->vy;
    }
    cameraTargetX = playerX + 15 * vx;
    cameraTargetY = playerY + 15 * vy;
  } else if (!pointerOverControl && !optionsMenuOpen && keys[kLeftButton]) {
    // Free camera: drag towards the pointer, still on an axis where the
    // pointer is within 25 pixels of the centre.
    cameraTargetX = static_cast<float>(mouseWorldX);
    cameraTargetY = static_cast<float>(mouseWorldY);
    if (std::abs(screenWidth / 2 - cursorX) < 25) cameraTargetX = cameraX;
    if (std::abs(screenHeight / 2 - cursorY) < 25) cameraTargetY = cameraY;
  }
}

// Two steps so that a large frame factor overshoots and is pulled back
// within the same frame.
void EaseTowards(float& value, float target, double f) {
  if (value < target) value += (target - value) * 0.2 * f;
  if (value > target) value -= (value - target) * 0.2 * f;
}

void ShakeCamera() {
  if (cameraShake < 0) cameraShake = 0;
  if (cameraShake > 0) {
    const float s = cameraShake;
    const int32_t r1 = Random();
    const int32_t r2 = Random();
    cameraX += r1 * s / 1200000 - r2 * s / 1200000;
    const int32_t r3 = Random();
    const int32_t r4 = Random();
    cameraY += r3 * s / 1200000 - r4 * s / 1200000;
    cameraShake -= 25 * frameFactor;
  }
}

// The turn of the locked camera and the zoom, shared by the world view, the
// star field (turn only) and the planet (a third of the zoom).
void LockedTurn() {
  if (cameraMode == Locked) glRotatef(-playerHeading, 0, 0, 1);
}

void ZoomStep(float zoomValue) {
  const float s = ZoomScale(zoomValue);
  glScalef(s, s, 1);
}

}  // namespace

void UpdateCamera() {
  ChooseCameraTarget();
  EaseTowards(cameraX, cameraTargetX, frameFactor);
  EaseTowards(cameraY, cameraTargetY, frameFactor);
  LockedTurn();
  ZoomStep(zoomSmoothed);
  glTranslatef(-cameraX, -cameraY, 0);
  ShakeCamera();
  zoomSmoothed += (zoom - zoomSmoothed) * 0.4 * frameFactor;
}

void DrawBackground() {
  if (backgroundDetail == 4) return;  // Off: the world on black
  glPushMatrix();
  glLoadIdentity();
  LockedTurn();
  glScalef(1, 1, 0);

  glActiveTextureARBPtr(GL_TEXTURE0_ARB);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, starfieldTexture);
  if (backgroundDetail < 3) {
    glActiveTextureARBPtr(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, nebulaTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
  }
  if (backgroundDetail < 2) {
    glActiveTextureARBPtr(GL_TEXTURE2_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, spaceLayerTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    glActiveTextureARBPtr(GL_TEXTURE3_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, spaceLayer2Texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
  }

  // A square of side 2S so that it still covers the screen when the locked
  // view turns it; the layers scroll through their coordinates at different
  // speeds, which gives the parallax.
  const float S = static_cast<float>(screenWidth / 2 + 128);
  const float cx = cameraX, cy = cameraY;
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
  glColor3f(1, 1, 1);
  glBegin(GL_QUADS);
  for (const Corner& c : corners) {
    for (int unit = 0; unit < 4; ++unit) {
      const Layer& l = layers[unit];
      glMultiTexCoord2fARBPtr(GL_TEXTURE0_ARB + unit, l.s0 + c.ds * l.d, l.t0 + c.dt * l.d);
    }
    glVertex2f(c.x, c.y);
  }
  glEnd();

  for (int unit = 3; unit >= 0; --unit) {
    glActiveTextureARBPtr(GL_TEXTURE0_ARB + unit);
    glDisable(GL_TEXTURE_2D);
  }
  glPopMatrix();
  glEnable(GL_TEXTURE_2D);
}

void DrawPlanet() {
  float P = 400;
  if (planetDetail == 2) P = 300;
  if (planetDetail == 3) P = 150;
  glPushMatrix();
  glLoadIdentity();
  LockedTurn();
  ZoomStep(zoomSmoothed / 3);
  glTranslatef(-cameraX, -cameraY, 0);
  // Half parallax: the planet moves at half the camera's speed.
  glTranslatef(cameraX / 2, cameraY / 2, 0);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, planetTexture);
  glColor4f(1, 1, 1, 1);
  DrawSprite(0, 0, 0, P, P);
  glPopMatrix();
}

void DrawDebris() {
  for (Debris* d : debris) {
    // Solid until the last second of its life, then fading out.
    const float a = static_cast<float>(d->lifetime - (gameTime - d->birthTime));
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, d->texture);
    glColor4f(a, a, a, a);
    // One cell of a 4 x 4 sheet.
    const float s0 = d->frameA * 0.25f;
    const float t0 = d->frameB * 0.25f;
    const float w = d->width, h = d->height;
    glPushMatrix();
    glTranslatef(d->x, d->y, 0);
    glRotatef(d->rotation, 0, 0, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2f(-w, h);
    glTexCoord2f(s0 + 0.25f, t0);
    glVertex2f(w, h);
    glTexCoord2f(s0 + 0.25f, t0 + 0.25f);
    glVertex2f(w, -h);
    glTexCoord2f(s0, t0 + 0.25f);
    glVertex2f(-w, -h);
    glEnd();
    glPopMatrix();
  }
}

void DrawBlasts() {
  for (Blast* blast : blasts) {
    const WeaponDesign* W = FindWeaponDesign(blast->designIndex);
    if (!W) continue;
    const float w = static_cast<float>(static_cast<int32_t>(W->halfWidth));
    const float h = static_cast<float>(static_cast<int32_t>(W->halfHeight));
    float b = 1;
    if (W->blastKind == 0) {
      // Full brightness until about range / 1.85, then dimming to 0.15 at
      // the full range. At the muzzle the quotient is unbounded: full.
      const float flown = Distance2D(blast->x, blast->y, blast->startX, blast->startY);
      if (flown > 0) b = W->range / flown - 0.85f;
    }
    glBindTexture(GL_TEXTURE_2D, W->texture);
    glColor3f(b, b, b);
    // Layers turn at 1, -2, 6, -24, ... times the heading.
    double m = -1;
    for (int32_t i = 0; i < W->spriteLayers; ++i) {
      m = m * -1 * (i + 1);
      glBlendFunc(GL_ONE, GL_ONE);
      DrawSprite(blast->x, blast->y, static_cast<float>(m * blast->heading), w, h);
    }
  }
}

void DrawExplosions() {
  glBlendFunc(GL_ONE, GL_ONE);
  for (Explosion* e : explosions) {
    // Fades towards black, which additive blending makes invisible.
    const float a = e->age / e->lifetime;
    glBindTexture(GL_TEXTURE_2D, ParticleTexture(e->kind));
    glColor3f(e->red - a, e->green - a, e->blue - a);
    DrawSprite(e->x, e->y, e->direction + e->spin, e->size, e->size);
  }
}
