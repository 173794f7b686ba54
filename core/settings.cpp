#include "core/settings.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "core/mission.h"

namespace {

// The current word; longer words are cut to fit (no key is that long).
char settingsWord[160];
// A word read ahead by one of the newer keys and not taken as its value: it
// is read next, as if that key were not there.
std::string pendingWord;
bool wordPending = false;

void ReadWord(std::istream& in) {
  std::string word;
  if (wordPending) {
    word = pendingWord;
    wordPending = false;
  } else {
    in >> word;
  }
  std::strncpy(settingsWord, word.c_str(), sizeof settingsWord - 1);
  settingsWord[sizeof settingsWord - 1] = '\0';
}

// The seven original keys' values: a flag accepts only 0 or 1; anything
// else fails the stream and the reading stops there.
void ReadFlag(std::istream& in, bool& field) {
  int32_t value = 0;
  if (!(in >> value)) return;
  if (value != 0 && value != 1) {
    in.setstate(std::ios::failbit);
    return;
  }
  field = value == 1;
}

void ReadSize(std::istream& in, int32_t& field) {
  int32_t value = 0;
  if (in >> value) field = value;
}

// The newer keys take the next word only when it is a valid value for
// them; otherwise the key is ignored and the word is read as the next one,
// so every original key reads as it did before these words existed.
bool TakeValue(std::istream& in, const std::function<bool(const std::string&)>& accept) {
  std::string word;
  if (!(in >> word)) return false;
  if (accept(word)) return true;
  pendingWord = word;
  wordPending = true;
  return false;
}

// A whole word of decimal digits, at most `limit`.
bool WholeNumber(const std::string& word, int64_t limit, int32_t* value) {
  if (word.empty() || word.size() > 10) return false;
  int64_t n = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n > limit) return false;
  *value = static_cast<int32_t>(n);
  return true;
}

}  // namespace

void ReadSettings(Settings& settings) { ReadSettingsFrom(settings, "IronVeil.ini"); }

void ReadSettingsFrom(Settings& settings, const char* path) {
  std::ifstream in(path);
  ReadSettingsFrom(settings, in);
}

void ReadSettingsFrom(Settings& settings, std::istream& in) {
  std::string commentScratch;
  wordPending = false;
  for (;;) {
    ReadWord(in);
    if (!in) break;
    if (settingsWord[0] == '/' && settingsWord[1] == '/') std::getline(in, commentScratch);
    if (std::strcmp(settingsWord, "Fullscreen") == 0) {
      ReadFlag(in, settings.fullscreen);
    } else if (std::strcmp(settingsWord, "Screenwidth") == 0) {
      ReadSize(in, settings.screenWidth);
    } else if (std::strcmp(settingsWord, "Screenheight") == 0) {
      ReadSize(in, settings.screenHeight);
    } else if (std::strcmp(settingsWord, "Bumpmaps") == 0) {
      ReadFlag(in, settings.bumpMaps);
    } else if (std::strcmp(settingsWord, "Debug") == 0) {
      ReadFlag(in, settings.debugOverlay);
    } else if (std::strcmp(settingsWord, "Scenario") == 0) {
      ReadFlag(in, settings.scenarioMode);
    } else if (std::strcmp(settingsWord, "Sounds") == 0) {
      ReadFlag(in, settings.soundsEnabled);
    } else if (std::strcmp(settingsWord, "Vsync") == 0) {
      TakeValue(in, [&settings](const std::string& w) {
        int32_t v = 0;
        if (!WholeNumber(w, 1, &v)) return false;
        settings.vsync = v;
        return true;
      });
    } else if (std::strcmp(settingsWord, "MaxFps") == 0) {
      TakeValue(in, [&settings](const std::string& w) {
        return WholeNumber(w, INT32_MAX, &settings.maxFps);
      });
    } else if (std::strcmp(settingsWord, "Mission") == 0) {
      // A name only: the file is always missions/NAME.ivm.
      TakeValue(in, [&settings](const std::string& w) {
        if (!GoodMissionName(w)) return false;
        settings.missionName = w;
        return true;
      });
    } else if (const int action = ActionFromSetting(settingsWord); action >= 0) {
      // "KeyForward W": a word that names no key is not taken.
      TakeValue(in, [&settings, action](const std::string& w) {
        if (KeyFromName(w) == 0) return false;
        BindKey(settings.keyBindings, action, w);
        return true;
      });
    }
  }
}
