/*
 * Global copies of the options, and ResetOptionsState restores the same defaults as the Options
 * struct.
 */
#include "core/options.h"

int32_t cameraMode = Free;
int32_t backgroundDetail = 1;
int32_t planetDetail = 1;
int32_t particleLevel = 1;
int32_t particleDivisor = 1;
bool optionsMenuOpen = false;

void ResetOptionsState() {
  cameraMode = Free;
  backgroundDetail = 1;
  planetDetail = 1;
  particleLevel = 1;
  particleDivisor = 1;
  optionsMenuOpen = false;
}
