// Seeded runs of the whole simulation, hashed after every frame and compared
// with the hashes recorded in tests/unit/hashes/. A change that moves
// a hash on purpose re-records them (IV_RECORD_HASHES=1) and says why in its
// commit.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/frame.h"
#include "app/newgame.h"
#include "app/reset.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/designs.h"
#include "platform/messages.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "tests/unit/scripted_hooks.h"
#include "tests/test_game.h"

namespace {

struct RunSpec {
  const char* name;
  int shipCount;  // 0: the mission
  int frames;
  uint32_t seed;
};

class DeterminismTest : public ::testing::TestWithParam<RunSpec> {
 protected:
  void SetUp() override {
    ResetGameState(game);
    scripted::InstallHooks();
    scripted::clock = 0;

    // The shipped designs (and for the mission the whole new game: profile and
    // player's ship), read from the assembled game folder. The run's seed is
    // set after this, over the new game's clock seed.
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(IV_TEST_BUILD_DIR "/game"), 0);
    if (GetParam().shipCount == 0)
      NewGame(game);
    else
      LoadDesigns(game.catalogue);
    ASSERT_EQ(chdir(here), 0);
    ASSERT_GE(game.catalogue.shipDesigns.size(), 4u);
  }
  void TearDown() override { ResetGameState(game); }

  // Two teams facing each other across 1,400 units, every shipped design in
  // turn; ship 0 is the player's. The view covers the whole field, so every
  // shot is tested against every ship.
  void SetUpBrawl(int count) {
    game.settings.screenWidth = 30000;
    game.settings.screenHeight = 30000;
    const int designs = static_cast<int>(game.catalogue.shipDesigns.size());
    for (int i = 0; i < count; ++i) {
      const int team = i % 2;
      const int row = i / 2;
      const float x = (team == 0 ? -700.0f : 700.0f) + static_cast<float>((row % 10) * 70);
      const float y = static_cast<float>((row / 10) * 70 - 700);
      CreateShip(game, i % designs, team, x, y);
    }
    game.players[0].playerShipIndex = 0;
  }

  // The player's hands: thrust, turns, fire, the turret toggle, clicks,
  // spawns, a ship switch and the wheel, on a fixed timetable.
  void ScriptInput(int n) {
    std::fill(std::begin(game.players[0].keys), std::end(game.players[0].keys), 0);
    game.players[0].keys[0x57] = (n >= 5 && n % 50 < 35) ? 1 : 0;             // W
    game.players[0].keys[0x41] = (n % 90 < 10) ? 1 : 0;                        // A
    game.players[0].keys[0x44] = (n % 90 >= 45 && n % 90 < 52) ? 1 : 0;        // D
    game.players[0].keys[0x53] = (n % 200 >= 180) ? 1 : 0;                     // S
    game.players[0].keys[platform::VkSpace] = (n % 7 < 3) ? 1 : 0;
    game.players[0].keys[0x51] = (n == 60 || n == 700) ? 1 : 0;                // Q
    game.players[0].keys[platform::VkLButton] = (n % 40 < 15) ? 1 : 0;
    game.players[0].keys[platform::VkRButton] = (n == 25 || n == 150) ? 1 : 0;
    game.players[0].keys[platform::VkOemPeriod] = (n == 500) ? 1 : 0;
    if (n == 40) game.players[0].wheelDelta = 120;
    if (n == 300) game.players[0].wheelDelta = -120;
    scripted::pointerWorldX = game.players[0].playerX + 300 * std::cos(n * 0.05);
    scripted::pointerWorldY = game.players[0].playerY + 300 * std::sin(n * 0.05);
  }

  // The game's own frame, without the drawing (which only reads).
  uint64_t Frame(int n, double scale) {
    static const double kFactors[] = {0.4, 0.6, 0.5, 0.7, 0.3, 1.8};
    ScriptInput(n);
    scripted::clock += kFactors[n % 6] * scale / 10;
    StepFrame(game);
    // The briefing is read for a while, then closed.
    if (game.missionState.briefingShown && ++briefingFrames > 20)
      game.missionState.briefingShown = false;
    return StateHash(game);
  }

  int briefingFrames = 0;
};

std::string HashFile(const char* name) {
  return std::string(IV_SOURCE_DIR) + "/tests/unit/hashes/" + name + ".txt";
}

TEST_P(DeterminismTest, EveryFrameMatchesTheRecordedWorld) {
  const RunSpec& run = GetParam();
  const bool mission = run.shipCount == 0;
  if (mission)
    game.settings.scenarioMode = true;
  else
    SetUpBrawl(run.shipCount);
  SeedRandom(game.random, run.seed);

  std::vector<uint64_t> hashes;
  size_t mostShips = 0, mostBlasts = 0, mostExplosions = 0;
  for (int n = 0; n < run.frames; ++n) {
    hashes.push_back(Frame(n, mission ? 2.0 : 1.0));
    mostShips = std::max(mostShips, game.world.ships.size());
    mostBlasts = std::max(mostBlasts, game.world.blasts.size());
    mostExplosions = std::max(mostExplosions, game.world.explosions.size());
  }
  if (mission) {
    // The run must reach past the last wave to guard the whole timeline.
    ASSERT_EQ(game.missionState.waveSent.size(), 5u);
    EXPECT_TRUE(game.missionState.waveSent.back());
  }
  // A run where nothing happens guards nothing.
  EXPECT_GT(mostBlasts, 0u);
  EXPECT_GT(mostExplosions, 0u);

  const std::string path = HashFile(run.name);
  if (std::getenv("IV_RECORD_HASHES")) {
    std::ofstream out(path);
    for (uint64_t h : hashes) out << std::hex << h << "\n";
    std::printf("%s: recorded %zu frames (most ships %zu, blasts %zu, explosions %zu)\n",
                run.name, hashes.size(), mostShips, mostBlasts, mostExplosions);
    return;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << "no recorded hashes at " << path;
  std::vector<uint64_t> recorded;
  uint64_t h;
  while (in >> std::hex >> h) recorded.push_back(h);
  ASSERT_EQ(recorded.size(), hashes.size()) << "recorded run has another length";
  for (size_t n = 0; n < hashes.size(); ++n) {
    ASSERT_EQ(hashes[n], recorded[n]) << "the world differs from frame " << n << " on";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DeterminismTest,
    ::testing::Values(RunSpec{"brawl10", 10, 1500, 11}, RunSpec{"brawl120", 120, 600, 120},
                      RunSpec{"brawl400", 400, 300, 400}, RunSpec{"mission", 0, 2400, 77}),
    [](const ::testing::TestParamInfo<RunSpec>& info) { return std::string(info.param.name); });

}  // namespace
