// The program's own per-frame bookkeeping around the game: the exit code,
// the restart key, the screenshot key's latch, the frame pacing, and the
// seeds that restarts take.
#pragma once
#include <cstdint>

// The parameter of the last message taken: the program's result.
extern int32_t exitCode;
// This frame's message was a fresh press of the new-game key.
extern bool restartPressed;
// This frame took a fresh press of N on a won mission that has a next one.
extern bool nextMissionPressed;
// The screenshot key went down this frame; it was down last frame.
extern bool screenshotWanted;
extern bool screenshotLatch;
// When the last frame ended, on the clock, for the frame-rate cap (-1: none yet).
extern double lastFrameEnd;

// Restarts while recording or playing back follow from the recorded seed
// and the number of restarts so far, so a replay restarts the same way;
// otherwise each takes the time.
void SeedRestarts(uint32_t base);
uint32_t RestartSeed();

// What a restart keeps: the seeds' base and the count so far.
struct SessionSeeds {
  bool seeded = false;
  uint32_t base = 0;
  uint32_t restarts = 0;
};
SessionSeeds KeepSessionSeeds();
void RestoreSessionSeeds(const SessionSeeds& seeds);

void ResetSessionState();
