// The frame clock: gameTime (seconds) and frameFactor (tenths of a second
// elapsed in this frame), plus the frame-rate figure of the HUD.
#pragma once
#include <cstdint>

struct Clock {
  double gameTime = 0;
  double frameFactor = 0;
  int32_t framesThisSecond = 0;
  int32_t framesPerSecond = 0;
  double fpsSampleTime = 0;
  // Paused (P or Pause): the clock holds, game time stands still, and the
  // time spent paused never shows up in a frame's factor.
  bool clockPaused = false;
  double heldSeconds = 0;  // spent paused, taken off every reading
  bool pauseLatch = false;  // the host's pause key was down last frame
  // The player whose press paused the game, so a screen can say who.
  int32_t pausedBy = 0;
};

// Seconds on the high-resolution clock, measured from the origin taken by
// StartClock (so the first frame does not measure the machine's uptime).
double ReadClock();
// Takes the clock's origin: the next ReadClock returns about 0.
void StartClock();
// Takes the origin so that the next ReadClock returns about `seconds`: a
// loaded game's clock goes on from where it was saved.
void StartClockAt(double seconds);
void TickFrameClock(Clock& clock);
// The frame's clock from values read before (a replay): the frame factor,
// the new game time and the frame-rate count, as TickFrameClock sets them.
void ApplyFrameClock(Clock& clock, double newFrameFactor, double newGameTime);

// Test seam: when set, ReadClock returns this function's value instead of
// reading the performance counter.
using ClockSource = double (*)();
void SetClockSource(ClockSource source);

// The machine's high-resolution counter and its ticks per second. They are
// the platform's, which app/ installs at start-up (InstallGameHooks), so the
// simulation does not link the window system. Unset: the counter stands at 0.
using ClockCounter = uint64_t (*)();
void SetClockCounter(ClockCounter counter, ClockCounter frequency);

// Toggles clockPaused on the press of P or Pause (not while held). Call it
// before the frame's clock tick, so the frame that pauses is already still
// and the frame that resumes takes one normal step.
void UpdatePause(Clock& clock, bool pauseKeyDown);
// The same for a key whose last state `latch` holds; true when it toggled.
bool PressPause(Clock& clock, bool pauseKeyDown, bool& latch);

// How long to wait, in seconds, for a frame that took `frameSeconds` to last
// 1 / maxFps; 0 without a cap (maxFps 0) or when the frame took long enough.
double FrameWait(double frameSeconds, int32_t maxFps);

// Forgets the origin, the clock source and the counter.
void ResetClockState();
