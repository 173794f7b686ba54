// The camera's motion, one step per frame, without GL: the target (ahead of
// the player's ship, or dragged towards the pointer), the easing, the dead
// zone, the shake and the zoom's easing. Each player has their own camera;
// the drawing applies the result.
#pragma once

#include "sim/game.h"

// Moves the player's cameraX/Y, cameraShake and zoomSmoothed; draws four
// random numbers while the camera shakes.
CameraView StepCamera(Game& game, Player& player);
// The frame's camera step into frameView for every player still in the game,
// in player order (so the shakes draw in the same order on every machine);
// paused, the cameras hold still (no easing, no shake, no random draw).
void StepFrameCamera(Game& game, bool paused);
