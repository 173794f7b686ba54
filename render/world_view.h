// The world view on the GL matrix stack: the locked turn, the zoom and the
// camera's position of the frame drawn (control/camera.h moves the camera).
#pragma once
#include "render/renderer.h"
#include "sim/game.h"

struct CameraView;

// Sets up the modelview matrix for the world passes from the view the
// frame's camera step left in frameView.
void ApplyWorldView(const Game& game, Renderer& renderer, const CameraView& view);
// The turn of the locked camera (none when the camera is free).
void ApplyLockedTurn(const Game& game, Renderer& renderer);
// The zoom as a uniform scale about the screen centre.
void ApplyZoom(const Game& game, Renderer& renderer, float zoomValue);
