/*
 * Runs the scripted mission each frame: on the first call it stamps the clock and creates the
 * start groups, then raises the briefing, sends each timeline wave once its time has passed, and
 * decides whether the goal is won. scenarioClock is the base of every Elapsed test and is
 * re-stamped while the briefing shows, so waves, goal times and the limit count from the frame the
 * briefing closes. FailureShown, SuccessShown and GameOutcome only read the resulting state.
 */
#include "control/scenario.h"

#include "core/clock.h"
#include "core/mission.h"
#include "core/player.h"
#include "core/settings.h"
#include "core/random.h"
#include "data/designs.h"
#include "sim/players.h"
#include "sim/world.h"

namespace {

bool Elapsed(const Game& game, float seconds) {
  // Strictly greater: with gameTime 130 and the clock at 100, Elapsed(30) is false and
  // Elapsed(29.5) is true.
  return game.clock.gameTime - static_cast<double>(game.missionState.scenarioClock) > seconds;
}

float At(const MissionCoord& c, float a, float b) {
  // The coordinate kind picks the wave's first or second draw, either negated or not, or the fixed
  // value.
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
void CreateGroup(Game& game, const MissionGroup& g, float a, float b) {
  if (!FindShipDesign(game.catalogue, g.design)) return;
  const float x = At(g.x, a, b);
  const float y = At(g.y, a, b);
  for (int i = 0; i < g.count; ++i) CreateShip(game, g.design, g.team, x, y);
}

void SendWave(Game& game, const MissionWave& wave) {
  float a = 0, b = 0;
  if (wave.draws) {
    // Two draws, A first, each into its own value.
    const int32_t span = wave.drawMax - wave.drawMin;
    const int32_t ra = Random(game.random);
    // With drawMin 200, drawMax 600 and a draw of 1234: span 400, 1234 % 400 = 34, plus 200, so a
    // = -234.
    a = static_cast<float>(-(ra % span + wave.drawMin));
    const int32_t rb = Random(game.random);
    b = static_cast<float>(-(rb % span + wave.drawMin));
  }
  // Every group of the wave shares the same a and b; a wave without draws uses 0 for both.
  for (const MissionGroup& g : wave.groups) CreateGroup(game, g, a, b);
}

bool LastWaveSent(const Game& game) {
  // False for an empty timeline, so a Destroy goal without waves is never won.
  return !game.missionState.waveSent.empty() && game.missionState.waveSent.back() != 0;
}

// The limit passed before the mission was won: derived from the clock, which
// stands still from the briefing's close.
bool TimeRanOut(const Game& game) {
  return game.mission.timeLimit > 0 && game.missionState.briefingTriggered &&
         !game.missionState.briefingShown && !game.missionState.missionWon &&
         Elapsed(game, game.mission.timeLimit);
}

// Some player's ship is within the radius of the point to reach.
bool AnyShipReached(const Game& game) {
  for (const Player& player : game.players) {
    if (!Playing(player) || !player.playerHasShip ||
        !ValidShipIndex(game.world.ships, player.playerShipIndex))
      continue;
    const Ship& p = *game.world.ships[static_cast<size_t>(player.playerShipIndex)];
    const float dx = p.x - game.mission.reachX;
    const float dy = p.y - game.mission.reachY;
    if (dx * dx + dy * dy <= game.mission.reachRadius * game.mission.reachRadius) return true;
  }
  return false;
}

}  // namespace

void RunScenario(Game& game) {
  // A clock of 0 marks the mission as not started; it is stamped and the start groups created only
  // then.
  if (game.missionState.scenarioClock == 0) {
    game.missionState.scenarioClock = static_cast<float>(game.clock.gameTime);
    for (const MissionGroup& g : game.mission.start) CreateGroup(game, g, 0, 0);
  }

  if (!game.missionState.briefingTriggered && Elapsed(game, game.mission.briefingAfter)) {
    game.missionState.briefingTriggered = true;
    game.missionState.briefingShown = true;
    game.missionState.scenarioClock = static_cast<float>(game.clock.gameTime);
  }

  // The timeline counts from the frame in which the briefing is closed.
  if (game.missionState.briefingShown)
    game.missionState.scenarioClock = static_cast<float>(game.clock.gameTime);

  // Bounded by both sizes: timeline entries beyond waveSent's length are never sent, and each sent
  // wave is marked before it spawns so it fires once.
  for (size_t i = 0; i < game.mission.timeline.size() && i < game.missionState.waveSent.size();
       ++i) {
    if (!game.missionState.waveSent[i] && Elapsed(game, game.mission.timeline[i].time)) {
      game.missionState.waveSent[i] = 1;
      SendWave(game, game.mission.timeline[i]);
    }
  }

  // While time has run out or crates are short, no goal is tested; missionWon is never cleared
  // here, so a won mission stays won.
  if (TimeRanOut(game) || game.missionState.crateCount < game.missionState.cratesToSurvive) return;
  switch (game.mission.goal) {
    case MissionGoal::Destroy:
      if (LastWaveSent(game)) {
        bool enemyLeft = false;
        for (const Ship* s : game.world.ships) {
          // Any ship on team 1 counts as an enemy left.
          if (s->team == 1) enemyLeft = true;
        }
        if (!enemyLeft) game.missionState.missionWon = true;
      }
      break;
    case MissionGoal::Survive:
      if (game.missionState.briefingTriggered && !game.missionState.briefingShown &&
          Elapsed(game, game.mission.goalTime))
        game.missionState.missionWon = true;
      break;
    case MissionGoal::Reach:
      if (game.missionState.briefingTriggered && !game.missionState.briefingShown &&
          AnyShipReached(game))
        game.missionState.missionWon = true;
      break;
  }
}

bool FailureShown(const Game& game) {
  // The crate test stands outside the scenario-mode check, so it can show failure in free play
  // too.
  return (game.settings.scenarioMode && (NoPlayerHasShip(game) || TimeRanOut(game))) ||
         game.missionState.crateCount < game.missionState.cratesToSurvive;
}

bool SuccessShown(const Game& game) {
  return game.settings.scenarioMode && !NoPlayerHasShip(game) && game.missionState.missionWon;
}

Outcome GameOutcome(const Game& game) {
  // Failure is checked first, so it wins when both end texts show.
  if (FailureShown(game)) return Failure;
  if (SuccessShown(game)) return Victory;
  return Undecided;
}
