#include "app/session.h"

#include <ctime>

int32_t exitCode = 0;
bool restartPressed = false;
bool nextMissionPressed = false;
bool screenshotWanted = false;
bool screenshotLatch = false;
double lastFrameEnd = -1;

namespace {
SessionSeeds seeds;
}  // namespace

void SeedRestarts(uint32_t base) {
  seeds.seeded = true;
  seeds.base = base;
  seeds.restarts = 0;
}

uint32_t RestartSeed() {
  ++seeds.restarts;
  if (seeds.seeded) return seeds.base + seeds.restarts * 2654435761u;
  return static_cast<uint32_t>(std::time(nullptr));
}

SessionSeeds KeepSessionSeeds() { return seeds; }
void RestoreSessionSeeds(const SessionSeeds& kept) { seeds = kept; }

void ResetSessionState() {
  exitCode = 0;
  restartPressed = false;
  nextMissionPressed = false;
  screenshotWanted = false;
  screenshotLatch = false;
  lastFrameEnd = -1;
  seeds = SessionSeeds{};
}
