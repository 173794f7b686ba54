// Which folder the game plays from, and where a user's own files go.
//  - the working directory, when it is a game folder (it holds IronVeil.ini
//    or Data/): played exactly as always, everything in it;
//  - else the game/ folder beside the program (the build tree);
//  - else the installed one, ../share/ironveil beside the program, which is
//    read-only: the user's settings are $XDG_CONFIG_HOME/ironveil/IronVeil.ini
//    (copied from the installed default on first start), and screenshots and
//    recordings go under $XDG_DATA_HOME/ironveil/.
#pragma once
#include <filesystem>
#include <string>

struct GameFolder {
  std::string path;          // absolute
  bool installed = false;
  std::string settingsFile;  // the settings to read
  std::string dataHome;      // installed: where screenshots and recordings go
};

bool IsGameFolder(const std::string& path);

// Finds the folder from the working directory `cwd`, the program's folder and
// the environment (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME). False with a
// one-line reason when there is none.
bool FindGameFolder(const std::string& cwd, const std::string& programFolder, GameFolder* out,
                    std::string* error);

// Makes the user's folders of an installed game (and the settings copy on
// first start), points screenshots there and enters the game folder. False
// with a reason when the game folder cannot be entered; a user folder that
// cannot be made is not fatal (writing there fails later with a note).
bool EnterGameFolder(const GameFolder& folder, std::string* error);

// Where a recording named on the command line goes: a relative name is taken
// from `cwd`, or, for an installed game, under the user's replay folder.
std::string RecordingPath(const std::string& name, const std::string& cwd, const GameFolder& folder);
// A replay to play: a relative name is looked up in `cwd`, then (installed)
// in the user's replay folder.
std::string ReplayPath(const std::string& name, const std::string& cwd, const GameFolder& folder);

// The part files of screenshots, recordings and saves that a kill left in the
// game's screenshot, replay and save folders (the user's data folder when
// installed, else the game folder), written before `started`; only those the
// game itself names and fills that way, never another file.
void RemoveLeftoverParts(const GameFolder& folder, std::filesystem::file_time_type started);
