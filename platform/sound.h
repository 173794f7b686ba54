// WAV playback the way the game asks for it: one sound at a time, fire and forget.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Plays a WAV file asynchronously; a new sound cuts off the one playing.
// Cached by name. No device or no file: silence, nothing reported.
void PlaySound(const char* path);
// Test seam: every path handed to PlaySound, in order, while recording is
// on (it is off unless a test turns it on: the game keeps no log).
void RecordPlayedSounds(bool on);
const std::vector<std::string>& PlayedSounds();
void ClearPlayedSounds();
// With output off (headless playback), sounds are recorded for tests but no
// file is loaded and no device is opened.
void SetSoundOutput(bool on);
// Closes the audio device and forgets the cached sounds (shutdown, tests).
void CloseSound();
// Bytes still waiting to be played; 0 without a device.
uint32_t QueuedSoundBytes();

}  // namespace platform
