/*
 * Holds the settings' storage with its starting values; ResetSettings writes the same values back,
 * so the two lists must change together.
 */
#include "app/settings.h"

bool fullscreen = true;
int32_t screenWidth = 1024;
int32_t screenHeight = 768;
bool bumpMaps = true;
bool debugOverlay = false;
bool scenarioMode = false;
bool soundsEnabled = false;

void ResetSettings() {
  fullscreen = true;
  screenWidth = 1024;
  screenHeight = 768;
  bumpMaps = true;
  debugOverlay = false;
  scenarioMode = false;
  soundsEnabled = false;
}
