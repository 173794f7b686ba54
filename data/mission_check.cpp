#include "data/mission_check.h"

#include <algorithm>
#include <sstream>

#include "core/files.h"
#include "data/mission_file.h"

std::vector<std::string> ShipDesignNames(const std::string& shipsText) {
  std::vector<std::string> names;
  std::istringstream in(shipsText);
  std::string word;
  int valuesToName = -1;  // label and value words left before the name
  while (in >> word) {
    // A word starting with "//" comments out the rest of its line, which getline discards.
    if (word.rfind("//", 0) == 0) {
      std::getline(in, word);
      continue;
    }
    if (word.front() == '[') {
      // After "[Ship]" seven words are skipped and the eighth, the value of text1, is taken as the
      // ship's name. Any other header stops the count.
      valuesToName = word == "[Ship]" ? 7 : -1;  // labels and values of the first three fields
      continue;
    }
    if (valuesToName > 0) {
      --valuesToName;
    } else if (valuesToName == 0) {
      names.push_back(word);
      valuesToName = -1;
    }
  }
  return names;
}

std::vector<std::string> FolderShipDesignNames(const std::string& folder) {
  std::vector<uint8_t> ships;
  ReadWholeFile(folder + "/Data/Ships.ivd", &ships);
  return ShipDesignNames(std::string(ships.begin(), ships.end()));
}

std::vector<MissionFileProblem> CheckMissionFiles(const std::string& folder, size_t* fileCount) {
  std::vector<MissionFileProblem> found;
  const std::vector<std::string> designs = FolderShipDesignNames(folder);
  const std::vector<std::string> names = ListMissions(folder);
  *fileCount = names.size();
  for (const std::string& name : names) {
    const std::string file = MissionFilePath(name);
    MissionScript script;
    std::vector<MissionProblem> problems;
    ReadMissionFile(folder + "/" + file, name, &script, &problems);
    ResolveMissionDesigns(designs, &script, &problems);
    if (!script.protectedName.empty() && script.protectedDesign < 0)
      problems.push_back({0, "\"protect\" names no ship design: " + script.protectedName});
    if (!script.next.empty() && std::find(names.begin(), names.end(), script.next) == names.end())
      problems.push_back({0, "the next mission, " + script.next + ", is not in " +
                                 std::string(kMissionFolder) + "/"});
    // The sort is stable and by line, so line-0 problems come first and problems on the same line
    // keep the order in which they were found.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const MissionProblem& a, const MissionProblem& b) { return a.line < b.line; });
    for (const MissionProblem& p : problems) found.push_back({file, p.line, p.text});
  }
  return found;
}
