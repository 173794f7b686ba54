/*
 * Keeps one process-wide clock: an origin plus installed counter and frequency functions turn
 * ticks into seconds, and a test source, when set, replaces that reading entirely. TickFrameClock
 * advances a game's Clock from these readings, taking off time spent paused, and passes the factor
 * and game time to ApplyFrameClock, which a replay also calls with recorded values.
 */
#include "core/clock.h"

namespace {
// The machine's clock, shared by every game of the process.
uint64_t clockOrigin = 0;
ClockSource clockSource = nullptr;
ClockCounter clockCounter = nullptr;
ClockCounter clockFrequency = nullptr;
}  // namespace

void SetClockSource(ClockSource source) { clockSource = source; }

void SetClockCounter(ClockCounter counter, ClockCounter frequency) {
  clockCounter = counter;
  clockFrequency = frequency;
}

void StartClock() { clockOrigin = clockCounter ? clockCounter() : 0; }

void StartClockAt(double seconds) {
  // Without both functions the origin stays as it was; otherwise 2.5 seconds at 1,000,000 ticks
  // per second puts the origin 2,500,000 ticks back, and zero or negative seconds puts it at the
  // current count.
  if (!clockCounter || !clockFrequency) return;
  const double ticks = seconds * static_cast<double>(clockFrequency());
  clockOrigin = clockCounter() - static_cast<uint64_t>(ticks > 0 ? ticks : 0);
}

double ReadClock() {
  if (clockSource) return clockSource();
  if (!clockCounter || !clockFrequency) return 0;
  const double secondsPerTick = 1.0 / static_cast<double>(clockFrequency());
  return static_cast<double>(clockCounter() - clockOrigin) * secondsPerTick;
}

void TickFrameClock(Clock& clock) {
  if (clock.clockPaused) {
    // While paused, heldSeconds grows by all the time read since the last game time, so a reading
    // minus heldSeconds stays equal to gameTime.
    clock.heldSeconds += ReadClock() - clock.heldSeconds - clock.gameTime;
    clock.frameFactor = 0;
    return;
  }
  // Ten times the unpaused seconds since the last frame: 0.016 s after gameTime gives a factor of
  // 0.16.
  const double newFrameFactor = (ReadClock() - clock.heldSeconds - clock.gameTime) * 10.0;
  ApplyFrameClock(clock, newFrameFactor, ReadClock() - clock.heldSeconds);
}

double FrameWait(double frameSeconds, int32_t maxFps) {
  if (maxFps <= 0) return 0;
  const double wait = 1.0 / maxFps - frameSeconds;
  return wait > 0 ? wait : 0;
}

void UpdatePause(Clock& clock, bool pauseKeyDown) {
  PressPause(clock, pauseKeyDown, clock.pauseLatch);
}

bool PressPause(Clock& clock, bool pauseKeyDown, bool& latch) {
  const bool pressed = pauseKeyDown && !latch;
  if (pressed) clock.clockPaused = !clock.clockPaused;
  latch = pauseKeyDown;
  return pressed;
}

void ApplyFrameClock(Clock& clock, double newFrameFactor, double newGameTime) {
  clock.frameFactor = newFrameFactor;
  clock.gameTime = newGameTime;
  clock.framesThisSecond += 1;
  // Paused frames return early and never reach this count.
  if (clock.gameTime - clock.fpsSampleTime > 1.0) {
    clock.framesPerSecond = clock.framesThisSecond;
    clock.fpsSampleTime = clock.gameTime;
    clock.framesThisSecond = 0;
  }
}

void ResetClockState() {
  clockOrigin = 0;
  clockSource = nullptr;
  clockCounter = nullptr;
  clockFrequency = nullptr;
}
