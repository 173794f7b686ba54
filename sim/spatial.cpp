#include "sim/spatial.h"

#include <algorithm>
#include <cmath>

#include "data/designs.h"
#include "sim/world.h"

namespace {

// About two ships a cell, never smaller than this, and never more cells than
// the ships need: a few far-flung ships make the cells coarse, not many.
constexpr double kMinCell = 32.0;
constexpr double kShipsPerCell = 2.0;
constexpr int64_t kMaxCellsPerAxis = 1024;

// Ships are filed by slot: their index when the grid was built. Removing a
// ship shifts the indices of those behind it, never their order.
struct Grid {
  int32_t scopeDepth = 0;
  bool built = false;
  double originX = 0, originY = 0;
  double cell = kMinCell;
  double invCell = 1.0 / kMinCell;
  int32_t width = 1, height = 1;
  size_t shipCount = 0;
  std::vector<int32_t> head;       // per cell: first slot, -1 when empty
  std::vector<int32_t> next;       // per slot: the next slot of its cell
  std::vector<int32_t> prev;       // per slot: the previous slot of its cell
  std::vector<int32_t> cellOf;     // per slot: -1 when not filed
  std::vector<int32_t> indexOf;    // per slot: ship index now, -1 once removed
  std::vector<int32_t> slotOf;     // per ship index
  std::vector<uint8_t> sensitive;  // per slot: ShockSensitive when last seen
  std::vector<int32_t> sensitiveSlots;
};

Grid grid;

bool Finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

// Positions past the edge are filed in the edge cell. Binning stays
// monotone, so a ship k cells away is still at least k - 1 cells away.
int32_t Bin(double v, double origin, int32_t cells) {
  const double c = std::floor((v - origin) * grid.invCell);
  if (!(c > 0)) return 0;
  if (c >= cells - 1) return cells - 1;
  return static_cast<int32_t>(c);
}

int32_t CellOf(const Ship& s) {
  if (!Finite(s.x, s.y)) return -1;  // no distance to it is ever finite
  return Bin(s.y, grid.originY, grid.height) * grid.width + Bin(s.x, grid.originX, grid.width);
}

void Link(int32_t slot, int32_t cell) {
  grid.cellOf[slot] = cell;
  if (cell < 0) return;
  const int32_t first = grid.head[cell];
  grid.next[slot] = first;
  grid.prev[slot] = -1;
  if (first >= 0) grid.prev[first] = slot;
  grid.head[cell] = slot;
}

void Unlink(int32_t slot) {
  const int32_t cell = grid.cellOf[slot];
  if (cell < 0) return;
  const int32_t before = grid.prev[slot];
  const int32_t after = grid.next[slot];
  if (before >= 0)
    grid.next[before] = after;
  else
    grid.head[cell] = after;
  if (after >= 0) grid.prev[after] = before;
  grid.cellOf[slot] = -1;
}

void NoteSensitivity(const Game& game, int32_t slot, const Ship& s) {
  const bool now = ShockSensitive(game, s);
  if (now && !grid.sensitive[slot]) grid.sensitiveSlots.push_back(slot);
  grid.sensitive[slot] = now ? 1 : 0;
}

void Build(const Game& game) {
  const size_t n = game.world.ships.size();
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (const Ship* s : game.world.ships) {
    if (!Finite(s->x, s->y)) continue;
    if (!any) {
      minX = maxX = s->x;
      minY = maxY = s->y;
      any = true;
    }
    minX = std::min(minX, static_cast<double>(s->x));
    maxX = std::max(maxX, static_cast<double>(s->x));
    minY = std::min(minY, static_cast<double>(s->y));
    maxY = std::max(maxY, static_cast<double>(s->y));
  }
  const double spanX = maxX - minX;
  const double spanY = maxY - minY;
  const double area = std::max(spanX, kMinCell) * std::max(spanY, kMinCell);
  double cell = std::max(kMinCell, std::sqrt(area * kShipsPerCell / std::max<double>(1, n)));
  cell = std::max({cell, spanX / (kMaxCellsPerAxis - 1), spanY / (kMaxCellsPerAxis - 1)});
  const double maxCells = 4.0 * static_cast<double>(n) + 64;
  for (;;) {
    const double cells = (std::floor(spanX / cell) + 1) * (std::floor(spanY / cell) + 1);
    if (cells <= maxCells) break;
    cell *= std::sqrt(cells / maxCells) * 1.01;
  }
  grid.originX = minX;
  grid.originY = minY;
  grid.cell = cell;
  grid.invCell = 1.0 / cell;
  grid.width = static_cast<int32_t>(std::floor(spanX / cell)) + 1;
  grid.height = static_cast<int32_t>(std::floor(spanY / cell)) + 1;

  grid.head.assign(static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height), -1);
  grid.next.resize(n);
  grid.prev.resize(n);
  grid.cellOf.resize(n);
  grid.indexOf.resize(n);
  grid.slotOf.resize(n);
  grid.sensitive.assign(n, 0);
  grid.sensitiveSlots.clear();
  for (size_t i = 0; i < n; ++i) {
    const int32_t slot = static_cast<int32_t>(i);
    grid.indexOf[i] = slot;
    grid.slotOf[i] = slot;
    Link(slot, CellOf(*game.world.ships[i]));
    NoteSensitivity(game, slot, *game.world.ships[i]);
  }
  grid.shipCount = n;
  grid.built = true;
}

