// The camera, the world passes and the options that act on them.
#pragma once
#include <cstdint>

extern float cameraX, cameraY;
extern float cameraTargetX, cameraTargetY;
extern float zoomSmoothed;
extern float cameraShake;

enum CameraModeValue : int32_t { Free = 0, Locked = 1 };

void DrawFrame();
void ClearFrame();
void UpdateCamera();
void DrawBackground();
void DrawPlanet();
void DrawDebris();
void DrawBlasts();
void DrawExplosions();

void ResetCameraState();
