// Saved games (.ivs): the whole game value written out, so a loaded game
// continues exactly as the saved one would have. The design catalogue and
// the mission script are not stored: they are read again from the data and
// mission files, whose hashes the save keeps. docs/save-format.md describes
// the bytes and every value's range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/replay/file.h"
#include "sim/game.h"

// 2 added each player's view, start, pause latch and seat, and who paused.
constexpr uint32_t kSaveVersion = 2;
// The oldest layout still read.
constexpr uint32_t kOldestSaveVersion = 1;
// The quick save's file name.
constexpr const char* kQuickSaveName = "quicksave.ivs";

// Limits that keep a damaged file from asking for absurd amounts of memory.
constexpr size_t kSaveMaxShips = 100000;
constexpr size_t kSaveMaxEffects = 10000000;
constexpr size_t kSaveMaxSlots = 4096;
constexpr size_t kSaveMaxWaves = 1000;

enum class SaveError { None, Unreadable, NotASave, OtherVersion, CutShort, Corrupted, OtherData };

// What a save file holds before it becomes a game: the settings and the
// files it was played with, and the game value apart from the catalogue and
// the mission script.
struct SavedGame {
  uint32_t version = kSaveVersion;
  std::vector<ReplayDataFile> dataFiles;
  Game game;
};

// The game as file bytes, with the hashes of the files under `folder` it was
// played with (the data files and its mission's campaign chain); in an older
// layout when `version` asks for one (what that layout lacks is left out).
std::vector<uint8_t> EncodeSave(const Game& game, const std::vector<ReplayDataFile>& dataFiles,
                                uint32_t version = kSaveVersion);

// Reads a save from memory (of any version from the oldest still read) and
// checks every value that does not need the catalogue. A save of version 1
// gives every player the settings' view, and their start where they are. On failure *problem names the first bad field ("ship 3: the
// state is 7"), or is empty when the file's shape itself is wrong.
SaveError ParseSave(const uint8_t* data, size_t size, SavedGame* out, std::string* problem);

// The data files (and the mission chain) the save names, hashed under
// `folder` now; the names of those that differ.
std::vector<std::string> SaveDataDiffers(const SavedGame& saved, const std::string& folder);

// Makes the saved game playable: reads the catalogue and the mission from the
// working directory (the game folder) as a new game does, checks every index
// the saved state holds against them, and moves the result into *game. On a
// bad index returns Corrupted with *problem naming it; *game is untouched.
SaveError RestoreSave(SavedGame&& saved, Game* game, std::string* problem);

// ParseSave, then the data files (and mission chain) it names, hashed under
// the working directory: they must match, or OtherData with *problem listing them.
SaveError ParseSaveHere(const std::vector<uint8_t>& bytes, SavedGame* out, std::string* problem);
// The same on the file at `path`; a file that cannot be read is Unreadable.
SaveError ReadSaveFile(const std::string& path, SavedGame* out, std::string* problem);

// Writes the game to `path` whole or not at all; false with the reason.
bool WriteSaveFile(const std::string& path, const Game& game, std::string* error);

// One line for stderr or the screen: "PATH: ship 3: the state is 7", or what
// kind of failure it was.
std::string SaveErrorText(SaveError error, const std::string& path, const std::string& problem);

// The program's exit code for a save that cannot be loaded (as a replay's:
// 3 unreadable or damaged, 4 other data files).
int SaveExitCode(SaveError error);