// The grid for a question asked now: the scope's, or a fresh one.
void Ensure(const Game& game) {
  if (grid.scopeDepth > 0 && grid.built && grid.shipCount == game.world.ships.size()) return;
  Build(game);
}

bool Eligible(const Ship& o, int32_t index, int32_t self, int32_t team, TargetRule rule) {
  if (index == self || o.team == team || o.state == Destroyed) return false;
  return rule != NotDying || o.state != Exploding;
}

// Visits the cells of columns [x0, x1] and rows [y0, y1], clipped.
template <typename Visit>
void ForCells(int32_t x0, int32_t x1, int32_t y0, int32_t y1, Visit visit) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, grid.width - 1);
  y1 = std::min(y1, grid.height - 1);
  for (int32_t cy = y0; cy <= y1; ++cy) {
    for (int32_t cx = x0; cx <= x1; ++cx) visit(cy * grid.width + cx);
  }
}

void AllShips(const Game& game, std::vector<int32_t>* out) {
  for (size_t i = 0; i < game.world.ships.size(); ++i) out->push_back(static_cast<int32_t>(i));
}

}  // namespace

ShipGridScope::ShipGridScope(const Game& game) : outermost_(grid.scopeDepth == 0) {
  ++grid.scopeDepth;
  if (outermost_) Build(game);
}

ShipGridScope::~ShipGridScope() {
  --grid.scopeDepth;
  if (outermost_) grid.built = false;
}

bool ShockSensitive(const Game& game, const Ship& s) {
  const ShipDesign* design = FindShipDesign(game.catalogue, s.designIndex);
  if (design == nullptr) return false;  // the wave passes it by
  if (design->mass == 0 || !Finite(s.x, s.y)) return true;
  const auto odd = [](float v) { return std::isnan(v) || (v == 0 && std::signbit(v)); };
  return odd(s.vx) || odd(s.vy) || odd(s.hull);
}

ShipGridShape CurrentShipGridShape(const Game& game) {
  Ensure(game);
  return {grid.originX, grid.originY, grid.cell, grid.width, grid.height};
}

int32_t NearestEnemy(const Game& game, float x, float y, float reach, int32_t self, int32_t team,
                     TargetRule rule) {
  // Every distance from a point that is not finite is NaN or infinite, and
  // no distance is below a reach that is not above 0 (or is NaN).
  if (!Finite(x, y) || !(reach > 0)) return -1;
  Ensure(game);
  const int32_t qx = Bin(x, grid.originX, grid.width);
  const int32_t qy = Bin(y, grid.originY, grid.height);
  const int32_t rings = std::max({qx, grid.width - 1 - qx, qy, grid.height - 1 - qy});
  float best = reach;
  int32_t bestIndex = -1;
  const auto visitCell = [&](int32_t cell) {
    for (int32_t slot = grid.head[cell]; slot >= 0; slot = grid.next[slot]) {
      const int32_t j = grid.indexOf[slot];
      const Ship& o = *game.world.ships[static_cast<size_t>(j)];
      if (!Eligible(o, j, self, team, rule)) continue;
      const float d = Distance2D(o.x, o.y, x, y);
      if (d < best || (bestIndex >= 0 && d == best && j < bestIndex)) {
        best = d;
        bestIndex = j;
      }
    }
  };
  for (int32_t r = 0; r <= rings; ++r) {
    // Ring r lies at least r - 1 cells away; the slack covers the rounding
    // of Distance2D and of the binning.
    if (r >= 2 &&
        (r - 1) * grid.cell > best * (1 + 1e-4) + 1.0 + grid.cell * 1e-6) {
      break;
    }
    if (r == 0) {
      visitCell(qy * grid.width + qx);
      continue;
    }
    ForCells(qx - r, qx + r, qy - r, qy - r, visitCell);
    ForCells(qx - r, qx + r, qy + r, qy + r, visitCell);
    if (qx - r >= 0) ForCells(qx - r, qx - r, qy - r + 1, qy + r - 1, visitCell);
    if (qx + r < grid.width) ForCells(qx + r, qx + r, qy - r + 1, qy + r - 1, visitCell);
  }
  return bestIndex;
}

