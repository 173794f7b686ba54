// Settings read once from "IronVeil.ini".
#pragma once
#include <cstdint>

extern bool fullscreen;
extern int32_t screenWidth;
extern int32_t screenHeight;
extern bool bumpMaps;
extern bool debugOverlay;
extern bool scenarioMode;
extern bool soundsEnabled;

// Reads "IronVeil.ini" from the working directory.
void ReadSettings();
// The same rules on any file (tests, fuzzing).
void ReadSettingsFrom(const char* path);

void ResetSettings();
