// The state hash names the part of the state that changed, and only that one.
#include <gtest/gtest.h>

#include <functional>

#include "app/reset.h"
#include "sim/state_hash.h"
#include "core/clock.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/random.h"
#include "sim/world.h"
#include "world_builders.h"
#include "tests/test_game.h"

namespace {

// Resetting the shared global game both before and after each test means no test sees ships, clock
// or options that another test left behind.
class StateHashTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(game); }
  void TearDown() override { ResetGameState(game); }
};

TEST_F(StateHashTest, AChangeShowsInItsOwnPartOnly) {
  // Each case pairs one state part with a change that touches fields of that part alone.
  struct Case {
    StatePart part;
    std::function<void()> change;
  };
  const Case cases[] = {
      {RandomPart, [] { Random(game.random); }},
      {ClockPart, [] { game.clock.gameTime += 0.25; }},
      {InputPart, [] { game.players[0].mouseWorldX = -0.0; }},  // the sign of zero counts
      {PlayerPart, [] { game.players[0].spawnTeam = 2; }},
      {ViewPart, [] { game.players[0].cameraShake = 1; }},
      {OptionsPart, [] { game.options.optionsMenuOpen = true; }},
      {MissionPart, [] { game.missionState.crateCount = 3; }},
      {ShipsPart, [] { game.world.ships[0]->fires.emplace_back(); }},
      {ShotsPart, [] { game.world.blasts.emplace_back(); }},
      {DebrisPart, [] { game.world.debris[0].rotation = 1; }},
      {ParticlesPart, [] { game.world.explosions[0].spin = 2; }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh game holding one ship, one debris piece and one explosion, so
    // the lambdas that index ships[0], debris[0] and explosions[0] always have an element to
    // change.
    ResetGameState(game);
    AddShip({.x = 5});
    game.world.debris.emplace_back();
    game.world.explosions.emplace_back();
    const auto before = StatePartHashes(game);
    c.change();
    const auto after = StatePartHashes(game);
    // Every part is checked both ways: the case's own part must change, and any other part that
    // changes also fails the test.
    for (int32_t p = 0; p < kStatePartCount; ++p) {
      EXPECT_EQ(before[p] != after[p], p == c.part)
          << "changed " << StatePartName(c.part) << ", part "
          << StatePartName(static_cast<StatePart>(p));
    }
  }
}

TEST_F(StateHashTest, PartsHaveDistinctNames) {
  // Each pair of parts is compared once, since b starts past a; failure messages name parts
  // through StatePartName, so the names must tell the parts apart.
  for (int32_t a = 0; a < kStatePartCount; ++a) {
    for (int32_t b = a + 1; b < kStatePartCount; ++b) {
      EXPECT_STRNE(StatePartName(static_cast<StatePart>(a)),
                   StatePartName(static_cast<StatePart>(b)));
    }
  }
}

}  // namespace
