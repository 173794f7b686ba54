// The grid against the plain walks it replaces: the same nearest enemy (same
// distance function, strict reach, ties to the first in the list), every
// ship within a radius offered in list order, and the same shock wave, on
// random worlds and on the layouts that trip grids up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "app/reset.h"
#include "sim/effects.h"
#include "sim/spatial.h"
#include "sim/world.h"
#include "world_builders.h"
#include "tests/test_game.h"

namespace {

// Non-finite values, used below as stray ship coordinates and as shock strengths, so the grid is
// compared with the plain walks on positions and pushes that are not finite.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// --- the plain walks --------------------------------------------------------

int32_t PlainNearestEnemy(float x, float y, float reach, int32_t self, int32_t team,
                          TargetRule rule) {
  // The search starts at the reach and uses a strict `<`, so a ship exactly at the reach is never
  // chosen. A later ship at an equal distance also fails `d < best`, so ties go to the lowest
  // index. A NaN distance never compares less, so such a ship is never picked.
  float best = reach;
  int32_t found = -1;
  for (size_t j = 0; j < game.world.ships.size(); ++j) {
    const Ship& o = *game.world.ships[j];
    // Skips the asker, destroyed ships and the asker's own team. A self of -1 matches no index, so
    // no ship is skipped as the asker.
    if (static_cast<int32_t>(j) == self || o.state == Destroyed || o.team == team) continue;
    // NotDying also drops exploding ships; NotDestroyed keeps them and relies only on the
    // Destroyed check above.
    if (rule == NotDying && o.state == Exploding) continue;
    const float d = Distance2D(o.x, o.y, x, y);
    if (d < best) {
      best = d;
      found = static_cast<int32_t>(j);
    }
  }
  return found;
}

// Every ship counts here, whatever its team or state, if it lies strictly inside the radius.
// Results come in index order, and a ship with a NaN coordinate is never included.
std::vector<int32_t> PlainWithin(float x, float y, float radius) {
  std::vector<int32_t> within;
  for (size_t j = 0; j < game.world.ships.size(); ++j) {
    if (Distance2D(x, y, game.world.ships[j]->x, game.world.ships[j]->y) < radius) {
      within.push_back(static_cast<int32_t>(j));
    }
  }
  return within;
}

// Pushes every ship however far away. ShockWave must give bit-identical results, so any ship it
// leaves out has to be one this push leaves unchanged.
void PlainShockWave(float x, float y, float strength) {
  for (Ship* s : game.world.ships) PushByShockWave(game, *s, x, y, strength);
}

// --- worlds -----------------------------------------------------------------

enum Layout { Scattered, Wide, OneCell, SmallIntegers, OnCellBorders, WithStrays, kLayouts };

// Holds one seeded generator, so a seed always rebuilds the same world and query points in the
// same run, and a failing seed can be replayed.
struct World {
  std::mt19937 rng;
  explicit World(uint32_t seed) : rng(seed) {}

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  // Returns 0..n-1, so n must be at least 1.
  int32_t Pick(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng); }

  void AddRandomShip(float x, float y) {
    // Alive is listed twice, so about two ships in five are alive and one in five has each other
    // state.
    static constexpr int32_t kStates[] = {Alive, Alive, Disabled, Exploding, Destroyed};
    AddShip({.team = Pick(3), .state = kStates[Pick(5)], .x = x, .y = y, .hull = 100});
  }

