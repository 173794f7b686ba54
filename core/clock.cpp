#include "core/clock.h"

#include "platform/platform.h"

double gameTime = 0;
double frameFactor = 0;
int32_t framesThisSecond = 0;
int32_t framesPerSecond = 0;
double fpsSampleTime = 0;

namespace {
uint64_t clockOrigin = 0;
ClockSource clockSource = nullptr;
}  // namespace

void SetClockSource(ClockSource source) { clockSource = source; }

void StartClock() { clockOrigin = platform::PerformanceCounter(); }

double ReadClock() {
  if (clockSource) return clockSource();
  const double secondsPerTick = 1.0 / static_cast<double>(platform::PerformanceFrequency());
  return static_cast<double>(platform::PerformanceCounter() - clockOrigin) * secondsPerTick;
}

void TickFrameClock() {
  const double newFrameFactor = (ReadClock() - gameTime) * 10.0;
  ApplyFrameClock(newFrameFactor, ReadClock());
}

void ApplyFrameClock(double newFrameFactor, double newGameTime) {
  frameFactor = newFrameFactor;
  gameTime = newGameTime;
  framesThisSecond += 1;
  if (gameTime - fpsSampleTime > 1.0) {
    framesPerSecond = framesThisSecond;
    fpsSampleTime = gameTime;
    framesThisSecond = 0;
  }
}

void ResetClockState() {
  gameTime = 0;
  frameFactor = 0;
  framesThisSecond = 0;
  framesPerSecond = 0;
  fpsSampleTime = 0;
  clockOrigin = 0;
  clockSource = nullptr;
}
