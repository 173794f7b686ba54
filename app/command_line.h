// The command line, GNU style: long options, `--name VALUE` or
// `--name=VALUE`. With none given the game plays as it always has.
#pragma once
#include "sim/game.h"
#include <optional>
#include <string>

struct CommandLine {
  std::string recordPath;  // --record FILE
  std::string replayPath;  // --replay FILE
  std::string loadPath;    // --load FILE
  bool headless = false;   // --headless, with --replay
  bool check = false;      // --check [FOLDER]
  std::string checkFolder;  // empty: the game folder
  bool help = false;
  bool version = false;

  // Settings for this run only, over the settings file (never written to it).
  std::optional<bool> scenario;     // --mission / --free-play
  std::string missionName;          // --mission=NAME
  std::string missionFile;          // --mission=FILE
  std::optional<bool> fullscreen;   // --fullscreen / --windowed
  std::optional<int> width, height;  // --size WIDTHxHEIGHT
  bool debug = false;               // --debug
  std::optional<bool> sounds;       // --sounds / --no-sounds
  bool noBumpMaps = false;          // --no-bump-maps
};

// False, with a one-line reason, for an unknown option, a missing or bad
// value, an option given twice, or options that do not go together.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error);

// True when the command line changes a setting for this run.
bool ChangesSettings(const CommandLine& options);
// Puts the command line's settings over the ones read from the file.
void ApplyCommandLineSettings(Game& game, const CommandLine& options);

// The text of --help.
const char* UsageText();
// The missions of a game folder for --help: each name, title and the next
// mission of its campaign.
std::string MissionListText(const std::string& folder);