  void Build(Layout layout, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      switch (layout) {
        case Scattered: AddRandomShip(Uniform(-900, 900), Uniform(-800, 800)); break;
        case Wide: AddRandomShip(Uniform(-20000, 20000), Uniform(-5000, 5000)); break;
        // Packs every ship into a 0.5 by 0.5 square.
        case OneCell: AddRandomShip(Uniform(3, 3.5f), Uniform(-7, -6.5f)); break;
        // Whole numbers on a small field: many equal distances.
        case SmallIntegers:
          // Each axis takes one of 0, 10, ..., 80, so many ships sit at equal distances from a
          // query point.
          AddRandomShip(static_cast<float>(Pick(9) * 10), static_cast<float>(Pick(9) * 10));
          break;
        case WithStrays: {
          // About one ship in eight gets an x far beyond the field, NaN, an infinity or a value
          // near the float maximum.
          static constexpr float kStrays[] = {1e7f, -3e9f, kNaN, kInf, -kInf, 3e38f};
          if (Pick(8) == 0) {
            AddRandomShip(kStrays[Pick(6)], Uniform(-100, 100));
          } else {
            AddRandomShip(Uniform(-300, 300), Uniform(-300, 300));
          }
          break;
        }
        case OnCellBorders: AddRandomShip(Uniform(-500, 500), Uniform(-500, 500)); break;
        default: break;
      }
    }
    // Needs more than two ships: indices 0 and 1 become the corners at (-500,-500) and (500,500),
    // and only the rest are snapped.
    if (layout == OnCellBorders && count > 2) {
      // Keep the first two as the corners of the field (so the grid keeps
      // its shape) and put the rest exactly on the lines between cells.
      game.world.ships[0]->x = game.world.ships[0]->y = -500;
      game.world.ships[1]->x = game.world.ships[1]->y = 500;
      // The shape is read after the corners are set. For example, with originX -500, cell 100 and
      // width 10, Pick gives 0..9, so x lands on -500, -400, ..., 400.
      const ShipGridShape shape = CurrentShipGridShape(game);
      for (size_t i = 2; i < game.world.ships.size(); ++i) {
        game.world.ships[i]->x = static_cast<float>(shape.originX + Pick(shape.width) * shape.cell);
        game.world.ships[i]->y =
            static_cast<float>(shape.originY + Pick(shape.height) * shape.cell);
      }
    }
  }

  // Where to ask from: a ship's own place, a random point, or a cell corner.
  void QueryPoint(float* x, float* y) {
    // Half the queries start on a ship's own spot, where its distance to itself is zero, so the
    // self exclusion is exercised. The rest use a random point over a range wider than the
    // Scattered field.
    if (!game.world.ships.empty() && Pick(2) == 0) {
      const Ship& s =
          *game.world
               .ships[static_cast<size_t>(Pick(static_cast<int32_t>(game.world.ships.size())))];
      *x = s.x;
      *y = s.y;
      return;
    }
    *x = Uniform(-1200, 1200);
    *y = Uniform(-1000, 1000);
  }
};

// 1000, 1400 and 9000 match the turret, wingman and pilot reaches in the hand-made cases below.
constexpr float kReaches[] = {25, 50, 1000, 1400, 9000};

// Every question the game asks, from a few points, answered alike.
void ExpectSameAnswers(World& w, const std::string& where) {
  const int32_t n = static_cast<int32_t>(game.world.ships.size());
  std::vector<int32_t> near;
  for (int32_t q = 0; q < 6; ++q) {
    float x, y;
    w.QueryPoint(&x, &y);
    // Ranges from -1 (no asker) to n-1, and may name a destroyed or same-team ship. With no ships
    // it is always -1.
    const int32_t self = n > 0 ? w.Pick(n + 1) - 1 : -1;
    // Drawn from the same 0..2 range as ship teams, so sometimes every ship is on the asker's
    // side.
    const int32_t team = w.Pick(3);
    for (const float reach : kReaches) {
      for (const TargetRule rule : {NotDestroyed, NotDying}) {
        ASSERT_EQ(NearestEnemy(game, x, y, reach, self, team, rule),
                  PlainNearestEnemy(x, y, reach, self, team, rule))
            << where << " from (" << x << ", " << y << ") reach " << reach << " rule " << rule;
      }
      // ShipsNear may offer ships beyond the reach. The checks below only require a sorted list
      // with no repeats that contains every ship PlainWithin finds.
      ShipsNear(game, x, y, reach, &near);
      ASSERT_TRUE(std::is_sorted(near.begin(), near.end())) << where;
      ASSERT_TRUE(std::adjacent_find(near.begin(), near.end()) == near.end()) << where;
      for (const int32_t j : PlainWithin(x, y, reach)) {
        // binary_search is valid only because the list was just shown to be sorted.
        ASSERT_TRUE(std::binary_search(near.begin(), near.end(), j))
            << where << ": ship " << j << " within " << reach << " of (" << x << ", " << y
            << ") not offered";
      }
    }
  }
}

class SpatialTest : public ::testing::Test {
 protected:
  // Resetting on both ends keeps the shared global game from carrying ships into other tests.
  void SetUp() override { ResetGameState(game); }
  void TearDown() override { ResetGameState(game); }
};

