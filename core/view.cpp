/*
 * Defines the camera, zoom, shake and pointer-ring globals; ResetViewState returns each to 0, the
 * value it starts with.
 */
#include "core/view.h"

float cameraX = 0, cameraY = 0;
float cameraTargetX = 0, cameraTargetY = 0;
float zoom = 0;
float zoomSmoothed = 0;
float cameraShake = 0;
float cursorRingAngleA = 0, cursorRingAngleB = 0;

void ResetViewState() {
  cameraX = cameraY = 0;
  cameraTargetX = cameraTargetY = 0;
  zoom = 0;
  zoomSmoothed = 0;
  cameraShake = 0;
  cursorRingAngleA = cursorRingAngleB = 0;
}
