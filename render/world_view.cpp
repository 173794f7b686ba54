/*
 * Builds the world passes' modelview transform: a turn by the negated player heading when the
 * camera is locked, a uniform zoom, then a shift by the negated camera position.
 */
#include "render/world_view.h"

#include "control/camera.h"
#include "core/options.h"
#include "core/player.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/sprite.h"

void ApplyLockedTurn(const Game& game, Renderer& renderer) {
  const Player& player = game.players[0];
  if (game.options.cameraMode == Locked) GlRotatef(renderer.gl, -player.playerHeading, 0, 0, 1);
}

void ApplyZoom(const Game& game, Renderer& renderer, float zoomValue) {
  const float s = ZoomScale(game, zoomValue);
  GlScalef(renderer.gl, s, s, 1);
}

void ApplyWorldView(const Game& game, Renderer& renderer, const CameraView& view) {
  ApplyLockedTurn(game, renderer);
  ApplyZoom(game, renderer, view.zoom);
  // Issued last, so it acts first on world points, moving the camera's point to the origin before
  // the zoom and turn.
  GlTranslatef(renderer.gl, -view.x, -view.y, 0);
}
