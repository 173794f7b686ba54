#include "control/scenario.h"

#include "core/clock.h"
#include "core/mission.h"
#include "core/player.h"
#include "core/settings.h"
#include "core/random.h"
#include "data/designs.h"
#include "sim/world.h"

namespace {

bool Elapsed(float seconds) {
  return gameTime - static_cast<double>(scenarioClock) > seconds;
}

float At(const MissionCoord& c, float a, float b) {
  switch (c.kind) {
    case MissionCoord::DrawA: return a;
    case MissionCoord::MinusA: return -a;
    case MissionCoord::DrawB: return b;
    case MissionCoord::MinusB: return -b;
    case MissionCoord::Fixed: break;
  }
  return c.value;
}

// A group whose design the catalogue lacks is never created.
void CreateGroup(const MissionGroup& g, float a, float b) {
  if (!FindShipDesign(g.design)) return;
  const float x = At(g.x, a, b);
  const float y = At(g.y, a, b);
  for (int i = 0; i < g.count; ++i) CreateShip(g.design, g.team, x, y);
}

void SendWave(const MissionWave& wave) {
  float a = 0, b = 0;
  if (wave.draws) {
    // Two draws, A first, each into its own value.
    const int32_t span = wave.drawMax - wave.drawMin;
    const int32_t ra = Random();
    a = static_cast<float>(-(ra % span + wave.drawMin));
    const int32_t rb = Random();
    b = static_cast<float>(-(rb % span + wave.drawMin));
  }
  for (const MissionGroup& g : wave.groups) CreateGroup(g, a, b);
}

bool LastWaveSent() { return !waveSent.empty() && waveSent.back() != 0; }

// The limit passed before the mission was won: derived from the clock, which
// stands still from the briefing's close.
bool TimeRanOut() {
  return mission.timeLimit > 0 && briefingTriggered && !briefingShown && !missionWon &&
         Elapsed(mission.timeLimit);
}

}  // namespace

void RunScenario() {
  if (scenarioClock == 0) {
    scenarioClock = static_cast<float>(gameTime);
    for (const MissionGroup& g : mission.start) CreateGroup(g, 0, 0);
  }

  if (!briefingTriggered && Elapsed(mission.briefingAfter)) {
    briefingTriggered = true;
    briefingShown = true;
    scenarioClock = static_cast<float>(gameTime);
  }

  // The timeline counts from the frame in which the briefing is closed.
  if (briefingShown) scenarioClock = static_cast<float>(gameTime);

  for (size_t i = 0; i < mission.timeline.size() && i < waveSent.size(); ++i) {
    if (!waveSent[i] && Elapsed(mission.timeline[i].time)) {
      waveSent[i] = 1;
      SendWave(mission.timeline[i]);
    }
  }

  if (TimeRanOut() || crateCount < cratesToSurvive) return;
  switch (mission.goal) {
    case MissionGoal::Destroy:
      if (LastWaveSent()) {
        bool enemyLeft = false;
        for (const Ship* s : ships) {
          if (s->team == 1) enemyLeft = true;
        }
        if (!enemyLeft) missionWon = true;
      }
      break;
    case MissionGoal::Survive:
      if (briefingTriggered && !briefingShown && Elapsed(mission.goalTime)) missionWon = true;
      break;
    case MissionGoal::Reach:
      if (briefingTriggered && !briefingShown && playerHasShip && playerShipIndex >= 0 &&
          static_cast<size_t>(playerShipIndex) < ships.size()) {
        const Ship& p = *ships[static_cast<size_t>(playerShipIndex)];
        const float dx = p.x - mission.reachX;
        const float dy = p.y - mission.reachY;
        if (dx * dx + dy * dy <= mission.reachRadius * mission.reachRadius) missionWon = true;
      }
      break;
  }
}

bool FailureShown() {
  return (scenarioMode && (!playerHasShip || TimeRanOut())) || crateCount < cratesToSurvive;
}

bool SuccessShown() { return scenarioMode && playerHasShip && missionWon; }

Outcome GameOutcome() {
  if (FailureShown()) return Failure;
  if (SuccessShown()) return Victory;
  return Undecided;
}
