// F2's restart is a fresh start: a game played for a while and then
// restarted runs, frame for frame, exactly like the same game started anew.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <iterator>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "control/scenario.h"
#include "sim/state_hash.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/settings.h"
#include "platform/messages.h"
#include "sim/world.h"
#include "tests/unit/scripted_hooks.h"
#include "tests/unit/test_support.h"
#include "tests/test_game.h"

namespace {

// The game's own frame without the drawing (which only reads); `style` varies the player's hands.
uint64_t Frame(int n, int style) {
  std::fill(std::begin(game.players[0].keys), std::end(game.players[0].keys), 0);
  game.players[0].keys[0x57] = (n % 40 < 25) ? 1 : 0;                       // W
  game.players[0].keys[style == 0 ? 0x41 : 0x44] = (n % 60 < 9) ? 1 : 0;    // A or D
  game.players[0].keys[platform::VkSpace] = (n % 5 < 2) ? 1 : 0;
  game.players[0].keys[platform::VkRButton] = (style == 1 && n % 30 == 0) ? 1 : 0;
  scripted::pointerWorldX = game.players[0].playerX + 200 * std::cos(n * 0.07);
  scripted::pointerWorldY = game.players[0].playerY + 200 * std::sin(n * 0.07);
  scripted::clock += 0.05;
  StepFrame(game);
  return StateHash(game);
}

class RestartTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(here_, sizeof here_), nullptr);
    ASSERT_EQ(chdir(IV_TEST_BUILD_DIR "/game"), 0);
  }
  void TearDown() override {
    ResetGameState(game);
    ASSERT_EQ(chdir(here_), 0);
  }
  char here_[4096];
};

TEST_P(RestartTest, MatchesAFreshStartFrameForFrame) {
  const bool mission = GetParam();
  constexpr uint32_t kSeed = 4242;

  ResetGameState(game);
  scripted::InstallHooks();
  game.settings.scenarioMode = mission;
  scripted::clock = 0;
  NewGame(game, kSeed);
  std::vector<uint64_t> fresh;
  for (int n = 0; n < 400; ++n) fresh.push_back(Frame(n, 0));

  // Another game, played differently (ships spawned, turns the other way),
  // then restarted.
  ResetGameState(game);
  scripted::InstallHooks();
  game.settings.scenarioMode = mission;
  scripted::clock = 0;
  NewGame(game, 99);
  for (int n = 0; n < 250; ++n) Frame(n, 1);
  ASSERT_GT(game.world.ships.size(), 1u);
  RestartGame(game, kSeed);
  EXPECT_EQ(game.settings.scenarioMode, mission);  // the same mode
  scripted::InstallHooks();            // as the program's own hooks would be
  scripted::clock = 0;
  for (int n = 0; n < 400; ++n) {
    ASSERT_EQ(Frame(n, 0), fresh[static_cast<size_t>(n)]) << "frame " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RestartTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mission" : "FreePlay"; });

}  // namespace

namespace {

// N on a won campaign mission starts the next one in a new game; anywhere
// else it does nothing.
class NextMission : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(IV_TEST_BUILD_DIR "/game", folder_.path(),
                          std::filesystem::copy_options::recursive);
    Write("first", "title First\nnext second\n");
    Write("second", "title Second\nnext broken\n");
    std::ofstream(folder_.File("missions/broken.ivm")) << "[Mission]\ntitle Broken\n";
    chdir_ = std::make_unique<ScopedChdir>(folder_.path());
    ResetGameState(game);
    scripted::InstallHooks();
    game.settings.scenarioMode = true;
    game.settings.missionName = "first";
    scripted::clock = 0;
    NewGame(game, 11);
  }
  void TearDown() override { ResetGameState(game); }

  void Write(const std::string& name, const std::string& head) {
    std::ofstream(folder_.File("missions/" + name + ".ivm"))
        << "[Mission]\n" << head << "goal survive 30\n[Briefing]\nheading Go.\n";
  }
  void Frames(int n, bool pressN = false) {
    for (int i = 0; i < n; ++i) {
      scripted::clock += 0.1;
      platform::Message m{};
      m.message = platform::MsgKeyDown;
      m.wParam = kNextMissionKey;
      FrameInput input;
      if (pressN && i == 0) input.message = &m;
      StepFrame(game, input);
      if (pressN && i == 0) {
        m.message = platform::MsgKeyUp;
        StepFrame(game, FrameInput{&m});
      }
    }
  }

  TempDir folder_;
  std::unique_ptr<ScopedChdir> chdir_;
};

TEST_F(NextMission, OnlyFromTheSuccessScreenAndOnlyToAReadableMission) {
  EXPECT_EQ(game.mission.title, "First");
  Frames(30, true);  // not won: N is just a key
  EXPECT_EQ(game.mission.title, "First");
  const double before = game.clock.gameTime;
  game.missionState.missionWon = true;
  ASSERT_TRUE(SuccessShown(game));
  Frames(1, true);
  EXPECT_EQ(game.mission.title, "Second");
  EXPECT_EQ(game.settings.missionName, "second");
  EXPECT_LT(game.clock.gameTime, before);  // a new game
  EXPECT_FALSE(game.missionState.missionWon);
  EXPECT_TRUE(game.settings.scenarioMode);
  game.missionState.missionWon = true;
  Frames(1, true);  // "broken" cannot be read: the game stays
  EXPECT_EQ(game.mission.title, "Second");
}

}  // namespace
