// Two games in one process: a brawl and the shipped defence mission, stepped
// frame by frame in turn, must each go exactly as when stepped alone. Any state
// kept outside the game value would leak from one into the other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "sim/game.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "tests/unit/scripted_hooks.h"
#include "tests/unit/test_support.h"

namespace {

constexpr int kFrames = 900;

struct GameRun {
  bool mission = false;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  double gameTime = 0;
  int briefingFrames = 0;
  std::vector<uint64_t> hashes;
};

// A new game as the program starts one, from the assembled game folder; the
// brawl adds two teams around the player's ship.
void Start(GameRun& run, bool mission, uint32_t seed) {
  run.mission = mission;
  Game& game = *run.game;
  game.settings.scenarioMode = mission;
  {
    ScopedChdir inGame(IV_TEST_BUILD_DIR "/game");
    NewGame(game, seed);
  }
  if (!mission) {
    const int designs = static_cast<int>(game.catalogue.shipDesigns.size());
    for (int i = 0; i < 60; ++i) {
      const float x = (i % 2 == 0 ? -500.0f : 500.0f) + static_cast<float>((i / 2 % 6) * 60);
      const float y = static_cast<float>((i / 12) * 60 - 150);
      CreateShip(game, i % designs, 1 + i % 2, x, y);
    }
  }
}

// One frame with hands and a clock of its own; the two runs differ in both.
void Step(GameRun& run, int n) {
  Game& game = *run.game;
  Player& player = game.players[0];
  std::fill(std::begin(player.keys), std::end(player.keys), 0);
  const int phase = run.mission ? n + 17 : n;
  player.keys['W'] = phase % 60 < 40 ? 1 : 0;
  player.keys['A'] = phase % 90 < 12 ? 1 : 0;
  player.keys[platform::VkSpace] = phase % 5 < 2 ? 1 : 0;
  player.keys[platform::VkLButton] = phase % 40 < 10 ? 1 : 0;
  scripted::pointerWorldX = player.playerX + 250 * std::cos(phase * 0.07);
  scripted::pointerWorldY = player.playerY + 250 * std::sin(phase * 0.07);
  static const double kFactors[] = {0.4, 0.6, 0.5, 0.7, 0.3, 1.8};
  FrameInput input;
  input.recordedClock = true;
  input.frameFactor = kFactors[phase % 6] * (run.mission ? 4 : 1);
  run.gameTime += input.frameFactor / 10;
  input.gameTime = run.gameTime;
  StepFrame(game, input);
  // The briefing is read for a while, then closed.
  if (game.missionState.briefingShown && ++run.briefingFrames > 20)
    game.missionState.briefingShown = false;
  run.hashes.push_back(StateHash(game));
}

class TwoGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    scripted::InstallHooks();
  }
  void TearDown() override { ResetGameState(game); }
  Game game;  // only for the services' reset
};

TEST_F(TwoGamesTest, InterleavedGamesStepAsTheyDoAlone) {
  GameRun brawlAlone, missionAlone;
  Start(brawlAlone, false, 1234);
  for (int n = 0; n < kFrames; ++n) Step(brawlAlone, n);
  Start(missionAlone, true, 99);
  for (int n = 0; n < kFrames; ++n) Step(missionAlone, n);

  GameRun brawl, mission;
  Start(brawl, false, 1234);
  Start(mission, true, 99);
  for (int n = 0; n < kFrames; ++n) {
    Step(brawl, n);
    Step(mission, n);
  }

  ASSERT_EQ(brawl.hashes.size(), brawlAlone.hashes.size());
  for (size_t i = 0; i < brawl.hashes.size(); ++i)
    ASSERT_EQ(brawl.hashes[i], brawlAlone.hashes[i]) << "the brawl parts at frame " << i + 1;
  for (size_t i = 0; i < mission.hashes.size(); ++i)
    ASSERT_EQ(mission.hashes[i], missionAlone.hashes[i]) << "the mission parts at frame " << i + 1;

  // Both games really ran: the brawl fought, the mission sent its timeline.
  EXPECT_NE(brawl.hashes.front(), brawl.hashes.back());
  bool damaged = brawl.game->world.ships.size() < 61;
  for (const Ship* s : brawl.game->world.ships) {
    const ShipDesign* d = FindShipDesign(brawl.game->catalogue, s->designIndex);
    damaged = damaged || (d && s->hull < static_cast<float>(d->hull));
  }
  EXPECT_TRUE(damaged);
  EXPECT_GT(mission.game->missionState.scenarioClock, 0.0f);
  EXPECT_TRUE(mission.game->mission.loaded);
  EXPECT_FALSE(brawl.game->settings.scenarioMode);
}

}  // namespace
