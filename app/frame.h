// One frame of the game, the same for the live loop, replay playback (in a
// window and headless), the tests and the benchmarks: StepFrame changes the
// state, then DrawFrame (render/scene.h) draws it and only reads.
#pragma once
#include "sim/game.h"
#include <cstdint>

#include "platform/messages.h"

// What reaches a frame from outside: its one window message and its clock.
struct FrameInput {
  const platform::Message* message = nullptr;  // none taken this frame
  // A replay's frame: the clock as recorded instead of read.
  bool recordedClock = false;
  double frameFactor = 0;
  double gameTime = 0;
};

// The message (into the input table, or the quit), a restart on the new-game
// key, the pause key, the clock; then the state half: the player's orders;
// unless paused the tracking, the ships and the effects; the events the
// simulation reported (sounds started, shake); the camera (held while
// paused); the overlay's hit tests and clicks; the screenshot key. True when
// the message was the quit message.
bool StepFrame(Game& game, const FrameInput& input = FrameInput{});

// The frame's events applied in order: each sound started, each shake set.
void ApplyFrameEvents(Game& game);

// The message is a fresh press of `key`, not a held key's repeat (the
// new-game key restarts only on those).
bool FreshKeyPress(unsigned message, uint64_t wParam, int64_t lParam, int32_t key);
// On the success screen of a campaign mission: the next mission.
constexpr int32_t kNextMissionKey = 'N';

// P or Pause is down, whatever the binding.
bool PauseKeyDown(const Game& game);
