#include "render/world_view.h"

#include "control/camera.h"
#include "core/options.h"
#include "core/player.h"
#include "render/gl.h"
#include "render/gl_calls.h"
#include "render/sprite.h"

void ApplyLockedTurn() {
  if (cameraMode == Locked) GlRotatef(-playerHeading, 0, 0, 1);
}

void ApplyZoom(float zoomValue) {
  const float s = ZoomScale(zoomValue);
  GlScalef(s, s, 1);
}

void ApplyWorldView(const CameraView& view) {
  ApplyLockedTurn();
  ApplyZoom(view.zoom);
  GlTranslatef(-view.x, -view.y, 0);
}
