// The values in a replay, checked against what the game itself can record:
// a file that is well formed, with a right checksum, may still hold a clock,
// a pointer or a message that no window, clock or keyboard ever produces,
// and playback must never feed those to the game. docs/replay-format.md
// lists each range.
#pragma once
#include <string>

#include "app/replay/file.h"

// Every value a recording can hold lies within these (and those of a frame
// in core/frame_record.h).
constexpr uint32_t kReplayMaxTextureName = 0xFFFFFF;

// "" when every value is one the game could have recorded; otherwise the
// first that is not, as "frame N: the frame factor is not a number" (frames
// counted from 1) or "the settings: ...".
std::string ReplayValueProblem(const Replay& replay);

// Reads or parses a replay, then checks its values: a value out of range
// makes it Corrupted (the replay emptied) with *problem naming the frame and
// the field; any other error comes from the reading, *problem empty.
ReplayError ReadCheckedReplay(const std::string& path, Replay* out, std::string* problem);
ReplayError ParseCheckedReplay(const uint8_t* data, size_t size, Replay* out, std::string* problem);
// The one line for stderr: "PATH: frame 100: the frame factor is not a
// number" for a value, else ReplayErrorText.
std::string CheckedReplayErrorText(ReplayError error, const std::string& path, uint32_t fileVersion,
                                   const std::string& problem);
