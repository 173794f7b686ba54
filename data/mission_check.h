// The checker's look at the mission files: every missions/*.ivm of a game
// folder read as the game reads it, its designs looked up in that folder's
// Data/Ships.ivd.
#pragma once
#include <string>
#include <vector>

struct MissionFileProblem {
  std::string file;  // "missions/defence.ivm"
  int line = 0;
  std::string message;
};

// The problems of every mission file in FOLDER/missions, file by file (in
// name order) and line by line; `fileCount` gets the number of files read.
std::vector<MissionFileProblem> CheckMissionFiles(const std::string& folder, size_t* fileCount);

// The ship designs' names in FOLDER/Data/Ships.ivd (none when it cannot be read).
std::vector<std::string> FolderShipDesignNames(const std::string& folder);

// The ship designs' names in a Ships.ivd text, in catalogue order: the fourth
// value of each [Ship] record, as the game reads it.
std::vector<std::string> ShipDesignNames(const std::string& shipsText);
