// The options menu's choices and the menu state. (Bump mapping and the debug
// overlay are settings.)
#pragma once
#include <cstdint>

enum CameraModeValue : int32_t { Free = 0, Locked = 1 };

struct Options {
  int32_t cameraMode = Free;
  // 1 High, 2 Medium, 3 Low, 4 Off.
  int32_t backgroundDetail = 1;
  // 1 High, 2 Medium, 3 Low.
  int32_t planetDetail = 1;
  // 1 High, 2 Medium, 4 Low, 0 Off.
  int32_t particleLevel = 1;
  // Divisor of particle counts: particleLevel, or 5 when that is 0.
  int32_t particleDivisor = 1;
  bool optionsMenuOpen = false;
};
