// Recording a game (--record FILE). The game is deterministic given its
// seed, each frame's clock, the message taken that frame, the pointer and the
// pointer's world point, so that is what a recording keeps (with the
// settings, the data files' hashes and the texture names handed out while
// the data loaded), plus a hash of the state every 60 frames to catch a
// playback that drifts.
#pragma once
#include <cstdint>
#include <string>

#include "platform/messages.h"

// Checks that FILE can be written and installs the hooks that watch the
// game's inputs. False, with the reason, when it cannot be written.
bool PrepareRecording(const std::string& path, std::string* error);
bool Recording();
// The seed for the new game: drawn from the time, and kept.
uint32_t RecordingSeed();
// After the new game has loaded its data: writes the start of the file.
bool StartRecording(std::string* error);
// The message taken this frame, if any.
void RecordMessage(const platform::Message* taken);
// After the frame is drawn: its record, and every 60 frames a checkpoint.
void RecordFrameEnd();
// The game ended cleanly: the file is completed and put in place.
bool FinishRecording(std::string* error);