void ShipsNear(const Game& game, float x, float y, float radius, std::vector<int32_t>* out) {
  out->clear();
  Ensure(game);
  const double reach = std::max(0.0, static_cast<double>(radius));
  const double margin = 1.0 + reach * 1e-4;
  if (!Finite(x, y) || !std::isfinite(reach)) {
    AllShips(game, out);
    return;
  }
  const int32_t x0 = Bin(x - reach - margin, grid.originX, grid.width);
  const int32_t x1 = Bin(x + reach + margin, grid.originX, grid.width);
  const int32_t y0 = Bin(y - reach - margin, grid.originY, grid.height);
  const int32_t y1 = Bin(y + reach + margin, grid.originY, grid.height);
  // Ships outside the square around the point by more than the slack
  // cannot be within the radius, whatever Distance2D rounds.
  const double half = reach + margin;
  ForCells(x0, x1, y0, y1, [&game, out, x, y, half](int32_t cell) {
    for (int32_t slot = grid.head[cell]; slot >= 0; slot = grid.next[slot]) {
      const int32_t j = grid.indexOf[slot];
      const Ship& s = *game.world.ships[static_cast<size_t>(j)];
      if (std::fabs(static_cast<double>(s.x) - x) > half) continue;
      if (std::fabs(static_cast<double>(s.y) - y) > half) continue;
      out->push_back(j);
    }
  });
  std::sort(out->begin(), out->end());
}

void ShockWaveCandidates(const Game& game, float x, float y, float reach,
                         std::vector<int32_t>* out) {
  if (std::isnan(reach)) {  // every ship is pushed by NaN
    out->clear();
    AllShips(game, out);
    return;
  }
  ShipsNear(game, x, y, reach, out);
  if (out->size() == game.world.ships.size()) return;
  const size_t near = out->size();
  for (const int32_t slot : grid.sensitiveSlots) {
    if (grid.sensitive[slot] && grid.indexOf[slot] >= 0) out->push_back(grid.indexOf[slot]);
  }
  if (out->size() == near) return;
  std::sort(out->begin(), out->end());
  out->erase(std::unique(out->begin(), out->end()), out->end());
}

void ShipMovedInGrid(const Game& game, int32_t index) {
  if (grid.scopeDepth == 0 || !grid.built) return;
  if (grid.shipCount != game.world.ships.size()) {
    Build(game);
    return;
  }
  const int32_t slot = grid.slotOf[static_cast<size_t>(index)];
  const Ship& s = *game.world.ships[static_cast<size_t>(index)];
  const int32_t cell = CellOf(s);
  if (cell != grid.cellOf[slot]) {
    Unlink(slot);
    Link(slot, cell);
  }
  NoteSensitivity(game, slot, s);
}

void ShipRemovedFromGrid(const Game& game, int32_t index) {
  if (grid.scopeDepth == 0 || !grid.built) return;
  if (grid.shipCount != game.world.ships.size() || !ValidShipIndex(game.world.ships, index)) {
    grid.built = false;  // out of step: the next question rebuilds
    return;
  }
  const int32_t slot = grid.slotOf[static_cast<size_t>(index)];
  Unlink(slot);
  grid.indexOf[slot] = -1;
  grid.sensitive[slot] = 0;
  grid.slotOf.erase(grid.slotOf.begin() + index);
  for (int32_t& i : grid.indexOf) {
    if (i > index) --i;
  }
  --grid.shipCount;
}
