#include "sim/world.h"

std::vector<Ship*> ships;
std::vector<Blast*> blasts;
std::vector<Debris*> debris;
std::vector<Explosion*> explosions;

int32_t crateCount = 8;
int32_t particleDivisor = 1;
uint8_t cursorOverShip = 0;

Ship::~Ship() {
  for (auto* p : sensors) delete p;
  for (auto* p : weapons) delete p;
  for (auto* p : turrets) delete p;
  for (auto* p : engines) delete p;
  for (auto* p : fires) delete p;
  for (auto* p : attachedParticles) delete p;
  for (auto* p : exhaustPuffs) delete p;
  for (auto* p : smokePuffs) delete p;
}

// Not built yet: ship creation and the geometry helpers.
void CreateShip(int32_t, int32_t, float, float) {}
void RemoveShip(int32_t) {}
float Distance2D(float, float, float, float) { return 0; }
float HeadingTo(float, float, float, float) { return 0; }
float NormalizeHeading(float h) { return h; }

void ResetWorldState() {
  for (Ship* s : ships) delete s;
  ships.clear();
  for (Blast* b : blasts) delete b;
  blasts.clear();
  for (Debris* d : debris) delete d;
  debris.clear();
  for (Explosion* e : explosions) delete e;
  explosions.clear();
  crateCount = 8;
  particleDivisor = 1;
  cursorOverShip = 0;
}
