#include "render/camera.h"
#include "render/menus.h"
#include "render/ships.h"

float cameraX = 0, cameraY = 0;
float cameraTargetX = 0, cameraTargetY = 0;
float zoomSmoothed = 0;
float cameraShake = 0;

int32_t drawnPuffCount = 0;
int32_t drawnTurretCount = 0;
int32_t drawnAttachedParticleCount = 0;

int32_t cameraMode = Free;
int32_t backgroundDetail = 1;
int32_t planetDetail = 1;
int32_t particleLevel = 1;
bool optionsMenuOpen = false;
bool pointerOverControl = false;
int32_t spawnTeam = 0;
int32_t spawnDesign = 0;

void ResetCameraState() {
  cameraX = cameraY = 0;
  cameraTargetX = cameraTargetY = 0;
  zoomSmoothed = 0;
  cameraShake = 0;
  drawnPuffCount = drawnTurretCount = drawnAttachedParticleCount = 0;
}

void ResetMenuState() {
  cameraMode = Free;
  backgroundDetail = 1;
  planetDetail = 1;
  particleLevel = 1;
  optionsMenuOpen = false;
  pointerOverControl = false;
  spawnTeam = 0;
  spawnDesign = 0;
}
