// Who is near whom. A uniform grid over the ships answers the nearest-enemy,
// avoidance, turret, hit and shock-wave questions without walking every
// ship for every asker. Each answer is exactly the plain walk's: callers get
// every ship that could qualify, in list order, and apply their own test with
// the same distance function.
//
// While a ShipGridScope is open the grid built when it opened is used and
// kept current: UpdateShip reports each move and the wreck removal each
// removal. Outside a scope every question builds a fresh grid, so a query
// made on its own (a test, a tool) is always right.
#pragma once
#include "sim/game.h"
#include <cstdint>
#include <vector>

struct Ship;

class ShipGridScope {
 public:
  explicit ShipGridScope(const Game& game);
  ~ShipGridScope();
  ShipGridScope(const ShipGridScope&) = delete;
  ShipGridScope& operator=(const ShipGridScope&) = delete;

 private:
  bool outermost_;
};

// Which ships a nearest-enemy search may pick (besides other teams only).
enum TargetRule : int32_t {
  NotDestroyed = 0,  // the turrets: anything but a wreck
  NotDying = 1,      // the pilots: neither exploding nor a wreck
};

// The ship of another team than `team`, other than `self`, nearest to
// (x, y) with Distance2D strictly under `reach`; on equal distance the first
// in the list. -1 when there is none.
int32_t NearestEnemy(const Game& game, float x, float y, float reach, int32_t self, int32_t team,
                     TargetRule rule);

// Every ship that may lie within `radius` of (x, y), in list order, into
// `out` (replacing its contents). A superset: callers test the distance.
void ShipsNear(const Game& game, float x, float y, float radius, std::vector<int32_t>* out);

// ShipsNear, plus every ship that a shock wave changes even far outside its
// reach (see ShockSensitive), in list order.
void ShockWaveCandidates(const Game& game, float x, float y, float reach,
                         std::vector<int32_t>* out);

// A ship on which a shock wave that does not reach it still leaves a mark:
// adding its zero push turns a velocity or hull of -0 into +0 and spreads a
// NaN; a design of mass 0 makes the push itself NaN; a position that is not
// finite makes the push direction NaN.
bool ShockSensitive(const Game& game, const Ship& s);

// The grid's layout now (built afresh outside a scope), for tests that put
// ships on cell borders.
struct ShipGridShape {
  double originX = 0, originY = 0;
  double cell = 0;
  int32_t width = 0, height = 0;
};
ShipGridShape CurrentShipGridShape(const Game& game);

// Reports from the ship update (no-ops outside a scope).
void ShipMovedInGrid(const Game& game, int32_t index);
void ShipRemovedFromGrid(const Game& game, int32_t index);  // before RemoveShip(index)
