// Playing a recording back (--replay FILE [--headless]): in a window at the
// speed it was played, or headless as fast as it goes, running only the state
// half of each frame. Playback checks every checkpoint and stops where the
// game went its own way.
#pragma once
#include "sim/game.h"
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/frame.h"
#include "app/replay/file.h"
#include "platform/messages.h"

// The whole program for a replay. Returns the exit code: 0 when it played to
// its end (or the viewer quit), non-zero for a bad file or a desync.
int PlayReplay(Game& game, const std::string& path, bool headless);

struct PlaybackOptions {
  bool headless = false;
  size_t maxFrames = SIZE_MAX;  // the fuzzer plays only the start of a file
  bool printOutcome = true;     // the end line on stdout, a desync on stderr
};
// A replay already read and checked, played with the game's own frame.
// Returns as PlayReplay does.
int PlayLoadedReplay(Game& game, const Replay& replay, const std::string& path,
                     const PlaybackOptions& options);

// A recorded frame as the frame function takes it: its clock, and its message
// (kept in `message`) when it has one.
FrameInput RecordedFrameInput(const ReplayFrame& f, platform::Message* message);
