#include "render/world_view.h"

#include "control/camera.h"
#include "core/options.h"
#include "core/player.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/sprite.h"

void ApplyLockedTurn(const Game& game) {
  const Player& player = game.players[0];
  if (game.options.cameraMode == Locked) GlRotatef(-player.playerHeading, 0, 0, 1);
}

void ApplyZoom(const Game& game, float zoomValue) {
  const float s = ZoomScale(game, zoomValue);
  GlScalef(s, s, 1);
}

void ApplyWorldView(const Game& game, const CameraView& view) {
  ApplyLockedTurn(game);
  ApplyZoom(game, view.zoom);
  GlTranslatef(-view.x, -view.y, 0);
}
