#include "core/mission.h"

#include <algorithm>
#include <cctype>

MissionScript mission;
float scenarioClock = 0;
bool briefingTriggered = false;
bool briefingShown = false;
std::vector<uint8_t> waveSent;
bool missionWon = false;
int32_t crateCount = kCrateCount;
int32_t protectedDesign = kCrateDesign;
int32_t cratesToSurvive = kCratesToSurvive;

void ResetMissionState() {
  scenarioClock = 0;
  briefingTriggered = briefingShown = false;
  waveSent.assign(mission.timeline.size(), 0);
  missionWon = false;
  crateCount = kCrateCount;
  protectedDesign = kCrateDesign;
  cratesToSurvive = kCratesToSurvive;
}

void ClearMission() {
  mission = MissionScript{};
  ResetMissionState();
}

void UseMission(const MissionScript& script, bool played) {
  mission = script;
  ResetMissionState();
  if (!played) return;
  protectedDesign = script.protectedDesign;
  cratesToSurvive = script.mustSurvive;
  crateCount = 0;
  for (const MissionGroup& g : script.start)
    if (g.design >= 0 && g.design == script.protectedDesign) crateCount += g.count;
}

bool GoodMissionName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}
