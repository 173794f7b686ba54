/*
 * Runs the scenario controller frame by frame, against the shipped defence mission and against
 * small mission scripts parsed from text. ScenarioTest loads and resolves the mission, installs it
 * with UseMission and creates the player's ship as ship 0. Each simulated frame sets the game
 * clock to an absolute time and calls RunScenario. The briefing opens a little after the first
 * frame and is closed by clearing briefingShown; wave times then count from that close.
 * ScenarioVictory adds helpers that send every wave or strip a team, and MissionGoals checks the
 * survive, reach and destroy goals and the time limit, all on the shared game reset before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/reset.h"
#include "control/scenario.h"
#include "core/clock.h"
#include "core/mission.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/designs.h"
#include "data/mission_file.h"
#include "sim/world.h"
#include "tests/unit/world_builders.h"
#include "tests/test_game.h"

namespace {

class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    game.settings.scenarioMode = true;
    // Four designs with the same mass and hull, so every index the four names resolve to exists.
    // The order of the name list decides the indices, which is why crates later show design 2 and
    // wingmen design 0.
    for (int i = 0; i < 4; ++i) AddShipDesign({.mass = 10, .hull = 100});
    // The shipped defence mission, its designs named as the shipped catalogue names them.
    MissionScript script;
    std::vector<MissionProblem> problems;
    // An ASSERT in SetUp returns from SetUp and fails the test, so an unreadable mission file
    // never reaches UseMission.
    ASSERT_TRUE(ReadMissionFile(IV_SOURCE_DIR "/content/missions/defence.ivm", "defence", &script,
                                &problems));
    ResolveMissionDesigns({"Lancer", "Bastion", "Crate", "Razor"}, &script, &problems);
    ASSERT_TRUE(problems.empty());
    UseMission(game.mission, game.missionState, script, true);
    // Created before the first RunScenario, so the player keeps index 0 and the mission's start
    // ships follow it from index 1.
    CreateShip(game, 0, 0, 2000, 2000);  // the player's ship
  }
  void TearDown() override { ResetGameState(game); }

  // Sets the clock instead of advancing it, so a test can jump many seconds in one call; each call
  // runs exactly one scenario frame.
  void FrameAt(double t) {
    game.clock.gameTime = t;
    RunScenario(game);
  }
  int CountTeam(int team) const {
    int n = 0;
    // The bool adds 0 or 1. Every ship in the list counts, wrecks included.
    for (const Ship* s : game.world.ships) n += s->team == team;
    return n;
  }
  // Opens the briefing at 2 s and closes it at closeAt.
  void PassBriefing(double closeAt) {
    // The frame at 1 s is the first one and spawns the start ships. By 3.5 s more than 2 s have
    // passed since it, so the briefing is open.
    FrameAt(1.0);
    FrameAt(3.5);
    ASSERT_TRUE(game.missionState.briefingShown);
    // The first frame at closeAt runs with the briefing still open. The second, after the close,
    // is the one that sees it closed, so later wave times count from closeAt.
    FrameAt(closeAt);
    game.missionState.briefingShown = false;  // the close button
    FrameAt(closeAt);
  }
};

TEST_F(ScenarioTest, FirstFrameCreatesCratesThenWingmenAfterThePlayer) {
  FrameAt(1.0);
  // The player, the eight crates and two wingmen: 1 + 8 + 2 = 11.
  ASSERT_EQ(game.world.ships.size(), 11u);
  const std::pair<float, float> crates[] = {{-100, -200}, {100, -200}, {-100, -400},
                                            {100, -400},  {-100, -600}, {100, -600},
                                            {-100, -800}, {100, -800}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(game.world.ships[1 + i]->designIndex, 2);
    EXPECT_EQ(game.world.ships[1 + i]->team, 0);
    EXPECT_EQ(game.world.ships[1 + i]->x, crates[i].first);
    EXPECT_EQ(game.world.ships[1 + i]->y, crates[i].second);
  }
  EXPECT_EQ(game.world.ships[9]->designIndex, 0);
  EXPECT_EQ(game.world.ships[9]->x, 0);
  EXPECT_EQ(game.world.ships[10]->designIndex, 0);
  EXPECT_EQ(game.world.ships[10]->x, 100);
  EXPECT_FLOAT_EQ(game.missionState.scenarioClock, 1.0f);
  // A later frame adds nothing: the start ships come only on the first frame.
  FrameAt(1.5);
  EXPECT_EQ(game.world.ships.size(), 11u);
}

TEST_F(ScenarioTest, BriefingOpensStrictlyAfterTwoSeconds) {
  FrameAt(10.0);
  FrameAt(12.0);
  EXPECT_FALSE(game.missionState.briefingTriggered);
  FrameAt(12.01);
  EXPECT_TRUE(game.missionState.briefingTriggered);
  EXPECT_TRUE(game.missionState.briefingShown);
}

struct WaveCase {
  double afterClose;  // seconds after the briefing closed
  size_t enemies;     // team-1 ships in the list by then
  size_t friends;     // team-0 ships (player, crates, wingmen, reinforcements)
};

TEST_F(ScenarioTest, TimelineCountsFromTheClosedBriefing) {
  const double closeAt = 70.0;  // the briefing stayed open a minute
  PassBriefing(closeAt);
  // Each wave is checked just before and just after its time. Enemies go 4, then 12 (4 + 8), then
  // 24, then 60 at 235 s. Friends go from 11 to 20 when nine reinforcements arrive at 210 s.
  const WaveCase timeline[] = {
      {49.9, 0, 11},  {50.1, 4, 11},  {94.9, 4, 11},   {95.1, 12, 11},
      {150.1, 24, 11}, {210.1, 24, 20}, {234.9, 24, 20}, {235.1, 60, 20},
      {400.0, 60, 20},
  };
  for (const WaveCase& c : timeline) {
    FrameAt(closeAt + c.afterClose);
    EXPECT_EQ(static_cast<size_t>(CountTeam(1)), c.enemies) << c.afterClose;
    EXPECT_EQ(static_cast<size_t>(CountTeam(0)), c.friends) << c.afterClose;
  }
  // There are five waves in all, the reinforcement wave among them, and each is marked sent once
  // the timeline has passed it.
  EXPECT_EQ(game.missionState.waveSent, std::vector<uint8_t>(5, 1));
}

TEST_F(ScenarioTest, TimelineHoldsWhileTheBriefingIsOpen) {
  FrameAt(1.0);
  FrameAt(3.5);
  // With the briefing never closed, no wave is sent even at 500 s, though scenarioClock still
  // follows the game clock.
  FrameAt(500.0);
  EXPECT_EQ(CountTeam(1), 0);
  EXPECT_FLOAT_EQ(game.missionState.scenarioClock, 500.0f);
}

TEST_F(ScenarioTest, WaveAt150UsesTwoDrawsInOrder) {
  PassBriefing(10.0);
  // The 50 s and 95 s waves are out of the way, so the seed set next feeds the 150 s wave alone.
  FrameAt(10.0 + 100);  // waves 50 and 95
  const size_t before = game.world.ships.size();
  SeedRandom(game.random, 1);  // draws 41 then 18467
  FrameAt(10.0 + 150.5);
  // Each draw mod 5000, plus 1000, negated: 41 -> -1041, 18467 -> -4467.
  const float a = -1041;
  const float b = -4467;
  // Twelve ships in three groups: six at (a, b), two at the mirrored point (-a, -b), and four at
  // (-b, -b), where b serves both axes.
  ASSERT_EQ(game.world.ships.size(), before + 12);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(game.world.ships[before + i]->x, a);
    EXPECT_EQ(game.world.ships[before + i]->y, b);
  }
  for (int i = 6; i < 8; ++i) {
    EXPECT_EQ(game.world.ships[before + i]->x, -a);
    EXPECT_EQ(game.world.ships[before + i]->y, -b);
  }
  for (int i = 8; i < 12; ++i) {
    EXPECT_EQ(game.world.ships[before + i]->x, -b);
    EXPECT_EQ(game.world.ships[before + i]->y, -b);
  }
}

class ScenarioVictory : public ScenarioTest {
 protected:
  void SendEverything() {
    PassBriefing(10.0);
    // 300 s after the close is past the last wave at 235 s.
    FrameAt(10.0 + 300);
    ASSERT_TRUE(game.missionState.waveSent.back());
  }
  void RemoveTeam(int team) {
    // A removal leaves i where it is, so the ship that now sits at i is checked too.
    for (size_t i = 0; i < game.world.ships.size();) {
      if (game.world.ships[i]->team == team) {
        RemoveShip(game, static_cast<int32_t>(i));
      } else {
        ++i;
      }
    }
  }
};

TEST_F(ScenarioVictory, OnlyAfterTheFinalWave) {
  PassBriefing(10.0);
  // Only the 50 s wave has gone at 60 s, so clearing every enemy is not yet a win.
  FrameAt(10.0 + 60);
  RemoveTeam(1);
  FrameAt(10.0 + 61);
  EXPECT_FALSE(game.missionState.missionWon);
}

TEST_F(ScenarioVictory, WaitsForEveryEnemyIncludingWrecks) {
  SendEverything();
  RemoveTeam(1);
  // A team-1 ship marked Destroyed but still in the list holds off victory until RemoveShip takes
  // it out.
  CreateShip(game, 3, 1, 0, 0);
  game.world.ships.back()->state = Destroyed;  // a wreck still awaiting removal
  FrameAt(10.0 + 301);
  EXPECT_FALSE(game.missionState.missionWon);
  RemoveShip(game, static_cast<int32_t>(game.world.ships.size() - 1));
  FrameAt(10.0 + 302);
  EXPECT_TRUE(game.missionState.missionWon);
}

TEST_F(ScenarioVictory, NeedsFourCrates) {
  SendEverything();
  RemoveTeam(1);
  // With every wave sent and no enemy left, three crates fall short and four are enough.
  game.missionState.crateCount = 3;
  FrameAt(10.0 + 301);
  EXPECT_FALSE(game.missionState.missionWon);
  game.missionState.crateCount = 4;
  FrameAt(10.0 + 302);
  EXPECT_TRUE(game.missionState.missionWon);
}

}  // namespace

namespace {

// The other goals and the time limit, on a small script of their own.
class MissionGoals : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    game.settings.scenarioMode = true;
    for (int i = 0; i < 4; ++i) AddShipDesign({.mass = 10, .hull = 100});
    // The player's ship is set by hand, since no mission file places it here.
    CreateShip(game, 0, 0, 0, 0);  // the player's ship
    game.players[0].playerShipIndex = 0;
    game.players[0].playerHasShip = true;
  }
  void TearDown() override { ResetGameState(game); }

  // The script protects one Crate, starts with two crates and sends three Razors at 10 s, with the
  // given goal lines in between. The frames at 1 s and 4 s open the briefing, and the frame after
  // the close at 4 s makes At count from there.
  void Play(const std::string& goalLines) {
    const std::string text = "[Mission]\nprotect Crate 1\n" + goalLines +
                             "\n[Start]\nships 2 Crate 0 0 -100\n[Briefing]\nheading Go.\n"
                             "[Wave]\nat 10\nships 3 Razor 1 -2000 0\n";
    MissionScript script;
    std::vector<MissionProblem> problems;
    ParseMission(text, &script, &problems);
    ResolveMissionDesigns({"Lancer", "Bastion", "Crate", "Razor"}, &script, &problems);
    // The streamed problems[0].text is evaluated only when the assertion fails, that is only when
    // problems is not empty.
    ASSERT_TRUE(problems.empty()) << problems[0].text;
    UseMission(game.mission, game.missionState, script, true);
    game.clock.gameTime = 1;
    RunScenario(game);
    game.clock.gameTime = 4;
    RunScenario(game);
    ASSERT_TRUE(game.missionState.briefingShown);
    game.missionState.briefingShown = false;  // closed at 4 s
    RunScenario(game);
  }
  // sinceClose counts from the close at 4 s of game time.
  void At(double sinceClose) {
    game.clock.gameTime = 4 + sinceClose;
    RunScenario(game);
  }
};

TEST_F(MissionGoals, SurviveIsWonWhenTheTimePasses) {
  Play("goal survive 60");
  // 59.9 s falls short of 60. 60.1 passes it, and GameOutcome then reports Victory.
  At(59.9);
  EXPECT_FALSE(game.missionState.missionWon);
  At(60.1);
  EXPECT_TRUE(game.missionState.missionWon);
  EXPECT_EQ(GameOutcome(game), Victory);
}

TEST_F(MissionGoals, TooFewProtectedShipsLoseAndNeverWin) {
  Play("goal survive 60");
  EXPECT_EQ(game.missionState.crateCount, 2);  // counted from [Start]
  // Zero crates is fewer than the one the script protects. The mission is lost, and at 61 s, past
  // the survive time, it is still not won.
  game.missionState.crateCount = 0;            // both crates' wrecks gone
  At(61);
  EXPECT_FALSE(game.missionState.missionWon);
  EXPECT_EQ(GameOutcome(game), Failure);
}

TEST_F(MissionGoals, ReachIsWonInsideTheRadiusOnly) {
  Play("goal reach 1000 0 50");
  // The goal point is (1000, 0) with radius 50. At x 949 the ship is 51 away and outside; at 951
  // it is 49 away and inside.
  game.world.ships[0]->x = 949;
  At(1);
  EXPECT_FALSE(game.missionState.missionWon);
  game.world.ships[0]->x = 951;
  At(2);
  EXPECT_TRUE(game.missionState.missionWon);
}

TEST_F(MissionGoals, TheLimitLosesAnUnmetGoal) {
  Play("goal destroy\nlimit 100");
  // At 99 s neither outcome is set. At 100.5 s the limit has passed with the goal unmet, so the
  // result is Failure.
  At(99);
  EXPECT_EQ(GameOutcome(game), Undecided);
  At(100.5);
  EXPECT_EQ(GameOutcome(game), Failure);
  // Walking backwards keeps every index not yet visited valid as ships are removed behind it.
  for (size_t i = game.world.ships.size(); i-- > 0;)
    if (game.world.ships[i]->team == 1) RemoveShip(game, static_cast<int32_t>(i));
  At(101);
  EXPECT_FALSE(game.missionState.missionWon);  // too late
  EXPECT_EQ(GameOutcome(game), Failure);
}

TEST_F(MissionGoals, AGoalMetBeforeTheLimitStands) {
  Play("goal survive 50\nlimit 100");
  // Survive 50 is met at 50.5 s, and passing the 100 s limit later does not undo it.
  At(50.5);
  EXPECT_TRUE(game.missionState.missionWon);
  At(150);
  EXPECT_EQ(GameOutcome(game), Victory);
}

}  // namespace