TEST_F(SpatialTest, RandomWorldsAgreeWithThePlainWalk) {
  static constexpr int32_t kCounts[] = {1, 2, 7, 60, 400};
  // 6 layouts and 5 counts are coprime, so the 150 seeds cover each of the 30 pairs five times.
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    ResetGameState(game);
    World w(seed);
    const auto layout = static_cast<Layout>(seed % kLayouts);
    w.Build(layout, kCounts[seed % 5]);
    ExpectSameAnswers(w, "seed " + std::to_string(seed) + " layout " + std::to_string(layout));
  }
}

TEST_F(SpatialTest, KeptCurrentThroughMovesAndRemovalsInAScope) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    ResetGameState(game);
    World w(seed);
    w.Build(static_cast<Layout>(seed % kLayouts), 80);
    // The scope lives across all steps, so moves and removals must be reported for the grid to
    // stay in step with the list.
    const ShipGridScope scope(game);
    for (int32_t step = 0; step < 40 && !game.world.ships.empty(); ++step) {
      const int32_t n = static_cast<int32_t>(game.world.ships.size());
      const int32_t i = w.Pick(n);
      switch (w.Pick(4)) {
        case 0: {  // far outside the field the grid was built for
          game.world.ships[static_cast<size_t>(i)]->x = w.Uniform(-30000, 30000);
          game.world.ships[static_cast<size_t>(i)]->y = w.Uniform(-30000, 30000);
          ShipMovedInGrid(game, i);
          break;
        }
        case 1: {
          game.world.ships[static_cast<size_t>(i)]->x += w.Uniform(-60, 60);
          game.world.ships[static_cast<size_t>(i)]->y += w.Uniform(-60, 60);
          ShipMovedInGrid(game, i);
          break;
        }
        case 2: {
          // Reported before RemoveShip, while index i still names the ship being removed.
          ShipRemovedFromGrid(game, i);
          RemoveShip(game, i);
          break;
        }
        default: {  // a change of state needs no report
          game.world.ships[static_cast<size_t>(i)]->state = w.Pick(2) == 0 ? Exploding : Alive;
          break;
        }
      }
      ExpectSameAnswers(w, "seed " + std::to_string(seed) + " step " + std::to_string(step));
    }
  }
}

// Hand-made layouts with the answer written out.
TEST_F(SpatialTest, TiesReachAndLoneShips) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> enemies;  // team 1, in list order
    float reach;
    int32_t expected;
  };
  // Distances from (100, 200): (118, 224) is 18-24-30 away. (700, 1000) is 600-800-1000, (5500,
  // 7400) is 5400-7200-9000, and (-740, -920) is 840-1120-1400 away, each exactly on its reach.
  // (100, 240) is 40 away, so index 1 wins that tie.
  const std::vector<Case> cases = {
      // Four at exactly 30 from (100, 200): the first in the list wins.
      {"four-way tie", {{130, 200}, {100, 170}, {70, 200}, {118, 224}}, 1000, 0},
      {"tie behind a farther ship", {{100, 240}, {130, 200}, {70, 200}}, 1000, 1},
      {"exactly on the turret reach is out", {{700, 1000}}, 1000, -1},
      {"just inside the turret reach", {{700, 999.9f}}, 1000, 0},
      {"exactly on the pilot reach is out", {{5500, 7400}}, 9000, -1},
      {"exactly on the wingman reach is out", {{-740, -920}}, 1400, -1},
      {"a lone enemy far away", {{100, 8000}}, 9000, 0},
      {"a lone enemy out of reach", {{100, 9300}}, 9000, -1},
      {"no enemy at all", {}, 9000, -1},
  };
  for (const Case& c : cases) {
    ResetGameState(game);
    AddShip({.team = 0, .x = 100, .y = 200});  // the asker, index 0
    for (const auto& [x, y] : c.enemies) AddShip({.team = 1, .x = x, .y = y});
    // The asker is ship 0, so enemy k of a case is ship k+1, while -1 stays -1.
    const int32_t expected = c.expected < 0 ? -1 : c.expected + 1;
    EXPECT_EQ(NearestEnemy(game, 100, 200, c.reach, 0, 0, NotDying), expected) << c.name;
    EXPECT_EQ(PlainNearestEnemy(100, 200, c.reach, 0, 0, NotDying), expected) << c.name;
  }
}

