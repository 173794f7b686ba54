#include "core/settings.h"

#include <cstring>
#include <fstream>
#include <string>

bool fullscreen = true;
int32_t screenWidth = 1024;
int32_t screenHeight = 768;
bool bumpMaps = true;
bool debugOverlay = false;
bool scenarioMode = false;
bool soundsEnabled = false;
bool vsync = true;
int32_t maxFps = 0;

void ResetSettings() {
  fullscreen = true;
  screenWidth = 1024;
  screenHeight = 768;
  bumpMaps = true;
  debugOverlay = false;
  scenarioMode = false;
  soundsEnabled = false;
  vsync = true;
  maxFps = 0;
  ResetBindings();
}

SettingsValues KeepSettings() {
  return {fullscreen,   bumpMaps,    debugOverlay, scenarioMode, soundsEnabled,
          vsync,        screenWidth, screenHeight, maxFps, keyBindings};
}

void RestoreSettings(const SettingsValues& kept) {
  fullscreen = kept.fullscreen;
  bumpMaps = kept.bumpMaps;
  debugOverlay = kept.debugOverlay;
  scenarioMode = kept.scenarioMode;
  soundsEnabled = kept.soundsEnabled;
  vsync = kept.vsync;
  screenWidth = kept.screenWidth;
  screenHeight = kept.screenHeight;
  maxFps = kept.maxFps;
  keyBindings = kept.keys;
}

namespace {

// The current word; longer words are cut to fit (no key is that long).
char settingsWord[160];

void ReadWord(std::istream& in) {
  std::string word;
  in >> word;
  std::strncpy(settingsWord, word.c_str(), sizeof settingsWord - 1);
  settingsWord[sizeof settingsWord - 1] = '\0';
}

// A flag accepts only 0 or 1; anything else fails the stream and the field
// keeps its earlier value.
void ReadFlag(std::istream& in, bool& field) {
  int32_t value = 0;
  if (!(in >> value)) return;
  if (value != 0 && value != 1) {
    in.setstate(std::ios::failbit);
    return;
  }
  field = value == 1;
}

// A count of 0 or more; a negative one fails the stream like a bad flag.
void ReadCount(std::istream& in, int32_t& field) {
  int32_t value = 0;
  if (!(in >> value)) return;
  if (value < 0) {
    in.setstate(std::ios::failbit);
    return;
  }
  field = value;
}

void ReadSize(std::istream& in, int32_t& field) {
  int32_t value = 0;
  if (in >> value) field = value;
}

}  // namespace

void ReadSettings() { ReadSettingsFrom("IronVeil.ini"); }

void ReadSettingsFrom(const char* path) {
  std::ifstream in(path);
  ReadSettingsFrom(in);
}

void ReadSettingsFrom(std::istream& in) {
  std::string commentScratch;
  for (;;) {
    ReadWord(in);
    if (!in) break;
    if (settingsWord[0] == '/' && settingsWord[1] == '/') std::getline(in, commentScratch);
    if (std::strcmp(settingsWord, "Fullscreen") == 0) {
      ReadFlag(in, fullscreen);
    } else if (std::strcmp(settingsWord, "Screenwidth") == 0) {
      ReadSize(in, screenWidth);
    } else if (std::strcmp(settingsWord, "Screenheight") == 0) {
      ReadSize(in, screenHeight);
    } else if (std::strcmp(settingsWord, "Bumpmaps") == 0) {
      ReadFlag(in, bumpMaps);
    } else if (std::strcmp(settingsWord, "Debug") == 0) {
      ReadFlag(in, debugOverlay);
    } else if (std::strcmp(settingsWord, "Scenario") == 0) {
      ReadFlag(in, scenarioMode);
    } else if (std::strcmp(settingsWord, "Sounds") == 0) {
      ReadFlag(in, soundsEnabled);
    } else if (std::strcmp(settingsWord, "Vsync") == 0) {
      ReadFlag(in, vsync);
    } else if (std::strcmp(settingsWord, "MaxFps") == 0) {
      ReadCount(in, maxFps);
    } else if (const int action = ActionFromSetting(settingsWord); action >= 0) {
      // "KeyForward W": an unknown key name keeps the action's key.
      ReadWord(in);
      if (in) BindKey(action, settingsWord);
    }
  }
}
