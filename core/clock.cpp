#include "core/clock.h"

#include "platform/clock.h"

double gameTime = 0;
double frameFactor = 0;
int32_t framesThisSecond = 0;
int32_t framesPerSecond = 0;
double fpsSampleTime = 0;
bool clockPaused = false;

namespace {
uint64_t clockOrigin = 0;
double heldSeconds = 0;  // spent paused, taken off every reading
bool pauseLatch = false;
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
  if (clockPaused) {
    heldSeconds += ReadClock() - heldSeconds - gameTime;
    frameFactor = 0;
    return;
  }
  const double newFrameFactor = (ReadClock() - heldSeconds - gameTime) * 10.0;
  ApplyFrameClock(newFrameFactor, ReadClock() - heldSeconds);
}

double FrameWait(double frameSeconds, int32_t maxFps) {
  if (maxFps <= 0) return 0;
  const double wait = 1.0 / maxFps - frameSeconds;
  return wait > 0 ? wait : 0;
}

void UpdatePause(bool pauseKeyDown) {
  if (pauseKeyDown && !pauseLatch) clockPaused = !clockPaused;
  pauseLatch = pauseKeyDown;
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
  clockPaused = false;
  heldSeconds = 0;
  pauseLatch = false;
}
