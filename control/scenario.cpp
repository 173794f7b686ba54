#include "control/scenario.h"

#include "core/clock.h"
#include "core/mission.h"
#include "core/player.h"
#include "core/settings.h"
#include "core/random.h"
#include "sim/world.h"

namespace {

constexpr int32_t kFighter = 0;
constexpr int32_t kHeavy = 1;
constexpr int32_t kEnemy = 3;

void CreateShips(int count, int32_t design, int32_t team, float x, float y) {
  for (int i = 0; i < count; ++i) CreateShip(design, team, x, y);
}

struct Spot {
  float x, y;
  int count;
};

// Where the final wave comes from, in order.
const Spot kFinalWave[] = {
    {-1000, 6000, 1},  {-1000, 5000, 1},  {-1000, 4500, 1},  {-3000, 3200, 1},
    {-3000, 2000, 1},  {-4000, 800, 1},   {-5000, 600, 1},   {-6000, 500, 1},
    {-6000, 400, 1},   {-6000, 300, 1},   {-6000, 200, 1},   {-6000, 100, 1},
    {-6000, -100, 1},  {-6000, -200, 1},  {-6000, -400, 1},  {-6000, -500, 1},
    {-6000, -600, 1},  {-6000, -700, 1},  {-6000, -800, 1},  {-6000, -900, 1},
    {-5000, -1000, 1}, {-4000, -2000, 1}, {-3000, -3000, 1}, {-2000, -4000, 1},
    {0, -6000, 5},     {-6000, -1000, 5}, {2400, 200, 2},
};

bool Elapsed(float seconds) {
  return gameTime - static_cast<double>(scenarioClock) > seconds;
}

}  // namespace

void RunScenario() {
  if (scenarioClock == 0) {
    scenarioClock = static_cast<float>(gameTime);
    const float crates[kCrateCount][2] = {{-100, -200}, {100, -200}, {-100, -400}, {100, -400},
                                {-100, -600}, {100, -600}, {-100, -800}, {100, -800}};
    for (const auto& c : crates) CreateShip(kCrateDesign, 0, c[0], c[1]);
    CreateShip(kFighter, 0, 0, 0);
    CreateShip(kFighter, 0, 100, 0);
  }

  if (!briefingTriggered && Elapsed(2.0f)) {
    briefingTriggered = true;
    briefingShown = true;
    scenarioClock = static_cast<float>(gameTime);
  }

  // The timeline counts from the frame in which the briefing is closed.
  if (briefingShown) scenarioClock = static_cast<float>(gameTime);

  if (!wave50Sent && Elapsed(50)) {
    wave50Sent = true;
    CreateShips(4, kEnemy, 1, -2400, 200);
  }
  if (!wave95Sent && Elapsed(95)) {
    wave95Sent = true;
    CreateShips(6, kEnemy, 1, -2400, 2500);
    CreateShips(2, kEnemy, 1, -2400, 200);
  }
  if (!wave150Sent && Elapsed(150)) {
    wave150Sent = true;
    const int32_t ra = Random();
    const float a = static_cast<float>(-(ra % 5000 + 1000));
    const int32_t rb = Random();
    const float b = static_cast<float>(-(rb % 5000 + 1000));
    CreateShips(6, kEnemy, 1, a, b);
    CreateShips(2, kEnemy, 1, -a, -b);
    CreateShips(4, kEnemy, 1, -b, -b);
  }
  if (!reinforcementsSent && Elapsed(210)) {
    reinforcementsSent = true;
    CreateShips(4, kFighter, 0, 3000, 0);
    CreateShips(4, kHeavy, 0, 3000, 0);
    CreateShips(1, kFighter, 0, 3000, 0);
  }
  if (!finalWaveSent && Elapsed(235)) {
    finalWaveSent = true;
    for (const Spot& s : kFinalWave) CreateShips(s.count, kEnemy, 1, s.x, s.y);
  }

  if (finalWaveSent) {
    bool enemyLeft = false;
    for (const Ship* s : ships) {
      if (s->team == 1) enemyLeft = true;
    }
    if (!enemyLeft && crateCount >= kCratesToSurvive) missionWon = true;
  }
}

bool FailureShown() { return (scenarioMode && !playerHasShip) || crateCount < kCratesToSurvive; }

bool SuccessShown() { return scenarioMode && playerHasShip && missionWon; }

Outcome GameOutcome() {
  if (FailureShown()) return Failure;
  if (SuccessShown()) return Victory;
  return Undecided;
}
