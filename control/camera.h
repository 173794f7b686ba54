// The camera's motion, one step per frame, without GL: the target (ahead of
// the player's ship, or dragged towards the pointer), the easing, the dead
// zone, the shake and the zoom's easing. The drawing applies the result.
#pragma once

#include "sim/game.h"

// Moves cameraX/Y, cameraShake and zoomSmoothed; draws four random numbers
// while the camera shakes.
CameraView StepCamera(Game& game);
// The frame's camera step into frameView; paused, the camera holds still
// (no easing, no shake, no random draw).
void StepFrameCamera(Game& game, bool paused);
