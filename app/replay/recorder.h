// Recording a game (--record FILE). The game is deterministic given its
// seed, each frame's clock, the message taken that frame, the pointer and the
// pointer's world point, so that is what a recording keeps (with the
// settings and the data files' hashes), plus a hash of the state every 60 frames to catch a
// playback that drifts.
#pragma once
#include "sim/game.h"
#include <cstdint>
#include <string>
#include <vector>

#include "core/hooks.h"
#include "platform/messages.h"

// What a recording watches. Unset, the game's own: the window's pointer, the
// GL matrices, a seed drawn from the time. A pilot
// flying the game in-process, with no window, hands over its stand-ins and
// its seed; the recorder writes what they give exactly as it writes the
// game's own.
struct RecordingSources {
  PointerReader pointerReader = nullptr;
  PointerUnprojector unprojector = nullptr;
  bool seeded = false;
  uint32_t seed = 0;
};

// Checks that FILE can be written and installs the hooks that watch the
// game's inputs. False, with the reason, when it cannot be written.
bool PrepareRecording(const std::string& path, std::string* error,
                      const RecordingSources& sources = RecordingSources{});
bool Recording();
// The seed for the new game: drawn from the time (or given), and kept.
uint32_t RecordingSeed();
// After the new game has loaded its data: writes the start of the file.
bool StartRecording(Game& game, std::string* error);
// The message taken this frame, if any.
void RecordMessage(const platform::Message* taken);
// After the frame is drawn: its record, and every 60 frames a checkpoint.
void RecordFrameEnd(Game& game);
// A quick load after this frame: the save's bytes, so playback loads the same.
void RecordLoad(const std::vector<uint8_t>& save);
// The game ended cleanly: the file is completed and put in place.
bool FinishRecording(Game& game, std::string* error);
// The recording is dropped: its part file goes, nothing is put in place.
void AbandonRecording();
