// What the player sees of the world: the camera, its target, the zoom, the
// shake and the pointer's turning rings. (The view's size in pixels is a
// setting.)
#pragma once
#include <cstdint>

extern float cameraX, cameraY;
extern float cameraTargetX, cameraTargetY;
// The zoom the wheel asks for (0..64) and the one shown, easing towards it.
extern float zoom;
extern float zoomSmoothed;
extern float cameraShake;
extern float cursorRingAngleA, cursorRingAngleB;

void ResetViewState();