TEST_F(SpatialTest, AvoidanceAndHitRadiiAreStrict) {
  AddShip({.x = 0, .y = 0});
  AddShip({.x = 30, .y = 40});   // exactly 50 away
  AddShip({.x = 15, .y = -20});  // exactly 25 away
  AddShip({.x = 0, .y = 24.9f});
  std::vector<int32_t> near;
  // Ship 0 is at distance 0, ship 2 exactly at 25 and ship 3 at 24.9. The filter below keeps only
  // those strictly inside, as game callers must.
  ShipsNear(game, 0, 0, 25, &near);
  std::vector<int32_t> within;
  for (const int32_t j : near) {
    if (Distance2D(0, 0, game.world.ships[static_cast<size_t>(j)]->x,
                   game.world.ships[static_cast<size_t>(j)]->y) < 25)
      within.push_back(j);
  }
  EXPECT_EQ(within, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(within, PlainWithin(0, 0, 25));
  // Ship 2, exactly at 25, joins at radius 50, but ship 1, exactly at 50, is still out.
  EXPECT_EQ(PlainWithin(0, 0, 50), (std::vector<int32_t>{0, 2, 3}));
}

// --- the shock wave ---------------------------------------------------------

struct Snapshot {
  // Six floats per ship in list order. Restore writes them back in the same order, so it is valid
  // only while the ship list is unchanged.
  std::vector<float> fields;
  static Snapshot Of() {
    Snapshot s;
    for (const Ship* p : game.world.ships) {
      for (const float v : {p->x, p->y, p->vx, p->vy, p->hull, p->heading}) s.fields.push_back(v);
    }
    return s;
  }
  void Restore() const {
    size_t k = 0;
    for (Ship* p : game.world.ships) {
      for (float* v : {&p->x, &p->y, &p->vx, &p->vy, &p->hull, &p->heading}) *v = fields[k++];
    }
  }
  // memcmp compares bits, so matching NaNs count as equal and -0.0 differs from 0.0, neither of
  // which `==` would give.
  bool SameBits(const Snapshot& o) const {
    return fields.size() == o.fields.size() &&
           std::memcmp(fields.data(), o.fields.data(), fields.size() * sizeof(float)) == 0;
  }
};

TEST_F(SpatialTest, ShockWaveMatchesPushingEveryShip) {
  // Designs 0..3: ordinary, light, massless (a NaN push) and negative mass.
  AddShipDesign({.mass = 10});
  AddShipDesign({.mass = 1});
  AddShipDesign({.mass = 0});
  AddShipDesign({.mass = -4});
  static constexpr float kOddValues[] = {-0.0f, 0.0f, kNaN, 3.5f, -2.0f};
  // Covers zero, negative, very large and NaN strengths.
  static constexpr float kStrengths[] = {0, 5, 40, 210, -30, 1e6f, kNaN};
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    game.world.ships.clear();
    World w(seed);
    // Ship counts run from 1 to 181 in steps of 30.
    w.Build(static_cast<Layout>(seed % kLayouts), 1 + static_cast<int32_t>(seed % 7) * 30);
    for (Ship* s : game.world.ships) {
      // About one ship in five takes a random design 0..4, where 4 has no design.
      s->designIndex = w.Pick(5) == 0 ? w.Pick(5) : 0;  // 4 names no design
      // Some ships carry the values that a far-off wave still changes.
      if (w.Pick(4) == 0) s->vx = kOddValues[w.Pick(5)];
      if (w.Pick(4) == 0) s->vy = kOddValues[w.Pick(5)];
      if (w.Pick(6) == 0) s->hull = kOddValues[w.Pick(5)];
    }
    // Each world is shocked once without a grid scope and once inside one, and each result is
    // compared with the plain walk from the same snapshot.
    for (const bool inScope : {false, true}) {
      float x, y;
      w.QueryPoint(&x, &y);
      const float strength = kStrengths[w.Pick(7)];
      const Snapshot before = Snapshot::Of();
      if (inScope) {
        const ShipGridScope scope(game);
        ShockWave(game, x, y, strength);
      } else {
        ShockWave(game, x, y, strength);
      }
      const Snapshot viaGrid = Snapshot::Of();
      // Both walks start from identical values. The second Restore makes the next pass start from
      // the original world, not a pushed one.
      before.Restore();
      PlainShockWave(x, y, strength);
      EXPECT_TRUE(viaGrid.SameBits(Snapshot::Of()))
          << "seed " << seed << " shock at (" << x << ", " << y << ") strength " << strength;
      before.Restore();
    }
    // Ships are deleted and the list cleared so the next seed's Build starts empty.
    for (Ship* s : game.world.ships) delete s;
    game.world.ships.clear();
  }
}

}  // namespace
