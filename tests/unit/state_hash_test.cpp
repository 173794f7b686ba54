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

namespace {

class StateHashTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }
};

TEST_F(StateHashTest, AChangeShowsInItsOwnPartOnly) {
  struct Case {
    StatePart part;
    std::function<void()> change;
  };
  const Case cases[] = {
      {RandomPart, [] { Random(); }},
      {ClockPart, [] { gameTime += 0.25; }},
      {InputPart, [] { mouseWorldX = -0.0; }},  // the sign of zero counts
      {PlayerPart, [] { spawnTeam = 2; }},
      {ViewPart, [] { cameraShake = 1; }},
      {OptionsPart, [] { optionsMenuOpen = true; }},
      {MissionPart, [] { crateCount = 3; }},
      {ShipsPart, [] { ships[0]->fires.emplace_back(); }},
      {ShotsPart, [] { blasts.emplace_back(); }},
      {DebrisPart, [] { debris[0].rotation = 1; }},
      {ParticlesPart, [] { explosions[0].spin = 2; }},
  };
  for (const Case& c : cases) {
    ResetGameState();
    AddShip({.x = 5});
    debris.emplace_back();
    explosions.emplace_back();
    const auto before = StatePartHashes();
    c.change();
    const auto after = StatePartHashes();
    for (int32_t p = 0; p < kStatePartCount; ++p) {
      EXPECT_EQ(before[p] != after[p], p == c.part)
          << "changed " << StatePartName(c.part) << ", part "
          << StatePartName(static_cast<StatePart>(p));
    }
  }
}

TEST_F(StateHashTest, PartsHaveDistinctNames) {
  for (int32_t a = 0; a < kStatePartCount; ++a) {
    for (int32_t b = a + 1; b < kStatePartCount; ++b) {
      EXPECT_STRNE(StatePartName(static_cast<StatePart>(a)),
                   StatePartName(static_cast<StatePart>(b)));
    }
  }
}

}  // namespace
