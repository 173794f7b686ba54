// The shipped missions and the campaign they make: every file reads clean
// against the shipped designs, the campaign's `next` lines lead through all
// of its missions once, and each campaign mission played by the real game's
// frame is lost the way its briefing warns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "control/scenario.h"
#include "core/bindings.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/settings.h"
#include "data/mission_check.h"
#include "data/mission_file.h"
#include "sim/world.h"
#include "tests/unit/content_formats.h"
#include "tests/unit/scripted_hooks.h"
#include "tests/unit/test_support.h"
#include "tests/test_game.h"

namespace {

// The campaign starts here; the defence of the outpost stands alone.
constexpr const char* kFirstCampaignMission = "holdout";
constexpr const char* kStandAlone[] = {"defence"};

MissionScript Read(const std::string& name) {
  MissionScript script;
  std::vector<MissionProblem> problems;
  EXPECT_TRUE(ReadMissionFile(content_test::GameDir() + "/" + MissionFilePath(name), name,
                              &script, &problems))
      << name;
  return script;
}

TEST(ShippedMissions, EveryFileReadsWithoutProblemsAgainstTheShippedDesigns) {
  size_t files = 0;
  const std::vector<MissionFileProblem> problems =
      CheckMissionFiles(content_test::GameDir(), &files);
  for (const MissionFileProblem& p : problems)
    ADD_FAILURE() << p.file << ":" << p.line << ": " << p.message;
  const std::vector<std::string> names = ListMissions(content_test::GameDir());
  EXPECT_EQ(files, names.size());
  EXPECT_GE(names.size(), 4u);  // the defence and a campaign of three at least
}

TEST(ShippedMissions, TheCampaignLeadsThroughEachOfItsMissionsOnceAndEnds) {
  const std::vector<std::string> chain =
      MissionChain(content_test::GameDir(), kFirstCampaignMission);
  // Every shipped mission but the stand-alone ones is in the campaign.
  std::set<std::string> campaign;
  for (const std::string& name : ListMissions(content_test::GameDir()))
    if (std::find(std::begin(kStandAlone), std::end(kStandAlone), name) == std::end(kStandAlone))
      campaign.insert(name);
  EXPECT_EQ(std::set<std::string>(chain.begin(), chain.end()), campaign);
  EXPECT_EQ(chain.size(), campaign.size()) << "a mission twice in the chain";
  ASSERT_GE(chain.size(), 3u);
  EXPECT_EQ(chain.front(), kFirstCampaignMission);
  for (size_t i = 0; i < chain.size(); ++i) {
    const MissionScript s = Read(chain[i]);
    EXPECT_FALSE(s.title.empty()) << chain[i] << " has no title";
    // The chain stops at a name it has seen: only an empty `next` ends it.
    EXPECT_EQ(s.next, i + 1 < chain.size() ? chain[i + 1] : "") << chain[i];
  }
  for (const char* name : kStandAlone) EXPECT_TRUE(Read(name).next.empty()) << name;
}

// ---------------------------------------------------------------------------
// Losing each campaign mission in the real game: the frame the game runs,
// the mission read from the game folder, the briefing closed as its button
// closes it, and a player's keys held for what the player does.

constexpr double kStep = 0.05;  // 20 frames a second

// Turns the player's ship towards `heading` by its turn keys, the shorter way
// round (a left turn raises the heading), and holds thrust.
void SteerFor(const Ship& p, float heading) {
  float diff = heading - p.heading;
  while (diff > 180) diff -= 360;
  while (diff < -180) diff += 360;
  game.players[0].keys[KeyFor(game.settings.keyBindings, Action::Left)] = diff > 3;
  game.players[0].keys[KeyFor(game.settings.keyBindings, Action::Right)] = diff < -3;
  game.players[0].keys[KeyFor(game.settings.keyBindings, Action::Forward)] = 1;
}

// Hanging this close by one frigate keeps it on screen, where alone of all
// the frigates it can be hit, while the raiders go for it as often as for us.
constexpr float kShadowDistance = 180;

// What the player does each frame after the briefing.
enum class Hands {
  Idle,          // no key at all
  AwayFromGoal,  // flies the other way from the point to reach
  ShadowWarden,  // keeps by the first frigate, never firing
};

void Play(Hands hands) {
  std::fill(std::begin(game.players[0].keys), std::end(game.players[0].keys), 0);
  if (!game.players[0].playerHasShip ||
      !ValidShipIndex(game.world.ships, game.players[0].playerShipIndex))
    return;
  const Ship& p = *game.world.ships[game.players[0].playerShipIndex];
  switch (hands) {
    case Hands::Idle:
      break;
    case Hands::AwayFromGoal:
      SteerFor(p, HeadingTo(p.x, game.mission.reachX, p.y, game.mission.reachY));
      break;
    case Hands::ShadowWarden:
      for (const Ship* s : game.world.ships) {
        if (s->designIndex != game.missionState.protectedDesign || s->state == Destroyed) continue;
        if (Distance2D(p.x, p.y, s->x, s->y) > kShadowDistance)
          SteerFor(p, HeadingTo(s->x, p.x, s->y, p.y));
        break;
      }
      break;
  }
}

// How a mission was lost.
enum class Loss { PlayerShip, ProtectedShips, TimeLimit };

struct LossCase {
  const char* name;
  const char* mission;
  Hands hands;
  Loss loss;
};

void PrintTo(const LossCase& c, std::ostream* out) { *out << c.name; }

class CampaignLossTest : public ::testing::TestWithParam<LossCase> {
 protected:
  void TearDown() override { ResetGameState(game); }
  ScopedChdir inGame_{IV_TEST_BUILD_DIR "/game"};
};

TEST_P(CampaignLossTest, EndsInFailureForItsReason) {
  const LossCase& c = GetParam();
  ResetGameState(game);
  scripted::InstallHooks();
  scripted::clock = 0;
  game.settings.scenarioMode = true;
  game.settings.missionName = c.mission;
  NewGame(game, 1);
  ASSERT_TRUE(game.mission.loaded && game.mission.name == c.mission);

  double closed = -1, closest = 1e30;
  // Well past any of the campaign's ends: a mission still undecided fails.
  for (int n = 0; n < static_cast<int>(600 / kStep) && GameOutcome(game) == Undecided; ++n) {
    if (closed >= 0) Play(c.hands);
    scripted::clock += kStep;
    StepFrame(game);
    if (game.missionState.briefingShown) {
      game.missionState.briefingShown = false;  // what the briefing's close button does
      closed = game.clock.gameTime;
    }
    if (game.players[0].playerHasShip &&
        ValidShipIndex(game.world.ships, game.players[0].playerShipIndex)) {
      const Ship& p = *game.world.ships[game.players[0].playerShipIndex];
      closest = std::min(closest, static_cast<double>(Distance2D(p.x, p.y, game.mission.reachX,
                                                                 game.mission.reachY)));
    }
  }
  ASSERT_GE(closed, 0) << "the briefing never opened";
  ASSERT_EQ(GameOutcome(game), Failure) << "after " << game.clock.gameTime - closed << " s";
  EXPECT_FALSE(game.missionState.missionWon);
  const double played = game.clock.gameTime - closed;
  switch (c.loss) {
    case Loss::PlayerShip:
      EXPECT_FALSE(game.players[0].playerHasShip);
      EXPECT_GE(game.missionState.crateCount, game.missionState.cratesToSurvive);
      if (game.mission.goal == MissionGoal::Survive) EXPECT_LT(played, game.mission.goalTime);
      break;
    case Loss::ProtectedShips:
      EXPECT_TRUE(game.players[0].playerHasShip);
      EXPECT_LT(game.missionState.crateCount, game.missionState.cratesToSurvive);
      break;
    case Loss::TimeLimit:
      EXPECT_TRUE(game.players[0].playerHasShip);
      EXPECT_GE(played, game.mission.timeLimit);
      EXPECT_LT(played, game.mission.timeLimit + 1);  // failed as the limit passed, not later
      EXPECT_GT(closest, game.mission.reachRadius);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Campaign, CampaignLossTest,
    ::testing::Values(
        LossCase{"HoldoutIdleLosesTheShip", "holdout", Hands::Idle, Loss::PlayerShip},
        LossCase{"BreakoutTheWrongWayRunsOutOfTime", "breakout", Hands::AwayFromGoal,
                 Loss::TimeLimit},
        LossCase{"SiegeIdleLosesTheShip", "siege", Hands::Idle, Loss::PlayerShip},
        LossCase{"SiegeBesideAFrigateLosesIt", "siege", Hands::ShadowWarden,
                 Loss::ProtectedShips}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

}  // namespace
