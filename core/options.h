// The options menu's choices and the menu state. (Bump mapping and the debug
// overlay are settings.)
#pragma once
#include <cstdint>

enum CameraModeValue : int32_t { Free = 0, Locked = 1 };

extern int32_t cameraMode;
// 1 High, 2 Medium, 3 Low, 4 Off.
extern int32_t backgroundDetail;
// 1 High, 2 Medium, 3 Low.
extern int32_t planetDetail;
// 1 High, 2 Medium, 4 Low, 0 Off.
extern int32_t particleLevel;
// Divisor of particle counts: particleLevel, or 5 when that is 0.
extern int32_t particleDivisor;
extern bool optionsMenuOpen;

void ResetOptionsState();
