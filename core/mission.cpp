/*
 * Builds a mission's running state from its script: one unsent flag per timeline entry and, when
 * the mission is played, the protected design with counts from its start groups.
 */
#include "core/mission.h"

#include <algorithm>
#include <cctype>

MissionState StartMissionState(const MissionScript& script) {
  MissionState state;
  state.waveSent.assign(script.timeline.size(), 0);
  return state;
}

void UseMission(MissionScript& mission, MissionState& state, const MissionScript& script,
                bool played) {
  mission = script;
  state = StartMissionState(mission);
  if (!played) return;
  state.protectedDesign = script.protectedDesign;
  state.cratesToSurvive = script.mustSurvive;
  state.crateCount = 0;
  // Only groups whose design resolved in the catalogue count, so a script protecting nothing (-1)
  // starts with 0.
  for (const MissionGroup& g : script.start)
    if (g.design >= 0 && g.design == script.protectedDesign) state.crateCount += g.count;
}

bool GoodMissionName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}
