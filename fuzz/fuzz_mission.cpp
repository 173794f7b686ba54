// Feeds arbitrary bytes to the mission reader, and plays what it accepts
// through the mission engine's whole timeline (with no designs, so no ship
// is made, but every draw and condition runs).
#include <cstdint>
#include <string>
#include <vector>

#include "control/scenario.h"
#include "core/clock.h"
#include "core/mission.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/mission_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MissionScript script;
  std::vector<MissionProblem> problems;
  ParseMission(std::string(reinterpret_cast<const char*>(data), size), &script, &problems);
  ResolveMissionDesigns({"Lancer", "Bastion", "Crate", "Razor", "Warden", "Maw"}, &script,
                        &problems);
  if (!problems.empty()) return 0;
  Game game;
  game.settings.scenarioMode = true;
  SeedRandom(game.random, 1);
  UseMission(game.mission, game.missionState, script, true);
  for (double t = 1; t < 40000; t *= 1.5) {
    game.clock.gameTime = t;
    RunScenario(game);
    game.missionState.briefingShown = false;
    (void)GameOutcome(game);
  }
  return 0;
}
