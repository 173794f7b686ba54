// The camera's motion, one step per frame, without GL: the target (ahead of
// the player's ship, or dragged towards the pointer), the easing, the dead
// zone, the shake and the zoom's easing. The drawing applies the result.
#pragma once

// Where the world is seen from this frame: the eased position before the
// shake, and the zoom before this frame's easing.
struct CameraView {
  float x = 0, y = 0;
  float zoom = 0;
};

// The view the frame is drawn from: the last step's result, held while the
// game is paused.
extern CameraView frameView;

// Moves cameraX/Y, cameraShake and zoomSmoothed; draws four random numbers
// while the camera shakes.
CameraView StepCamera();
// The frame's camera step into frameView; paused, the camera holds still
// (no easing, no shake, no random draw).
void StepFrameCamera(bool paused);
void ResetFrameView();
