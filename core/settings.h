// Settings read once from "IronVeil.ini".
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/bindings.h"

extern bool fullscreen;
extern int32_t screenWidth;   // the view's size in pixels, whatever the window's
extern int32_t screenHeight;
extern bool bumpMaps;
extern bool debugOverlay;
extern bool scenarioMode;     // the scripted mission instead of free play
extern bool soundsEnabled;
// Swap in step with the display: 1 asks the driver for it, 0 asks it not
// to, and absent from the file the driver's own default stands.
constexpr int32_t kVsyncDriverDefault = -1;
extern int32_t vsync;
// Frames a second at most; 0: no cap.
extern int32_t maxFps;
// The mission Scenario 1 plays: missions/NAME.ivm, or the file given on the
// command line (then missionName is that file's name without ".ivm").
extern std::string missionName;
extern std::string missionFile;

// Reads "IronVeil.ini" from the working directory.
void ReadSettings();
// The same rules on any file (tests, fuzzing).
void ReadSettingsFrom(const char* path);
// The same reading from any stream (the fuzzer reads from memory).
void ReadSettingsFrom(std::istream& in);

void ResetSettings();

// Every setting at once, to keep them across a full reset (a new game).
struct SettingsValues {
  bool fullscreen, bumpMaps, debugOverlay, scenarioMode, soundsEnabled;
  int32_t vsync, screenWidth, screenHeight, maxFps;
  KeyBindings keys;
  std::string missionName, missionFile;
};
SettingsValues KeepSettings();
void RestoreSettings(const SettingsValues& kept);
