// One frame of the game, the same for the live loop, replay playback (in a
// window and headless), the tests and the benchmarks: StepFrame changes the
// state, then DrawFrame (render/scene.h) draws it and only reads.
#pragma once
#include "sim/game.h"
#include <cstdint>
#include <vector>

#include "control/commands.h"
#include "platform/messages.h"

// One player's part of a frame: their message and their pointer.
struct PlayerInput {
  const platform::Message* message = nullptr;  // none taken this frame
  PointerInput pointer;
};

// What reaches a frame from outside: its messages and pointers, and its clock.
struct FrameInput {
  // With no player list: the one window message, which goes to player 0,
  // whose pointer and world point come through the hooks.
  const platform::Message* message = nullptr;  // none taken this frame
  // Otherwise one entry per player, in player order (then `message` is not
  // read): each message goes to its player, each pointer and world point
  // comes from its entry. A player without an entry keeps their pointer.
  std::vector<PlayerInput> players;
  // A replay's frame: the clock as recorded instead of read.
  bool recordedClock = false;
  double frameFactor = 0;
  double gameTime = 0;
};

// The messages (into the input tables; the host's quit ends the game, another
// player's quit or close marks them leaving), a restart on the host's
// new-game key, the pause keys, the clock; then the state half, player by
// player in order: the orders; unless paused the tracking, the ships and the
// effects; the events the simulation reported (sounds started, shakes); the
// cameras (held while paused); the overlay's hit tests and clicks; the
// screenshot and quick save keys. True when the host's message was the quit
// message.
bool StepFrame(Game& game, const FrameInput& input = FrameInput{});

// The frame's events applied in order: each sound started, each shake set.
void ApplyFrameEvents(Game& game);

// The message is a fresh press of `key`, not a held key's repeat (the
// new-game key restarts only on those).
bool FreshKeyPress(unsigned message, uint64_t wParam, int64_t lParam, int32_t key);
// On the success screen of a campaign mission: the next mission.
constexpr int32_t kNextMissionKey = 'N';

// P or Pause is down for the player, whatever the binding.
bool PauseKeyDown(const Game& game, const Player& player);

// Any player's fresh press of the pause key pauses or resumes everyone: the
// first such press in player order counts, and who paused is kept.
void UpdatePauses(Game& game);
