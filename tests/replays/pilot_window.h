// What the game's window and GL hand to a recording, for a pilot that flies
// the game in-process with no window: the client size and the pointer's
// world point through the matrices the last frame was drawn with. A recording keeps these
// values and playback feeds them back, so they must be the ones a real run
// would have produced, not merely consistent ones.
#pragma once

#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "control/camera.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/options.h"
#include "core/player.h"
#include "core/settings.h"
#include "data/image_bmp.h"
#include "data/image_tga.h"
#include "render/pointer.h"
#include "render/sprite.h"
#include "render/textures.h"
#include "tests/test_game.h"

namespace pilot {

// A column-major 4 x 4 matrix of floats, multiplied as Mesa multiplies the
// GL's matrices (in float, term by term, no fused multiply-add).
struct GlMatrix {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  void Multiply(const float b[16]) {
    float p[16];
    for (int i = 0; i < 4; ++i) {
      const float a0 = m[i], a1 = m[4 + i], a2 = m[8 + i], a3 = m[12 + i];
      for (int j = 0; j < 4; ++j) {
        volatile float t = a0 * b[j * 4];  // kept apart: the GL does not fuse them either
        t = t + a1 * b[j * 4 + 1];
        t = t + a2 * b[j * 4 + 2];
        t = t + a3 * b[j * 4 + 3];
        p[j * 4 + i] = t;
      }
    }
    for (int k = 0; k < 16; ++k) m[k] = p[k];
  }
  // glRotatef about z: no change at all for an angle of 0.
  void RotateZ(float angle) {
    if (angle == 0) return;
    const float s = sinf(static_cast<float>(angle * M_PI / 180.0));
    const float c = cosf(static_cast<float>(angle * M_PI / 180.0));
    const float r[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Multiply(r);
  }
  void Scale(float x, float y, float z) {
    for (int k = 0; k < 4; ++k) {
      m[k] *= x;
      m[4 + k] *= y;
      m[8 + k] *= z;
    }
  }
  void Translate(float x, float y, float z) {
    for (int k = 0; k < 4; ++k) {
      volatile float t = m[k] * x;
      t = t + m[4 + k] * y;
      t = t + m[8 + k] * z;
      m[12 + k] = t + m[12 + k];
    }
  }
  // glOrtho, whose values the GL keeps as floats.
  void Ortho(float l, float r, float b, float t, float n, float f) {
    const float o[16] = {2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -2.0f / (f - n), 0,
                         -(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
    Multiply(o);
  }
};

// The window as the recorder sees it, with the game's GL state stood in for.
struct Window {
  int clientWidth = 0, clientHeight = 0;
  GlMatrix modelview;   // identity until the first frame is drawn
  GlMatrix projection;  // ResizeView's

  // At start-up: a window of the configured size (windowed) and its view.
  void Open() {
    clientWidth = game.settings.screenWidth;
    clientHeight = game.settings.screenHeight;
    modelview = GlMatrix{};
    projection = GlMatrix{};
    const int32_t halfW = game.settings.screenWidth / 2, halfH = game.settings.screenHeight / 2;
    projection.Ortho(static_cast<float>(-halfW), static_cast<float>(halfW), static_cast<float>(-halfH),
                     static_cast<float>(halfH), 1.0f, 0.0f);
  }

  // Where DrawFrame would run: it leaves the world view on the modelview
  // stack (every later pass pushes and pops), and the next frame's pointer
  // is unprojected through it.
  void Drawn() {
    modelview = GlMatrix{};
    if (game.options.cameraMode == Locked) modelview.RotateZ(-game.players[0].playerHeading);
    const float s = ZoomScale(game, game.players[0].frameView.zoom);
    modelview.Scale(s, s, 1);
    modelview.Translate(-game.players[0].frameView.x, -game.players[0].frameView.y, 0);
  }

  void WorldPoint(int32_t viewWidth, int32_t viewHeight, double viewX, double viewY,
                  double* worldX, double* worldY) const {
    double mv[16], pr[16];
    for (int k = 0; k < 16; ++k) {
      mv[k] = modelview.m[k];
      pr[k] = projection.m[k];
    }
    UnprojectViewPoint(mv, pr, viewWidth, viewHeight, viewX, viewY, worldX, worldY);
  }
};

}  // namespace pilot
