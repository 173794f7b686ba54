// The world view on the GL matrix stack: the camera's step applied as the
// locked turn, the zoom and the camera's position.
#pragma once

// Steps the camera (see control/camera.h) and sets up the modelview matrix
// for the world passes.
void UpdateCamera();
// The turn of the locked camera (none when the camera is free).
void ApplyLockedTurn();
// The zoom as a uniform scale about the screen centre.
void ApplyZoom(float zoomValue);
