// Mission files (missions/NAME.ivm, described in docs/mission-format.md):
// reading one into a MissionScript, with every problem at its line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/mission.h"
#include "core/settings.h"
#include "data/designs.h"

struct MissionProblem {
  int32_t line = 0;  // 0: the file as a whole
  std::string text;
};

// The folder the shipped missions live in, under the game folder.
constexpr const char* kMissionFolder = "missions";
// "missions/NAME.ivm".
std::string MissionFilePath(const std::string& name);

// Reads the text of a mission file. Design names are left unresolved (-1).
// Problems that make the file unplayable come back in `problems`; the script
// is usable only when there are none.
void ParseMission(const std::string& text, MissionScript* script,
                  std::vector<MissionProblem>* problems);
// Gives each group the index of its design among `designNames` (the ships'
// first names, in catalogue order); a name not there stays -1 and is listed
// in `problems`. Also checks what can only be known with the designs: a
// protected count larger than the ships protected.
void ResolveMissionDesigns(const std::vector<std::string>& designNames, MissionScript* script,
                           std::vector<MissionProblem>* problems);

// Reads and parses the file at `path`; `name` becomes the script's name.
// False with the problems (a missing file is one problem at line 0).
bool ReadMissionFile(const std::string& path, const std::string& name, MissionScript* script,
                     std::vector<MissionProblem>* problems);

// The missions in FOLDER/missions, by name, sorted.
std::vector<std::string> ListMissions(const std::string& folder);
// NAME and the missions that follow it through their `next` lines, as far as
// they can be read (a loop or an unreadable file ends it).
std::vector<std::string> MissionChain(const std::string& folder, const std::string& name);

// The file Scenario 1 plays: the command line's file, else
// missions/NAME.ivm for the Mission setting.
std::string GameMissionPath(const Settings& settings);
// Reads that file and makes it this game's mission, its designs found in the
// catalogue (load the designs first). Unreadable, the game has no mission
// script and the crates' defaults stand. Problems are those of the file;
// designs it names that the catalogue lacks are never created.
bool LoadGameMission(const Settings& settings, const DesignCatalogue& catalogue,
                     MissionScript& mission, MissionState& state,
                     std::vector<MissionProblem>* problems);
