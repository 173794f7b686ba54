// Settings read once from "IronVeil.ini".
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/bindings.h"
#include "core/mission.h"

// Swap in step with the display: 1 asks the driver for it, 0 asks it not
// to, and absent from the file the driver's own default stands.
constexpr int32_t kVsyncDriverDefault = -1;

struct Settings {
  bool fullscreen = true;
  int32_t screenWidth = 1024;  // the view's size in pixels, whatever the window's
  int32_t screenHeight = 768;
  bool bumpMaps = true;
  bool debugOverlay = false;
  bool scenarioMode = false;   // the scripted mission instead of free play
  bool soundsEnabled = false;
  int32_t vsync = kVsyncDriverDefault;
  // Frames a second at most; 0: no cap.
  int32_t maxFps = 0;
  KeyBindings keyBindings = DefaultKeyBindings();
  // The mission Scenario 1 plays: missions/NAME.ivm, or the file given on the
  // command line (then missionName is that file's name without ".ivm").
  std::string missionName = kDefaultMission;
  std::string missionFile;
};

// Reads "IronVeil.ini" from the working directory over what `settings` holds.
void ReadSettings(Settings& settings);
// The same rules on any file (tests, fuzzing).
void ReadSettingsFrom(Settings& settings, const char* path);
// The same reading from any stream (the fuzzer reads from memory).
void ReadSettingsFrom(Settings& settings, std::istream& in);
